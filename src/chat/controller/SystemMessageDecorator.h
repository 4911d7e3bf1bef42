#pragma once

#include "chat/controller/MessageContentDecorator.h"

#include "message/SysMsg.h"

#include "uikit/UIActionSheet.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <atomic>
#include <vector>

// The system-message conversation: the stored notices and group system messages in pages of
// 15, newest first by time; the ones saved while the screen is open (1601, 2679); the table
// emptied when the store is cleared (1604) and redrawn when a group's information arrived
// (2635); clearing everything behind the header's right button. Leaving the screen
// acknowledges and marks read every system message and tells the conversation list its newest.
//
// Pages run on (time, row id) from the oldest message loaded, so messages that share the
// boundary second are neither skipped nor shown twice.
class SystemMessageDecorator : public MessageContentDecorator, private UIActionSheetDelegate {
public:
    static constexpr qint64 kPageSize = 15;
    // Posted by the group module when a group's information was fetched again.
    static constexpr std::uint32_t kGroupInfoEvent = 2635;

    SystemMessageDecorator();
    ~SystemMessageDecorator() override;

    void viewDidLoad() override;
    // Asks before clearing every system message.
    void rightHeaderButtonClick() override;
    // No profile opens from a system message.
    void avatarDidClickOnMessage(const MsgBasePtr& message) override;

    // Acknowledges every stored system message to the server and marks them all read, in the
    // background.
    static void updateMsgStatus();
    // Tells the conversation list the newest message shown (2101); nothing when none is.
    void modifyCurRecentList();
    void reloadTable();

    // Main thread.
    void onReceiveSysMsg(const SysMsgPtr& message);
    void onReceiveGroupInfo(std::int64_t statusCode);
    void onClearSysMsg();

    // The time of the oldest message loaded; 0 before the first page.
    quint32 time() const { return m_time.load(); }
    void setTime(quint32 time) { m_time.store(time); }
    UIActionSheet* clearSheet() const { return m_clearSheet; }

protected:
    QList<MsgBasePtr> loadLastMessages() override;
    // The page before the oldest message loaded, whose row id the list passes.
    QList<MsgBasePtr> loadMessagesEarlierThan(quint64 rowId) override;
    void registerNotification() override;
    void controllerWillPopToParent() override;

private:
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    // Keeps the oldest time of a page as the cursor; an empty page leaves it.
    QList<MsgBasePtr> takePage(const QList<SysMsgPtr>& page);

    std::atomic<quint32> m_time{0}; // written by the loads, one at a time on background queues
    std::vector<platform::ObserverToken> m_observations;
    QPointer<UIActionSheet> m_clearSheet; // owned by the alert window while shown
};
