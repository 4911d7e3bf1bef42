// The friend list embedded like the address book's: the first start refreshing by itself,
// collapsible sections whose open state belongs to their index, the events kept in step, the
// search with its typing rule, its messages and overlapping answers, the taps with and without
// a delegate, and the long press that offers the group manager; PNGs of the list closed, open
// with its edit menu, and of its search hits.
#include "FriendListsTest.h"

#include "sns/controller/FriendListViewController.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"
#include "sns/friend/CurTagList.h"
#include "sns/view/FriendListSectionHeaderView.h"
#include "sns/view/FriendSearchResultCell.h"

#include "user/net/UserNetProfile.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

UserNetProfile profile(quint64 uid)
{
    UserNetProfile changed;
    changed.uid = uid;
    return changed;
}

// A list that counts the friend rows it hands out, by index path.
class CountingFriendList : public FriendListViewController {
public:
    using FriendListViewController::FriendListViewController;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        if (table == friendTableView())
            ++made[path];
        return FriendListViewController::cellForRowAtIndexPath(table, path);
    }
    QHash<NSIndexPath, int> made;
};

class FriendHost : public FriendListViewControllerDelegate {
public:
    void friendListViewControllerDidSelectedRow(quint64 uid) override { rows.append(uid); }
    QList<quint64> rows;
};

class FriendListViewTest : public FriendListsTest {
protected:
    void TearDown() override
    {
        UIMenuController::sharedMenuController().setMenuVisible(false);
        FriendListsTest::TearDown();
    }
    // 我的好友 with three friends, 空组 without any, 同学 with two.
    static QList<FriendGroupInfoPtr> threeGroupsWithFriends()
    {
        return {group(0, u"我的好友"_s, {100002, 100003, 100004}), group(1, u"空组"_s, {}),
                group(2, u"同学"_s, {100005, 100006})};
    }
    // The list embedded, past the quiet refresh after reading stored groups.
    CountingFriendList* open()
    {
        auto* made = new CountingFriendList(QRectF(0, 0, 320, 504));
        made->view();
        list = made;
        embed(list);
        clock->advance(FriendListViewController::kLaterRefreshDelay);
        settleRefresh();
        fetchesBefore = friends->groupListFetches;
        return made;
    }
    int fetchesSinceOpen() const { return friends->groupListFetches - fetchesBefore; }
    UITableView* table() const { return list->friendTableView(); }
    UITableView* results() const { return list->searchFriendController()->searchResultsTableView(); }
    FriendListSectionHeaderView* header(int section) const
    {
        return dynamic_cast<FriendListSectionHeaderView*>(table()->headerViewForSection(section));
    }
    void tapHeader(int section)
    {
        uikittest::tapView(header(section));
        settle();
    }
    void post(std::uint32_t code, std::int64_t status, const QVariant& extra = {})
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(extra);
        event.postNotification();
        settleRefresh();
    }
    void typeSearch(const QString& text)
    {
        list->searchFriendBar()->becomeFirstResponder();
        uikittest::typeInto(list->searchFriendBar()->searchField(), text);
        QCoreApplication::processEvents();
    }
    // Answers the search started `index`-th with the hits.
    void answerSearch(int index, const QList<FriendSearchResultInfoPtr>& hits)
    {
        friends->searches.at(index).second(hits);
        settle();
    }
    static FriendSearchResultInfoPtr hit(quint64 uid)
    {
        auto found = std::make_shared<FriendSearchResultInfo>();
        found->uid = uid;
        found->subgroup = u"我的好友"_s;
        return found;
    }
    // Holds a press on the header's middle for the time, moving it by the distance, and lets go.
    void longPress(int section, std::chrono::milliseconds held, qreal moved)
    {
        UIApplication::sharedApplication()->layoutAllWindows();
        const QPointF at = header(section)->convertPointToView(header(section)->bounds().center(), nullptr);
        uikittest::touchDown(at);
        if (moved > 0)
            uikittest::touchMove(at + QPointF(moved, 0));
        clock->advance(held);
        QCoreApplication::processEvents();
        uikittest::touchUp(at + QPointF(moved, 0));
        QCoreApplication::processEvents();
    }

    FriendListViewController* list = nullptr; // owned by the host
    int fetchesBefore = 0;
};

