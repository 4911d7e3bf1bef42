// Join requests end to end: Alice owns a group that checks each request; Bob, online on his
// headless client, asks to join it through the stand-in backend's IM server; the request shows
// on Alice's system-message screen, her "agree" goes to the server over IM with the group module's
// own sender, the server adds Bob, and its member-added notice comes back as a notice row of the
// group's conversation; the answered request then offers the group's information, which is the
// group module's settings screen.
#include "ChatEndToEndTest.h"

#include "chat/controller/SystemMessageCellHandler.h"

#include "group/GroupInterfaceInstance.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/net/GroupInfoMsgNet.h"
#include "message/SysMsg.h"
#include "message/db/GroupDao.h"
#include "shell/core/InterfaceFactory.h"

#include "devserver/im/ImAccounts.h"
#include "devserver/im/ImServerPushes.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace chattest;

namespace system_message_end_to_end_test {

// The group's system messages: a request to approve, and a user added.
constexpr quint32 kToApprove = 10007;
constexpr quint32 kUserAdded = 10005;
constexpr quint64 kCarol = 1003;
// The sub-type of a group's notice rows.
constexpr quint32 kNoticeSubType = 11;

class SystemMessageEndToEndTest : public ChatEndToEndTest {
protected:
    // The shown system message of that type, newest first; none while there is none.
    SysMsgPtr shownOfType(quint32 type) const
    {
        const QList<MsgBasePtr> shown = shownMessages();
        for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
            if ((*it)->type == type)
                return std::dynamic_pointer_cast<SysMsg>(*it);
        }
        return nullptr;
    }
    int rowOfRecord(quint64 rowId) const
    {
        const MsgDisplayList& rows = screen->arrChatMsg();
        for (int i = 0; i < rows.size(); ++i) {
            const auto* record = std::get_if<MsgBasePtr>(&rows[i]);
            if (record && (*record)->dbId == rowId)
                return i;
        }
        return -1;
    }
    bool bobIsMember() const
    {
        const std::optional<QList<quint64>> members = m_accounts->groupMembers(kGroup, 0);
        return members && members->contains(kBob);
    }
    // The group's stored notice rows (the dynamic sub-type), newest first.
    static QList<GroupMsgPtr> noticeRows()
    {
        QList<GroupMsgPtr> rows;
        for (const GroupMsgPtr& row : GroupDao::instance().getLastGroupMsgs(kGroup, 20)) {
            if (row->subType == kNoticeSubType)
                rows.append(row);
        }
        return rows;
    }
};

TEST_F(SystemMessageEndToEndTest, BobsRequestIsAgreedOnTheScreenAndTheMemberAddedNoticeComesBack)
{
    devserver::im::ImGroupRoster roster;
    roster.members = {kAlice, kCarol};
    roster.owner = kAlice;
    roster.joinPermission = devserver::im::ImGroupRoster::kJoinByApproval;
    m_accounts->setGroup(kGroup, 0, roster);
    GroupInterfaceInstance::registerInterface(InterfaceFactory::factory());
    goOnline();
    GroupInfoMsgNet::instance(); // after the IM module's handlers, as at launch
    const auto bob = startClient(u"bob"_s, kBob, kBobSid);
    ASSERT_TRUE(bob->isRunning());

    screen = static_cast<MessageViewController*>(ChatScreens().createSystemMessageController());
    UINavigationController* navigation = nullptr; // owned by the window
    showChatScreen(*window, screen, recording, {}, &navigation);
    advance(50ms);
    ASSERT_TRUE(m_imServer->requestToJoin({kBob, kGroup, 0, 0, "我是Bob，想加入"_ba}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownOfType(kToApprove) != nullptr; }, 60s));
    const SysMsgPtr request = shownOfType(kToApprove);
    EXPECT_EQ(request->gid, kGroup);
    EXPECT_FALSE(request->isAction);

    // "Agree" from the request's sheet: the server takes Bob in.
    const int row = rowOfRecord(request->dbId);
    ASSERT_GE(row, 0);
    screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(row, 0));
    advance(500ms);
    auto* handler = static_cast<SystemMessageCellHandler*>(screen->cellHandler());
    ASSERT_TRUE(handler->actionSheet());
    uikittest::pressSheetButton(handler->actionSheet(), platform::localizedString(u"SysMsgViewController_ac_Btn_Agree"_s));
    advance(500ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return bobIsMember(); }, 60s)) << "the approval reached the server";
    EXPECT_TRUE(request->isAction);

    // The member-added notice comes back to every member: the decider's own doing makes no
    // system message, and the group's conversation gets the notice row.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !noticeRows().isEmpty(); }, 60s));
    const GroupMsgPtr notice = noticeRows().first();
    EXPECT_EQ(notice->strGid, kGroup);
    EXPECT_EQ(notice->wGType, 0);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, 30s));
    drainHandlerQueues();
    advance(500ms);
    EXPECT_EQ(shownOfType(kUserAdded), nullptr);

    // The answered request offers only the group's information: the group's settings screen,
    // to look at.
    screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(rowOfRecord(request->dbId), 0));
    advance(500ms);
    ASSERT_TRUE(handler->actionSheet());
    uikittest::pressSheetButton(handler->actionSheet(),
                                platform::localizedString(u"SearchResultViewController_lb_LookGroupInfo"_s));
    advance(500ms);
    auto* settings = dynamic_cast<GroupChatManageViewController*>(navigation->topViewController());
    ASSERT_TRUE(settings) << "the group's settings screen is pushed";
    EXPECT_EQ(settings->strGid(), kGroup);
    EXPECT_TRUE(settings->isOnlyLookInfo());
}

} // namespace system_message_end_to_end_test
