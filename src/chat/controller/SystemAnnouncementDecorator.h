#pragma once

#include "chat/controller/MessageContentDecorator.h"

#include "group/core/GroupInfo.h"

#include "uikit/UIActionSheet.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

// The unit's headline announcements: the messages of the unit-wide group ("<unit>-u"), read
// only, 15 a page from the newest (acknowledged as the first page loads); deleting them all
// behind the header's right button; the list emptied when they were deleted elsewhere (1602).
// Leaving the screen marks them read and tells the conversation list the newest one (2102).
class SystemAnnouncementDecorator : public MessageContentDecorator, private UIActionSheetDelegate {
public:
    static constexpr qint64 kPageSize = 15;
    static constexpr std::uint32_t kConversationDeletedEvent = 1602;
    static constexpr std::uint32_t kRecentLastMessageEvent = 2102;
    static constexpr int kGroupConversationType = 4001;

    explicit SystemAnnouncementDecorator(GroupInfoPtr group);
    ~SystemAnnouncementDecorator() override;

    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }
    QString groupId() const { return m_gid; }

    void viewDidLoad() override;
    // Asks before deleting every announcement.
    void rightHeaderButtonClick() override;

    // Main thread: empties the list when the event names this group's conversation.
    void onClearMsg(const QVariantMap& exData);

    UIActionSheet* clearSheet() const { return m_clearSheet; }

protected:
    QList<MsgBasePtr> loadLastMessages() override;
    QList<MsgBasePtr> loadMessagesEarlierThan(quint64 rowId) override;
    void registerNotification() override;
    void controllerWillPopToParent() override;

private:
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;

    GroupInfoPtr m_groupInfo;
    // The record's text key, read once: loads run on background queues.
    QString m_gid;
    platform::ObserverToken m_clearObservation;
    QPointer<UIActionSheet> m_clearSheet; // owned by the alert window while shown
};