TEST_F(FriendListViewTest, AFirstStartWithNothingStoredRefreshesByItself)
{
    friends->groups = threeGroupsWithFriends();
    auto* made = new FriendListViewController(QRectF(0, 0, 320, 504));
    list = made;
    made->view();
    EXPECT_EQ(made->friendTableView()->alpha(), 1) << "nothing read yet";
    embed(made);
    EXPECT_EQ(friends->groupListFetches, 1) << "started by itself";
    ASSERT_EQ(list->uiDataArray().size(), 3);
    EXPECT_EQ(table()->alpha(), 1);
    EXPECT_EQ(list->emptyView()->alpha(), 0);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(table()->numberOfSections(), 3);
    for (int section = 0; section < 3; ++section)
        EXPECT_EQ(table()->numberOfRowsInSection(section), 0) << "every section starts closed";
}

TEST_F(FriendListViewTest, AFailedFirstRefreshShowsTheEmptyStateWhoseButtonTriesAgain)
{
    open();
    EXPECT_EQ(friends->groupListFetches, 1) << "no quiet refresh after an empty store";
    EXPECT_EQ(table()->alpha(), 0);
    EXPECT_EQ(list->emptyView()->alpha(), 1);
    EXPECT_FALSE(list->isLoading());

    QHash<int, UIButton*> buttons;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(list->emptyView()))
        buttons.insert(button->tag(), button);
    ASSERT_TRUE(buttons.value(FriendListViewController::kAdvisedFollowButtonTag));
    uikittest::tapView(buttons.value(FriendListViewController::kAdvisedFollowButtonTag));
    settle();
    EXPECT_TRUE(dynamic_cast<YbQXVwCtrlAdvisedFollow*>(navigation->topViewController())) << "a way to find people";
    navigation->popViewControllerAnimated(false);
    settle();

    friends->groups = threeGroupsWithFriends();
    UIButton* refresh = buttons.value(FriendListViewController::kRefreshButtonTag);
    ASSERT_TRUE(refresh);
    uikittest::tapView(refresh);
    settleRefresh();
    EXPECT_EQ(friends->groupListFetches, 2);
    EXPECT_EQ(list->uiDataArray().size(), 3);
    EXPECT_EQ(table()->alpha(), 1);
}

TEST_F(FriendListViewTest, GroupsThatHoldNobodyShowTheEmptyStateOverTheListOrUnderAHostsHeader)
{
    const QList<FriendGroupInfoPtr> holdingNobody{group(0, u"我的好友"_s, {}), group(1, u"空组"_s, {})};
    const QList<FriendGroupInfoPtr> holdingOne{group(0, u"我的好友"_s, {100002}), group(1, u"空组"_s, {})};
    const struct {
        const char* name;
        QList<FriendGroupInfoPtr> groups;
        bool hostHeader;
        bool empty;
    } cases[] = {
        // The store cannot be emptied again once it holds groups: the cases without any come first.
        {"no group", {}, false, true},
        {"no group under a host's header", {}, true, true},
        {"groups holding nobody", holdingNobody, false, true},
        {"groups holding nobody under a host's header", holdingNobody, true, true},
        {"a friend", holdingOne, false, false},
        {"a friend under a host's header", holdingOne, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeGroups(c.groups);
        friends->groups = c.groups;
        auto* made = new FriendListViewController(QRectF(0, 0, 320, 504));
        list = made;
        QPointer<UIView> hostHeader;
        if (c.hostHeader) {
            hostHeader = new UIView(QRectF(0, 0, 320, 88));
            made->friendTableView()->setTableHeaderView(hostHeader);
        }
        embed(made);
        EXPECT_EQ(list->isEmpty(), c.empty);
        EXPECT_EQ(table()->numberOfSections(), c.empty ? 0 : c.groups.size()) << "the empty state stands for the groups";
        if (c.hostHeader) {
            EXPECT_EQ(table()->alpha(), 1) << "the host's header stays usable";
            EXPECT_EQ(table()->tableHeaderView(), hostHeader.data());
            EXPECT_EQ(list->emptyView()->alpha(), 0);
            ASSERT_EQ(list->emptyFooterView() != nullptr, c.empty);
            if (c.empty) {
                EXPECT_EQ(table()->tableFooterView(), list->emptyFooterView());
                table()->layoutIfNeeded();
                EXPECT_GE(list->emptyFooterView()->frame().top(), hostHeader->frame().bottom()) << "under the header";
            }
        } else {
            EXPECT_EQ(table()->alpha(), c.empty ? 0 : 1);
            EXPECT_EQ(list->emptyView()->alpha(), c.empty ? 1 : 0);
            EXPECT_FALSE(list->emptyFooterView());
        }
        list->willMoveToParentViewController(nullptr);
        list->view()->removeFromSuperview();
        list->removeFromParentViewController();
        delete list;
        list = nullptr;
        settle();
    }
}

TEST_F(FriendListViewTest, UnderAHostsHeaderTheEmptyStateOpensAdvisedFollowAndGoesWithTheFirstFriend)
{
    storeGroups({group(0, u"我的好友"_s, {})});
    friends->groups = {group(0, u"我的好友"_s, {})};
    auto* made = new FriendListViewController(QRectF(0, 0, 320, 504));
    list = made;
    made->friendTableView()->setTableHeaderView(new UIView(QRectF(0, 0, 320, 88)));
    embed(made);
    ASSERT_TRUE(list->emptyFooterView());
    UIButton* advised = nullptr;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(list->emptyFooterView()))
        if (button->tag() == FriendListViewController::kAdvisedFollowButtonTag)
            advised = button;
    ASSERT_TRUE(advised);
    table()->layoutIfNeeded();
    uikittest::tapView(advised);
    settle();
    EXPECT_TRUE(dynamic_cast<YbQXVwCtrlAdvisedFollow*>(navigation->topViewController())) << "a way to find people";
    navigation->popViewControllerAnimated(false);
    settle();

    // A friend filed elsewhere: the groups come back in place of the empty state.
    post(1502, 200, QVariant::fromValue(quint64(100002)));
    EXPECT_FALSE(list->isEmpty());
    EXPECT_FALSE(list->emptyFooterView());
    EXPECT_EQ(table()->numberOfSections(), 1);
}

