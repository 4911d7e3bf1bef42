#pragma once

#include "chat/controller/MessageContentDecorator.h"

#include "platform/NotificationCenter.h"

#include <QString>
#include <QVariant>

#include <vector>

// The head of a public-service account's chat: pages of 15 stored messages of the account, the
// account's name (with a badge for an authenticated account) as the title, the account's logo
// and the user's avatar beside the bubbles, the account's messages acknowledged on opening and
// as they arrive, all of them marked read when the screen is left, and the reactions to the
// account events: a message added (5010), the history cleared (1605), the account unfollowed
// (5002, 5012).
class PublicSrvMsgDecorator : public MessageContentDecorator {
public:
    // Events observed.
    static constexpr std::uint32_t kMsgAddedEvent = 5010;
    static constexpr std::uint32_t kHistoryDeletedEvent = 1605;
    static constexpr std::uint32_t kUnsubscribedEvent = 5002;
    static constexpr std::uint32_t kUnsubscribedElsewhereEvent = 5012;
    // Events posted for the account's conversation row.
    static constexpr std::uint32_t kRecentLastMessageEvent = 2104;
    static constexpr std::uint32_t kRecentRemovedEvent = 2164;
    static constexpr qint64 kPageSize = 15;
    // The object name of the address book's root screen, to which an unfollow returns.
    static inline const QString kAddrBookScreenName = QStringLiteral("AddrBookViewController");

    explicit PublicSrvMsgDecorator(QString pspid);
    ~PublicSrvMsgDecorator() override;
    static std::shared_ptr<PublicSrvMsgDecorator> initWithPSPid(const QString& pspid)
    {
        return std::make_shared<PublicSrvMsgDecorator>(pspid);
    }

    const QString& pspid() const { return m_pspid; }

    void viewDidLoad() override;
    void rightHeaderButtonClick() override;
    void avatarDidClickOnMessage(const MsgBasePtr& message) override;
    // Fills every avatar itself: the user's by uid, the account's logo once its record is known.
    bool setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message) override;
    void checkMessage(const MsgBasePtr& message) override;

    // The title shows `title` until the account's record is known, then the account's name.
    void setHeaderTitleName(const QString& title);
    // Event handlers; main thread.
    void onRecvMsg(const MsgBasePtr& message);
    void handleClearHistoryMsgNotification(const QVariantMap& exData);
    void handleUnsubscribeNotification(const QString& pspid);
    // Posts 2104 with the last message on screen; nothing for an empty chat.
    void modifyCurRecentList();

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
    void addAuthBadge();
    // Pushes the account's info screen once its record is known.
    void pushInfoScreen(const QString& pspid);
    void checkPublicPicture(const MsgBasePtr& message);

    const QString m_pspid;
    std::vector<platform::ObserverToken> m_observations;
};
