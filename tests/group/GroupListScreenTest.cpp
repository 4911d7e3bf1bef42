// The embeddable group list: sections from the store, the empty state, the list events that
// replace sections and rows, the pop to the root when an opened group vanishes, the search with
// its blank stripping, the pull-to-refresh and a host delegate taking the taps.
#include "GroupScreenEnvironment.h"

#include "group/GroupInterfaceInstance.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/GroupListViewController.h"
#include "group/db/GroupInfoDao.h"

#include "org/view/UserCell.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "foundation/event/UiNotification.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

#include <gtest/gtest.h>

#include <atomic>

namespace group_list_screen_test {

using List = GroupListViewController;
using Sections = QList<std::pair<quint32, QStringList>>;

// The module interface with a refresh that only counts.
class CountingGroups final : public GroupInterfaceInstance {
public:
    void updateGroup() override { ++updates; }
    std::atomic<int> updates{0};
};

class RecordingHost final : public GroupListViewControllerDelegate {
public:
    bool answersDidSelectedRowWithGroupInfo() const override { return true; }
    void groupListViewDidSelectedRowWithGroupInfo(const GroupInfoPtr& group) override { selected.append(group); }
    QList<GroupInfoPtr> selected;
};

class GroupListScreenTest : public GroupScreenEnvironment {
protected:
    List* openList()
    {
        list = List::initWithFrame(QRectF(0, 0, 320, 500));
        host->addChildViewController(list);
        host->view()->addSubview(list->view());
        list->didMoveToParentViewController(host);
        settle();
        return list;
    }
    Sections sections() const
    {
        Sections shown;
        for (auto it = list->uiDataDic().cbegin(); it != list->uiDataDic().cend(); ++it) {
            QStringList names;
            for (const GroupInfoPtr& group : it.value())
                names << group->strName;
            shown.append({it.key(), names});
        }
        return shown;
    }
    static void post(quint32 code, const QList<GroupInfoPtr>& groups, std::int64_t status = 200)
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(QVariant::fromValue(groups));
        event.postNotification();
    }
    QString headerText(int section) const
    {
        UIView* header = list->viewForHeaderInSection(list->tableViewGroup(), section);
        const QList<UILabel*> labels = uikittest::subviewsOfType<UILabel>(header);
        const QString shown = labels.isEmpty() ? QString() : labels.first()->text();
        delete header;
        return shown;
    }
    UserCell* rowCell(int section, int row) const
    {
        return dynamic_cast<UserCell*>(cellAt(list->tableViewGroup(), NSIndexPath::indexPathForRow(row, section)));
    }

    List* list = nullptr; // a child of the host
};

TEST_F(GroupListScreenTest, WithoutGroupsTheEmptyStateShows)
{
    openList();
    EXPECT_EQ(list->numberOfSectionsInTableView(list->tableViewGroup()), 0);
    EXPECT_EQ(list->ivEmpty()->alpha(), 1);
    EXPECT_EQ(list->tableViewGroup()->alpha(), 0);
    ASSERT_TRUE(list->refreshButton());
    EXPECT_EQ(list->refreshButton()->tag(), List::kRefreshButtonTag);
    EXPECT_EQ(list->refreshButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("刷新群组列表"));
    EXPECT_TRUE(list->dicGroupHeaderCache().isEmpty());
}