TEST_F(FriendListViewTest, StoredGroupsShowAtOnceAndRefreshQuietlyLater)
{
    storeGroups(threeGroupsWithFriends());
    friends->groups = threeGroupsWithFriends();
    auto* made = new FriendListViewController(QRectF(0, 0, 320, 504));
    list = made;
    embed(made);
    EXPECT_EQ(list->uiDataArray().size(), 3);
    EXPECT_EQ(friends->groupListFetches, 0);
    clock->advance(FriendListViewController::kLaterRefreshDelay);
    EXPECT_TRUE(testsupport::waitUntil([this] { return friends->groupListFetches == 1 && !list->isLoading(); }));
}

TEST_F(FriendListViewTest, SectionsOpenAndCloseAndKeepTheirStateByIndex)
{
    storeGroups(threeGroupsWithFriends());
    open();
    ASSERT_TRUE(header(1));
    EXPECT_EQ(header(1)->titleLabel()->text(), u"空组"_s);
    EXPECT_EQ(header(1)->peopleNumLabel()->text(), u"0"_s);
    tapHeader(1);
    EXPECT_TRUE(list->isSectionExpanded(1));
    EXPECT_TRUE(header(1)->arrowStatus());
    EXPECT_EQ(table()->numberOfRowsInSection(1), 0) << "a group without members has no rows";

    tapHeader(2);
    EXPECT_EQ(table()->numberOfRowsInSection(2), 2);
    tapHeader(1);
    EXPECT_FALSE(list->isSectionExpanded(1));

    // The groups come back in another order: section 2 stays open, whichever group it shows.
    friends->groups = QList<FriendGroupInfoPtr>{group(0, u"我的好友"_s, {100002}), group(3, u"老乡"_s, {100007}),
                                                 group(4, u"社团"_s, {100008, 100009, 100010})};
    post(1402, 200);
    EXPECT_EQ(fetchesSinceOpen(), 1);
    EXPECT_EQ(header(2)->titleLabel()->text(), u"社团"_s);
    EXPECT_TRUE(header(2)->arrowStatus());
    EXPECT_EQ(table()->numberOfRowsInSection(2), 3);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
}

