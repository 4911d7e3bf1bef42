#pragma once

#include "chat/controller/MessageContentDecorator.h"

#include "group/core/GroupInfo.h"

#include "message/GroupMsg.h"

#include "platform/NotificationCenter.h"

#include <vector>

// The group or discussion at the head of a group chat screen's chain: the group's name as the
// title, pages of 50 stored messages (the newest acknowledged as they show), the group's
// messages (2678) and notices (2700) that arrive while the screen is open, the emptied history
// (1602), pictures another member finished uploading (97), the settings screen behind the
// header's right button, and the conversation row's last message (2102, 2162).
class GroupChatMsgDecorator : public MessageContentDecorator {
public:
    static constexpr qint64 kPageSize = 50;
    // Events observed.
    static constexpr std::uint32_t kGroupMsgStoredEvent = 2678;
    static constexpr std::uint32_t kConversationDeletedEvent = 1602;
    static constexpr std::uint32_t kUploadFinishedEvent = 97;
    static constexpr std::uint32_t kGroupNoticeEvent = 2700;
    // Events posted for the group's conversation row.
    static constexpr std::uint32_t kRecentLastMessageEvent = 2102;
    static constexpr std::uint32_t kRecentRemovedEvent = 2162;
    // The conversation-row type of a group, as event 1602 names it.
    static constexpr int kGroupConversationType = 4001;

    explicit GroupChatMsgDecorator(GroupInfoPtr group);
    ~GroupChatMsgDecorator() override;

    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }
    void setGroupInfo(GroupInfoPtr group);
    QString groupId() const { return m_gid; }

    void viewDidLoad() override;
    void rightHeaderButtonClick() override;

    // Event handlers; main thread.
    void onRecvMsg(const GroupMsgPtr& message);
    void onReceiveNotifyMsg(const GroupMsgPtr& notice);
    void onReceiveDeleteAllMsg(const QVariantMap& exData);
    void onReceiveUploadFinished(const QVariantMap& exData);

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
    GroupInfoPtr m_groupInfo;
    // The record's text key, read once: loads run on background queues.
    QString m_gid;
    std::vector<platform::ObserverToken> m_observations;
};