TEST_F(GroupListScreenTest, StoredGroupsShowInOneSectionPerKind)
{
    addGroup(9001, 1, QStringLiteral("书法社"), 0, true);
    addGroup(9002, 2, QStringLiteral("数学兴趣群"));
    addGroup(9003, 4, QStringLiteral("教务处部门群"));
    addGroup(9004, 5, QStringLiteral("一班班级群"));
    addGroup(9005, 3842, QStringLiteral("Study"));
    addGroup(9006, 1, QStringLiteral("围棋社"), 0, true);
    CurUserInfo::instance().setBGroupMsg(true);
    CurUserInfo::instance().setIsRecvGroupMsg(false, QStringLiteral("9002"));
    openList();
    EXPECT_EQ(sections(), (Sections{{0, {QStringLiteral("书法社"), QStringLiteral("围棋社")}},
                                    {1, {QStringLiteral("数学兴趣群")}},
                                    {2, {QStringLiteral("教务处部门群")}},
                                    {3, {QStringLiteral("一班班级群")}},
                                    {5, {QStringLiteral("Study")}}}));
    EXPECT_EQ(list->numberOfSectionsInTableView(list->tableViewGroup()), 5);
    EXPECT_EQ(list->ivEmpty()->alpha(), 0);
    EXPECT_EQ(headerText(0), groupText("GroupView_lb_GroupType_Club") + QStringLiteral("(2)"));
    EXPECT_EQ(headerText(4), groupText("GroupView_lb_GroupType_Discuss") + QStringLiteral("(1)"));
    EXPECT_EQ(list->heightForHeaderInSection(list->tableViewGroup(), 0), 25);

    UserCell* discussion = rowCell(4, 0);
    ASSERT_TRUE(discussion);
    EXPECT_EQ(discussion->lbName()->text(), QStringLiteral("Study(3)"));
    EXPECT_EQ(discussion->lbMemo()->text(), QStringLiteral("notice of Study"));
    UserCell* muted = rowCell(1, 0);
    ASSERT_TRUE(muted);
    EXPECT_EQ(muted->lbName()->text(), QStringLiteral("数学兴趣群"));
    EXPECT_FALSE(muted->ivStatus()->image().image().isNull()) << "messages not received: the shield";
    EXPECT_TRUE(rowCell(0, 0)->ivStatus()->image().image().isNull());
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("group_list_sections.png")).isNull());
}

TEST_F(GroupListScreenTest, ListEventsReplaceSectionsAndRows)
{
    addGroup(9101, 2, QStringLiteral("A"));
    addGroup(9102, 2, QStringLiteral("B"));
    addGroup(9103, 3842, QStringLiteral("D"));
    openList();

    // A failed status changes nothing; a group list replaces keys 1 and 0.
    GroupInfoPtr club = addGroup(9104, 1, QStringLiteral("C"), 0, true, false);
    GroupInfoPtr a = addGroup(9101, 2, QStringLiteral("A"), 0, false, false);
    post(2630, {a, club}, 500);
    settle();
    EXPECT_EQ(sections().size(), 2);
    post(2630, {a, club});
    settle();
    EXPECT_EQ(sections(), (Sections{{0, {QStringLiteral("C")}}, {1, {QStringLiteral("A")}}, {5, {QStringLiteral("D")}}}));

    // An emptied kind loses its section; the last one leaves the empty state.
    post(2633, {});
    post(2631, {addGroup(9105, 4, QStringLiteral("Dept"), 0, false, false)});
    settle();
    EXPECT_EQ(sections(), (Sections{{0, {QStringLiteral("C")}}, {1, {QStringLiteral("A")}}, {2, {QStringLiteral("Dept")}}}));
    post(2632, {addGroup(9106, 5, QStringLiteral("Class"), 0, false, false)});
    settle();
    EXPECT_EQ(sections().size(), 4);

    // One group changed: its row takes the record; a group in no section changes nothing.
    GroupInfoPtr renamed = addGroup(9101, 2, QStringLiteral("A2"), 0, false, false);
    UiNotification changed = UiNotification::initWithCode(2635, 200);
    changed.setExData(QVariant::fromValue(renamed));
    changed.postNotification();
    UiNotification stranger = UiNotification::initWithCode(2635, 200);
    stranger.setExData(QVariant::fromValue(addGroup(9999, 2, QStringLiteral("X"), 0, false, false)));
    stranger.postNotification();
    settle();
    EXPECT_EQ(sections().value(1).second, QStringList{QStringLiteral("A2")});
    EXPECT_EQ(sections().size(), 4);

    for (const quint32 code : {2630u, 2631u, 2632u})
        post(code, {});
    settle();
    EXPECT_TRUE(list->uiDataDic().isEmpty());
    EXPECT_EQ(list->numberOfSectionsInTableView(list->tableViewGroup()), 0);
    EXPECT_EQ(list->ivEmpty()->alpha(), 1);
}

TEST_F(GroupListScreenTest, TheMessageSwitchEventRedrawsTheShields)
{
    addGroup(9201, 2, QStringLiteral("A"));
    CurUserInfo::instance().setBGroupMsg(true);
    openList();
    EXPECT_TRUE(rowCell(0, 0)->ivStatus()->image().image().isNull());
    CurUserInfo::instance().setIsRecvGroupMsg(false, QStringLiteral("9201"));
    UiNotification event = UiNotification::initWithCode(2653, 200);
    event.setExData(QStringLiteral("9201"));
    event.postNotification();
    settle();
    EXPECT_FALSE(rowCell(0, 0)->ivStatus()->image().image().isNull());
}