TEST_F(FriendListViewTest, EventsKeepTheListInStep)
{
    storeGroups(threeGroupsWithFriends());
    CountingFriendList* counting = open();
    tapHeader(0);
    const NSIndexPath shown = NSIndexPath::indexPathForRow(1, 0);
    const NSIndexPath collapsed = NSIndexPath::indexPathForRow(0, 2);
    ASSERT_TRUE(table()->cellForRowAtIndexPath(shown));

    for (const std::uint32_t code : {1202u, 1203u}) {
        const int before = counting->made.value(shown);
        post(code, 200, QVariant::fromValue<quint64>(100003));
        EXPECT_EQ(counting->made.value(shown), before + 1) << code << ": the shown row again";
        post(code, 200, QVariant::fromValue<quint64>(100005));
        EXPECT_EQ(counting->made.value(collapsed), 0) << code << ": a row of a closed section is not asked for";
    }

    post(1402, 404);
    EXPECT_EQ(fetchesSinceOpen(), 0) << "only with 200";

    post(1502, 200, QVariant::fromValue<quint64>(100011));
    EXPECT_TRUE(list->uiDataArray().at(0)->hasMember(100011)) << "filed into group 0";
    EXPECT_EQ(table()->numberOfRowsInSection(0), 4);

    struct Removal {
        std::int64_t status;
        quint64 uid;
        bool removed;
    };
    for (const Removal& removal : {Removal{200, 100002, true}, Removal{404, 100003, true}, Removal{403, 100004, true},
                                   Removal{500, 100005, false}}) {
        post(1503, removal.status, QVariant::fromValue(removal.uid));
        EXPECT_EQ(list->pathForUid(removal.uid).isValid(), !removal.removed) << removal.status;
    }

    // A profile event reloads the list only when it names a friend: seen by the list copying the
    // groups in memory again.
    const QList<FriendGroupInfoPtr> replaced{group(0, u"我的好友"_s, {100011}), group(1, u"空组"_s, {}),
                                             group(2, u"同学"_s, {100005, 100006}), group(9, u"新组"_s, {})};
    CurTagList::instance().setArrFriendGroups(replaced);
    post(3900, 200, QVariant::fromValue(QList<UserNetProfile>{profile(100099)}));
    EXPECT_EQ(list->uiDataArray().size(), 3) << "a stranger";
    post(3900, 200, QVariant::fromValue(QList<UserNetProfile>{profile(100099), profile(100006)}));
    EXPECT_EQ(list->uiDataArray().size(), 4) << "a friend among them";
}

TEST_F(FriendListViewTest, AGroupAddedOrRenamedElsewhereReloadsTheList)
{
    storeGroups(threeGroupsWithFriends());
    open();
    const QList<FriendGroupInfoPtr> two{group(0, u"我的好友"_s, {}), group(5, u"新组"_s, {})};
    for (const std::uint32_t code : {1400u, 1401u}) {
        CurTagList::instance().setArrFriendGroups(threeGroupsWithFriends());
        post(code, 200);
        CurTagList::instance().setArrFriendGroups(two);
        post(code, 500);
        EXPECT_EQ(list->uiDataArray().size(), 3) << code << ": not with 500";
        post(code, 200);
        EXPECT_EQ(list->uiDataArray().size(), 2) << code;
    }
}

TEST_F(FriendListViewTest, BlanksNeverReachTheSearch)
{
    storeGroups(threeGroupsWithFriends());
    open();
    UISearchBar* bar = list->searchFriendBar();
    bar->becomeFirstResponder();
    bar->setText(u"xy"_s);
    EXPECT_FALSE(list->shouldChangeTextInRange(bar, NSRange{1, 0}, u"a b"_s)) << "pasted with a blank";
    EXPECT_EQ(bar->text(), u"xaby"_s);
    EXPECT_EQ(bar->searchField()->selectedRange(), (NSRange{3, 0})) << "the caret after the insertion";
    EXPECT_FALSE(list->shouldChangeTextInRange(bar, NSRange{4, 0}, u" "_s));
    EXPECT_EQ(bar->text(), u"xaby"_s) << "a blank alone changes nothing";
    EXPECT_TRUE(list->shouldChangeTextInRange(bar, NSRange{4, 0}, u"z"_s));
}

