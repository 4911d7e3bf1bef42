#pragma once

#include "chat/controller/MessageContentDecorator.h"

#include "message/ChatMsg.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

#include <optional>

// The one-to-one conversation at the head of a chat screen's chain: pages of 20 stored messages
// with the peer (acknowledged as they show), the messages the store reports while the screen
// exists (event 1600), the peer's typing row, the deleted conversation (1602), the title, the
// friend-news and not-a-friend notes (decided once the friends module has read this session's
// friend groups), and the conversation row's last message when the user leaves or deletes
// (2100, 2160).
class ChatMsgDecorator : public MessageContentDecorator {
public:
    static constexpr qint64 kPageSize = 20;
    static constexpr quint32 kTypingType = 193;
    static constexpr std::chrono::seconds kTypingShown{5};
    static constexpr std::uint32_t kRecentLastMessageEvent = 2100;
    static constexpr std::uint32_t kRecentRemovedEvent = 2160;
    // Whether the peer is a friend of the current user; the social graph's answer by default.
    using FriendCheck = std::function<bool(quint64 uid)>;
    static void setFriendCheck(FriendCheck check);
    // The peer's news since a time (seconds), as the friend-news service answers it; the
    // service's synchronous request by default. Background threads only.
    using FriendNewsSource = std::function<std::optional<QVariantMap>(quint64 uid, quint64 checkTime)>;
    static void setFriendNewsSource(FriendNewsSource source);
    // The stored card of a news answer; none for a kind of news that has no card.
    static ChatMsgPtr makeFriendNewsNote(const QVariantMap& answer);

    explicit ChatMsgDecorator(quint64 uid);

    quint64 uid() const { return m_uid; }
    quint64 unitId() const { return m_unitId; }
    void setUnitId(quint64 unitId) { m_unitId = unitId; }
    ~ChatMsgDecorator() override;

    void viewDidLoad() override;
    void didEndLoadData() override;
    // Opens the conversation's settings.
    void rightHeaderButtonClick() override;

    // Main thread.
    void onReceiveMsg(const ChatMsgPtr& message);
    void onReceiveDeleteAllMsg(const QVariantMap& exData);
    void hideTypingCell();
    bool replaceTypingCellWithMsg(const MsgBasePtr& message);
    void addTypingMessage(const MsgBasePtr& notice);
    void setHeaderTitleName(quint64 uid);
    bool hasTypingTimer() const { return m_typingTimer.has_value(); }

protected:
    QList<MsgBasePtr> loadLastMessages() override;
    QList<MsgBasePtr> loadMessagesEarlierThan(quint64 rowId) override;
    MsgBasePtr isExistInCache(quint64 rowId) override;
    RecentRowEvents recentRowEvents() const override { return {kRecentLastMessageEvent, kRecentRemovedEvent}; }
    bool isRecentRowMessage(const MsgBasePtr& message) const override;
    MsgBasePtr newestStoredMessage() override;
    void registerNotification() override;
    void controllerWillPopToParent() override;

private:
    void cancelTypingTimer();
    bool lastRowIsTyping() const;
    // Scrolls the last row into view when the user is at the bottom or typing; answers whether.
    bool followBottom(qsizetype shownBefore);
    // The friend-news note for a friend, else the not-a-friend note.
    void addFriendNote();
    void addNotFriendNote();
    void addFriendNewsNote();
    static std::optional<QVariantMap> friendNewsSince(quint64 uid, quint64 checkTime);

    const quint64 m_uid;
    quint64 m_unitId = 0;
    std::optional<platform::Clock::TimerId> m_typingTimer;
    bool m_notesChecked = false;
    // Held while the first load's notes wait for this session's friend groups.
    platform::ObserverToken m_friendGroupsObservation;
    platform::ObserverToken m_storedObservation;
    platform::ObserverToken m_deletedObservation;
};