TEST_F(GroupListScreenTest, AGroupThatVanishesWhileOpenReturnsToTheRoot)
{
    addGroup(9301, 2, QStringLiteral("A"));
    addGroup(9302, 2, QStringLiteral("B"));
    openList();
    list->didSelectRowAtIndexPath(list->tableViewGroup(), NSIndexPath::indexPathForRow(1, 0));
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(topScreen()->title(), QStringLiteral("group chat 9302"));
    EXPECT_EQ(list->selectedGid(), QStringLiteral("9302"));

    // Dropping another group keeps the chat; dropping the opened one pops to the root.
    post(2630, {addGroup(9302, 2, QStringLiteral("B"), 0, false, false)});
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    post(2630, {});
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // The avatar opens the settings; once the list shows again, a drop pops nothing.
    addGroup(9303, 3842, QStringLiteral("D"));
    post(2633, {addGroup(9303, 3842, QStringLiteral("D"), 0, false, false)});
    settle();
    list->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(0, 0));
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* settings = dynamic_cast<GroupChatManageViewController*>(topScreen());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->dispType(), 5);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(list->selectedGid().isEmpty());
}

TEST_F(GroupListScreenTest, TheSearchStripsBlanksAndSearchesTheStore)
{
    addGroup(9401, 2, QStringLiteral("ab群"));
    addGroup(9402, 2, QStringLiteral("cd群"));
    openList();
    UISearchBar* bar = list->searchGroupBar();
    ASSERT_TRUE(bar);
    bar->setText(QStringLiteral("x"));
    EXPECT_FALSE(list->shouldChangeTextInRange(bar, NSRange{0, 1}, QStringLiteral("a b")));
    EXPECT_EQ(bar->text(), QStringLiteral("ab"));
    EXPECT_TRUE(list->shouldChangeTextInRange(bar, NSRange{2, 0}, QStringLiteral("c")));

    list->filterContentForSearchText(QStringLiteral("ab"));
    ASSERT_TRUE(waitFor([&] { return list->searchGroupArray().size() == 1; }));
    EXPECT_EQ(list->searchGroupArray().first()->strName, QStringLiteral("ab群"));
    list->filterContentForSearchText(QStringLiteral("zz"));
    ASSERT_TRUE(waitFor([&] { return list->searchResultText() == QStringLiteral("找不到和“zz”有关的群或讨论组!"); }));
    EXPECT_TRUE(list->searchGroupArray().isEmpty());

    // The loaded groups searched by name or id.
    QList<GroupInfoPtr> found;
    bool answered = false;
    list->searchListWithInfo(QStringLiteral("AB"), [&](const QList<GroupInfoPtr>& groups) {
        found = groups;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->dwGid, 9401u);
}

// The list over a module interface whose refresh only counts, registered before the stores'
// set-up asks for the interface.
class GroupListRefreshTest : public GroupListScreenTest {
protected:
    void SetUp() override
    {
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [groups = groups] { return groups; });
        GroupListScreenTest::SetUp();
    }
    std::shared_ptr<CountingGroups> groups = std::make_shared<CountingGroups>();
};

TEST_F(GroupListRefreshTest, RefreshesRunOneUpdateAndAHostTakesTheTaps)
{
    openList();
    ASSERT_EQ(GroupInterface::singleton(), groups);
    list->actionButton(list->refreshButton());
    settle();
    EXPECT_EQ(groups->updates, 1);
    EXPECT_FALSE(list->isLoading());
    // Without a network the button starts nothing.
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    list->actionButton(list->refreshButton());
    settle();
    EXPECT_EQ(groups->updates, 1);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);

    addGroup(9501, 2, QStringLiteral("A"));
    RecordingHost hostDelegate;
    list->setDelegate(&hostDelegate);
    post(2630, {addGroup(9501, 2, QStringLiteral("A"), 0, false, false)});
    settle();
    list->didSelectRowAtIndexPath(list->tableViewGroup(), NSIndexPath::indexPathForRow(0, 0));
    settle();
    ASSERT_EQ(hostDelegate.selected.size(), 1);
    EXPECT_EQ(hostDelegate.selected.first()->dwGid, 9501u);
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "the chat does not open";
    list->setDelegate(nullptr);
}

} // namespace group_list_screen_test