TEST_F(FriendListViewTest, TheSearchShowsOnlyItsNewestAnswer)
{
    storeGroups(threeGroupsWithFriends());
    open();
    typeSearch(u"王"_s);
    typeSearch(u"芳"_s);
    ASSERT_EQ(friends->searches.size(), 2);
    EXPECT_EQ(friends->searches.at(1).first, u"王芳"_s);
    EXPECT_EQ(list->searchResultText(), u"正在搜索…"_s) << "a running search";
    EXPECT_EQ(results()->numberOfRowsInSection(0), 0);

    answerSearch(1, {});
    EXPECT_EQ(list->searchResultText(), u"没有找到相关好友"_s);
    answerSearch(0, {hit(100002)});
    EXPECT_EQ(results()->numberOfRowsInSection(0), 0) << "the older search's late answer is dropped";

    typeSearch(u"x"_s);
    answerSearch(2, {hit(100002), hit(100005)});
    EXPECT_EQ(results()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(list->searchResultText().isEmpty()) << "no message over the hits";
    auto* row = dynamic_cast<FriendSearchResultCell*>(results()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->uid(), 100002u);
    EXPECT_EQ(results()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 57);
    uikittest::saveGalleryImage(u"sns_friend_list_search_hits.png"_s);
}

TEST_F(FriendListViewTest, ATappedFriendOpensTheChatUnlessTheHostTakesIt)
{
    storeGroups(threeGroupsWithFriends());
    open();
    tapHeader(0);
    list->didSelectRowAtIndexPath(table(), NSIndexPath::indexPathForRow(2, 0));
    settle();
    EXPECT_EQ(topTitle(), u"chat 100004 unit 0"_s);
    navigation->popViewControllerAnimated(false);
    settle();

    typeSearch(u"王"_s);
    answerSearch(0, {hit(100003)});
    list->didSelectRowAtIndexPath(results(), NSIndexPath::indexPathForRow(0, 0));
    settle();
    EXPECT_EQ(topTitle(), u"chat 100003 unit 0"_s) << "a hit through the rows' handler";
    navigation->popViewControllerAnimated(false);
    settle();

    FriendHost chooser;
    list->setDelegate(&chooser);
    list->didSelectRowAtIndexPath(results(), NSIndexPath::indexPathForRow(0, 0));
    list->didSelectRowAtIndexPath(table(), NSIndexPath::indexPathForRow(0, 0));
    settle();
    EXPECT_EQ(chooser.rows, (QList<quint64>{100003, 100002}));
    EXPECT_EQ(topTitle(), host->title()) << "no chat opened";
    list->setDelegate(nullptr);
}

TEST_F(FriendListViewTest, AnAvatarOpensTheHomePageAndARowBeyondTheHitsNobody)
{
    storeGroups(threeGroupsWithFriends());
    open();
    list->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(1, 0));
    settle();
    EXPECT_EQ(topTitle(), u"home 100003 ''"_s);
    navigation->popViewControllerAnimated(false);
    settle();

    typeSearch(u"王"_s);
    answerSearch(0, {hit(100005)});
    list->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(2, 0));
    settle();
    EXPECT_EQ(topTitle(), host->title()) << "beyond the one hit";
    list->userfaceDidClickWithIndexPath(NSIndexPath::indexPathForRow(0, 0));
    settle();
    EXPECT_EQ(topTitle(), u"home 100005 ''"_s) << "while searching, the hit at the row";
}

TEST_F(FriendListViewTest, OnlyAStillPressOfThreeTenthsShowsTheGroupManagersItem)
{
    storeGroups(threeGroupsWithFriends());
    open();
    UIMenuController& menu = UIMenuController::sharedMenuController();
    struct Press {
        int heldMs;
        qreal moved;
        bool shows;
    };
    for (const Press& press : {Press{290, 0, false}, Press{300, 2, false}, Press{300, 0, true}}) {
        longPress(0, std::chrono::milliseconds(press.heldMs), press.moved);
        EXPECT_EQ(menu.isMenuVisible(), press.shows) << press.heldMs << " ms, " << press.moved << " points";
        if (!press.shows)
            menu.setMenuVisible(false);
    }
    ASSERT_EQ(menu.menuItems().size(), 1);
    EXPECT_EQ(menu.menuItems().first().title, u"分组管理"_s);
    EXPECT_FALSE(list->isSectionExpanded(0)) << "a press that showed the menu flips nothing";
    tapHeader(2);
    longPress(2, std::chrono::milliseconds(300), 0);
    settle();
    uikittest::saveGalleryImage(u"sns_friend_list_menu.png"_s);

    menu.menuItems().first().action();
    settle();
    EXPECT_TRUE(dynamic_cast<SubgroupManagerViewController*>(navigation->topViewController()));
}

TEST_F(FriendListViewTest, Gallery)
{
    storeGroups(threeGroupsWithFriends());
    users->add(100002, u"王芳"_s, u"今天也要加油"_s);
    users->add(100003, u"李雷"_s);
    open();
    uikittest::saveGalleryImage(u"sns_friend_list_closed.png"_s);
    tapHeader(0);
    uikittest::saveGalleryImage(u"sns_friend_list_open.png"_s);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
}

} // namespace
