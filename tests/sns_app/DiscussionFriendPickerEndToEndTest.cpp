// Adding a friend to a discussion as 张磊 meets it against the stand-in backend: the application
// started the way its entry point starts it and 张磊 logged in on the login screen; the screen
// adding people to his seeded discussion, opened over the chat tab as the discussion's settings
// open it, shows his friends on its first tab with the present members grey-ticked. A finger
// opens a group's section and ticks a friend who is not a member, Done adds the friend, and the
// server lists the friend among the discussion's members.
#include "ChatAppSteps.h"
#include "ZhangLeiAppTest.h"

#include "chat/controller/MessageContainerViewController.h"
#include "group/controller/AddDiscussionMemberViewController.h"
#include "group/core/GroupMemberInfo.h"
#include "group/net/GroupInfoRequestNet.h"
#include "sns/controller/FriendListForSelectViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "uikittest/UIKitTestSupport.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace discussion_friend_picker_end_to_end {

// 张磊's seeded discussion and its members.
constexpr quint32 kDiscussion = 600001;
const QList<quint64> kMembers{100001, 100002, 100003, 200001};

class DiscussionFriendPickerEndToEndTest : public ZhangLeiAppTest {
protected:
    // The members the server lists for the discussion, asked off the main thread.
    static QSet<quint64> listedMembers()
    {
        QSet<quint64> members;
        dispatch_async_counted(platform::DispatchQueue::global(), [&members] {
            const auto listed = GroupInfoRequestNet::instance().getDiscussionGroupMemberList(kDiscussion);
            if (!listed || listed->dwRetCode() != 200)
                return;
            for (const GroupMemberInfoPtr& member : listed->extendObject().value<QList<GroupMemberInfoPtr>>())
                members.insert(member->qwUid);
        });
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
        return members;
    }
    // The first friend of the picker who is not a member: the section and row, or no path.
    static NSIndexPath firstFriendOutside(FriendListForSelectViewController* picker)
    {
        for (int section = 0; section < picker->uiDataArray().size(); ++section) {
            const QList<quint64>& friends = picker->uiDataArray().at(section)->arrMember;
            for (int row = 0; row < friends.size(); ++row) {
                if (!kMembers.contains(friends.at(row)))
                    return NSIndexPath::indexPathForRow(row, section);
            }
        }
        return {};
    }
};

TEST_F(DiscussionFriendPickerEndToEndTest, AFriendTickedInThePickerJoinsTheDiscussion)
{
    MessageContainerViewController* container = logInToChatTab();
    ASSERT_TRUE(container);
    ASSERT_FALSE(listedMembers().isEmpty()) << "the seeded discussion is listed";

    UINavigationController* navigation = container->navigationController();
    auto* screen = ZqBaseViewController::create<AddDiscussionMemberViewController>();
    screen->setDwGid(kDiscussion);
    QList<SelectedUserInfoPtr> present;
    for (const quint64 uid : kMembers)
        present.append(std::make_shared<SelectedUserInfo>(uid));
    screen->setArrOriginSelectedUser(present);
    // Pushed as the settings screen pushes it: over the tab bar, so the strip takes touches.
    zq_pushViewController(container, screen, false);
    (void)screen->view();
    FriendListForSelectViewController* picker = screen->friendListForSelectViewController();
    ASSERT_TRUE(picker);
    EXPECT_EQ(screen->currentViewController(), picker) << "the friends' tab comes first";
    ASSERT_TRUE(testsupport::waitUntil([picker] { return picker->uiDataArray().size() == 4 && !picker->isLoading(); },
                                       kPatience))
        << "the friend service's groups";

    const NSIndexPath path = firstFriendOutside(picker);
    ASSERT_TRUE(path.isValid()) << "张磊 has a friend outside the discussion";
    const quint64 newMember = picker->uiDataArray().at(path.section())->arrMember.at(path.row());
    UITableView* table = picker->friendTableView();
    UIView* header = table->headerViewForSection(path.section());
    ASSERT_TRUE(header);
    ASSERT_TRUE(testsupport::waitUntil([header] { return uikittest::takesTouches(header); }, kPatience));
    uikittest::tapView(header);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return picker->isSectionExpanded(path.section()) && table->numberOfRowsInSection(path.section()) > path.row();
    }, kPatience)) << "the section opened";
    table->layoutIfNeeded();
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    UITableViewCell* row = table->cellForRowAtIndexPath(path);
    ASSERT_TRUE(row);
    ASSERT_TRUE(testsupport::waitUntil([row] { return uikittest::takesTouches(row); }, kPatience));
    uikittest::tapView(row);
    const auto chosen = std::make_shared<SelectedUserInfo>(newMember);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->selectUserCollectionView()->isHasOneUserAvatar(chosen); },
                                       kPatience))
        << "the strip holds the friend " << newMember;
    EXPECT_TRUE(screen->isSelected(chosen));

    const QPointer<AddDiscussionMemberViewController> leaving(screen);
    UIButton* done = screen->selectUserCollectionView()->btnComplete();
    ASSERT_TRUE(testsupport::waitUntil([done] { return uikittest::takesTouches(done); }, kPatience));
    uikittest::tapView(done);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return navigation->topViewController() == container && (!leaving || !leaving->parentViewController());
    }, kPatience)) << "the screen closed after the friend was added";
    QSet<quint64> expected(kMembers.begin(), kMembers.end());
    expected.insert(newMember);
    EXPECT_EQ(listedMembers(), expected);
}

} // namespace discussion_friend_picker_end_to_end
