// Following someone as 张磊 meets it against the stand-in backend: the application started the
// way its entry point starts it and 张磊 logged in on the login screen; from the one-to-one
// settings of a schoolmate he does not follow, the follow goes through the sub-group chooser,
// where he creates the sub-group "球友" and files the schoolmate into it. The conversation list
// then shows the notice; after logging in again the schoolmate is still followed and a friend,
// and the friend list's refresh stores him in "球友".
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"
#include "ZhangLeiAppTest.h"

#include "chat/controller/PersonChatManageViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/DispatchQueue.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace follow_chooser_end_to_end {

// Followed once and unfollowed in the seed: in none of 张磊's friend groups.
constexpr quint64 kSchoolmate = 100123;

class FollowThroughSubgroupChooserEndToEndTest : public ZhangLeiAppTest {
protected:
    static bool storedInGroup(const QString& name, quint64 uid)
    {
        for (const FriendGroupInfoPtr& group : FriendGroupDao::instance().getAllFriendGroupInfo()) {
            if (group->sName == name && group->hasMember(uid))
                return true;
        }
        return false;
    }
};

TEST_F(FollowThroughSubgroupChooserEndToEndTest, TheSchoolmateIsFollowedIntoANewSubgroupAndStaysThereAfterALogin)
{
    ASSERT_TRUE(logInAndSync());
    const auto sns = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(sns);
    ASSERT_FALSE(sns->isFollowingIt(kSchoolmate));

    // The one-to-one settings' follow row pushes the chooser.
    UINavigationController* navigation = shelltest::conversationList()->navigationController();
    auto* settings = ZqBaseViewController::create<PersonChatManageViewController>();
    settings->setQwUid(kSchoolmate);
    navigation->pushViewController(settings, false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    settings->didSelectRowAtIndexPath(settings->tableView(), NSIndexPath::indexPathForRow(0, 2));
    SelectSubGroupViewController* chooser = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        chooser = dynamic_cast<SelectSubGroupViewController*>(navigation->topViewController());
        if (chooser)
            (void)chooser->view();
        return chooser && chooser->subgroupArray().size() == 4 && !chooser->isMovingToParentViewController();
    }, kPatience)) << "the chooser shows 张磊's four groups";
    EXPECT_EQ(chooser->selectedGroup()->sName, u"我的好友"_s);

    // A new sub-group from the add row, then chosen.
    // As the settings row above, the rows and buttons are driven through the screen: the chat
    // tab's stack is not the one on screen.
    UITableView* table = chooser->contentTableView();
    ASSERT_TRUE(table);
    chooser->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    auto* addRow = dynamic_cast<AddSubgroupCellHandler*>(chooser->cellHandler());
    ASSERT_TRUE(addRow && addRow->nameAlert());
    testsupport::spinFor(500ms);
    addRow->nameAlert()->txtInput()->setText(u"球友"_s);
    addRow->nameAlert()->onBtnOk();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser->subgroupArray().size() == 5; }, kPatience)) << "created";
    testsupport::spinFor(300ms);
    chooser->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(5, 0));
    ASSERT_EQ(chooser->selectedGroup()->sName, u"球友"_s);

    chooser->rightHeaderButtonClick(chooser->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == settings; }, kPatience))
        << "the chooser went back after the follow";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    EXPECT_TRUE(sns->isFollowingIt(kSchoolmate));
    EXPECT_TRUE(sns->isFriendExist(kSchoolmate)) << "filed in the store";
    const QString key = u":%1:"_s.arg(kSchoolmate);
    EXPECT_TRUE(testsupport::waitUntil([&] { return shelltest::conversationRows().join(u' ').contains(key); }, kPatience))
        << "the notice shows in the conversation list: " << shelltest::conversationRows().join(u", ").toStdString();
    testsupport::spinFor(500ms);
    navigation->popViewControllerAnimated(false);
    // The follow's message is gone before a finger reaches the login screen again.
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    testsupport::spinFor(2s);

    ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
    ASSERT_TRUE(chatapp::waitForLink(im::IMService::Offline, kPatience));
    ASSERT_TRUE(logInAndSync());
    EXPECT_TRUE(sns->isFollowingIt(kSchoolmate)) << "the login's synchronisation has the follow";
    EXPECT_TRUE(sns->isFriendExist(kSchoolmate));
    // The friend list's refresh stores the groups as the service has them.
    std::optional<QList<FriendGroupInfoPtr>> groups;
    dispatch_async_counted(platform::DispatchQueue::global(), [&groups, sns] { groups = sns->getFriendGroupList(); });
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ(groups->size(), 5);
    EXPECT_TRUE(storedInGroup(u"球友"_s, kSchoolmate));
}

} // namespace follow_chooser_end_to_end
