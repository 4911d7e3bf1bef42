// A student meets a community and a team from the square tab, as 张磊 taps his way in against the
// stand-in backend: the square's hot community 篮球圈 (101, 25 posts, he is not in it) opens
// as a non-member's home with its hot posts and its whole list, and he applies; its creator
// approves from his own client, and the approval's notice, read on the chat tab, brings the
// community's group chat; tapped again, the community shows the joined home, pages its posts,
// opens that chat and is left from its side menu. Then he follows the home page's hot team
// 篮球社 from its footer and unfollows it from its side menu.
#include "SquareAppTest.h"
#include "WalkSteps.h"

#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/CommunityRightSideViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/controller/TeamRightSideViewController.h"
#include "square/controller/handler/CommunityHomeCellHandler.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/core/SquareNetRequest.h"
#include "square/view/LifeSquareHotScopeCell.h"
#include "square/view/LifeSquareTitlebarCell.h"

#include "ConversationList.h"

#include "app_center/msgcell/AppMsgViewController.h"
#include "chat/controller/MessageViewController.h"
#include "message/RecentInfo.h"
#include "group/core/GroupInfo.h"
#include "group/core/GroupInterface.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/GrowingTextView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <mutex>

using namespace Qt::StringLiterals;

namespace community_team_end_to_end_test {

constexpr quint64 kCommunity = 101; // 篮球圈: 25 posts; its creator is the seeded teacher
constexpr quint64 kTeam = 1;        // 篮球社: 张磊 does not follow it
const QString kCommunityName = u"篮球圈"_s;
const QString kTeamName = u"篮球社"_s;
const QString kForum = u"/mg/api/aid/"_s;
const QString kNoticesRow = u"11_1113"_s; // the conversation list's row of the square's notices

class CommunityTeamEndToEndTest : public SquareAppTest {
protected:
    static std::string nameOf(UIViewController* screen) { return screen ? typeid(*screen).name() : "none"; }
    UIViewController* front() const { return doorwalk::frontScreen(m_tabs); }

    // The home page's first row of that kind that passes the test, scrolled into sight; none
    // when the page lists no such row.
    template<typename Row>
    static Row* homeRow(LifeSquareViewController* home, const std::function<bool(Row*)>& wanted)
    {
        UITableView* table = home->contentTableView();
        for (int section = 0; section < table->numberOfSections(); ++section)
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
                table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                table->layoutIfNeeded();
                if (auto* cell = dynamic_cast<Row*>(table->cellForRowAtIndexPath(path)); cell && wanted(cell))
                    return cell;
            }
        return nullptr;
    }
    // The screen of that type once it is the square's top screen and takes a finger.
    template<typename Screen>
    Screen* shownOnTop() const
    {
        Screen* screen = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(squareNavigation()->topViewController());
            return screen && !screen->isMovingToParentViewController() && uikittest::takesTouches(screen->view());
        }, kPatience)) << "the screen " << typeid(Screen).name() << " on top, not "
                       << nameOf(squareNavigation()->topViewController()) << ": "
                       << doorwalk::hitChain(squareNavigation()->topViewController()->view()).toStdString();
        return screen;
    }
    // A finger on the text shown on the front screen (its row when it is a row's), once a
    // finger reaches it. The search pages through the screen's rows and leaves them scrolled:
    // for a text at the top of a list (a section's footer drawn once the list's record came),
    // the list is scrolled back to its top before each look.
    bool tapShown(const QString& text, UITableView* atTopOf = nullptr)
    {
        UIView* shown = nullptr;
        const bool reached = testsupport::waitUntil([&] {
            if (atTopOf) {
                atTopOf->setContentOffset(QPointF(0, -atTopOf->contentInset().top), false);
                atTopOf->layoutIfNeeded();
            }
            shown = doorwalk::shownText(front(), text);
            return shown && doorwalk::reachable(shown);
        }, kPatience);
        EXPECT_TRUE(reached) << "\"" << text.toStdString() << "\" shows and takes a finger; "
                             << (shown ? doorwalk::hitChain(shown).toStdString() : std::string("not shown"));
        if (reached)
            uikittest::tapView(shown);
        return reached;
    }
    // The square's hot team of that name, tapped on its home page: the team's home in its drawer.
    DrawerContainerViewController* openTeam(LifeSquareViewController* home)
    {
        LifeSquareHotTeamCell* row = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            row = homeRow<LifeSquareHotTeamCell>(home, [](LifeSquareHotTeamCell* cell) { return cell->nameLabel()->text() == kTeamName; });
            return row != nullptr;
        }, kPatience)) << "the square's home page lists " << kTeamName.toStdString();
        if (!row || !uikittest::tapWhenTouchable(row, kPatience))
            return nullptr;
        return shownOnTop<DrawerContainerViewController>();
    }
    // The community, tapped in the square's hot communities (opened by the home page's band's
    // more button unless they are in front): the page that asks the server which home he meets.
    JumpToCommunityHomeViewController* openCommunity(LifeSquareViewController* home)
    {
        if (!dynamic_cast<HotAndRecommentCommunityViewController*>(squareNavigation()->topViewController())) {
            LifeSquareHotCommTitlebarCell* band = nullptr;
            EXPECT_TRUE(testsupport::waitUntil([&] {
                band = homeRow<LifeSquareHotCommTitlebarCell>(home, [](LifeSquareHotCommTitlebarCell*) { return true; });
                return band != nullptr;
            }, kPatience)) << "the square's home page has its hot communities";
            UIButton* more = band ? uikittest::subviewsOfType<UIButton>(band).value(0) : nullptr;
            if (!uikittest::tapWhenTouchable(more, kPatience) || !shownOnTop<HotAndRecommentCommunityViewController>())
                return nullptr;
        }
        if (!tapShown(kCommunityName))
            return nullptr;
        auto* opener = shownOnTop<JumpToCommunityHomeViewController>();
        EXPECT_TRUE(opener && testsupport::waitUntil([&] { return opener->embeddedHome() != nullptr; }, kPatience));
        return opener;
    }
    // A finger on the front screen's back button (the one the back key takes); answers once the
    // screen below is on top.
    bool goBack(UIViewController* below)
    {
        UIView* back = nullptr;
        if (!testsupport::waitUntil([&] { return front() && (back = front()->backControl()) != nullptr; }, kPatience))
            return false;
        return uikittest::tapWhenTouchable(back, kPatience)
            && testsupport::waitUntil([&] { return squareNavigation()->topViewController() == below; }, kPatience);
    }
    // The community's creator decides 张磊's request from his own client, with his own session.
    void approveAsCreator()
    {
        const QString creatorSid = testsupport::loginSession(server(), u"T2001@1001"_s, u"tv200001"_s);
        ASSERT_FALSE(creatorSid.isEmpty());
        std::optional<bool> approved;
        SquareNetRequest::instance()->PATCH(
            u"life/api/communities/%1/request"_s.arg(kCommunity),
            QVariantMap{{u"uid"_s, kZhangLei}, {u"approval_action"_s, true}},
            [creatorSid](const HTTPHeaderFields& fields) {
                HTTPHeaderFields headers = fields;
                headers.insert(u"Cookie"_s, u"KIVSID=%1; PHPSESSID=%1"_s.arg(creatorSid));
                return headers;
            },
            [&](const BaseHTTPRequestOperationManager::OperationPtr&, const QVariant&) { approved = true; },
            [&](const BaseHTTPRequestOperationManager::OperationPtr&, const platform::Error&) { approved = false; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return approved.has_value(); }, kPatience));
        ASSERT_TRUE(*approved);
    }
    // A finger on the tab's item, then the tab's top screen in front and taking touches.
    bool showTab(int tab)
    {
        UIViewController* root = m_tabs->viewControllers().value(tab);
        if (!root || !uikittest::tapWhenTouchable(m_tabs->tabBar()->viewForItem(root->tabBarItem().get()), kPatience))
            return false;
        return testsupport::waitUntil([&] { return m_tabs->selectedViewController() == root && front() && uikittest::takesTouches(front()->view()); },
                                      kPatience);
    }
    // The approval's notice read as he meets it, on the chat tab's row of the square's notices:
    // reading it installs the community's group chat (in counted background work). Back on the
    // square tab afterwards.
    void readTheApprovalNotice()
    {
        ASSERT_TRUE(showTab(MainTabViewController::ChatTab));
        RecentViewController* list = shelltest::conversationList();
        ASSERT_TRUE(list);
        RecentInfoPtr row;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (row = list->recentInfoFor(RecentInfo::AppRow, kNoticesRow)) && row->uNofityNum > 0; },
                                           kPatience)) << shelltest::conversationRows().join(u", "_s).toStdString();
        UITableView* table = list->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(int(list->recentMessages().indexOf(row)), table->numberOfSections() - 1);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center());
        AppMsgViewController* notices = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            notices = dynamic_cast<AppMsgViewController*>(list->navigationController()->topViewController());
            return notices && !notices->isMovingToParentViewController() && uikittest::takesTouches(notices->view());
        }, kPatience)) << "the square's notices";
        ASSERT_TRUE(testsupport::waitUntil([&] { return !notices->arrChatMsg().isEmpty() && pendingDispatchCount() == 0; }, kPatience))
            << "the notices shown and what they started done";
        ASSERT_TRUE(uikittest::tapWhenTouchable(notices->backControl(), kPatience));
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->navigationController()->topViewController() == list->parentViewController(); },
                                           kPatience));
        ASSERT_TRUE(showTab(MainTabViewController::SquareTab));
    }
    static qint64 loadMoreFlag(UITableView* table)
    {
        auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView());
        return footer ? footer->loadMoreFlag() : -1;
    }
    // Pulls up once and waits for the page: the rows the table then has in `section`.
    int pageOnce(UITableView* table, int section)
    {
        zq_beginLoadMore(table);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !zq_loadMoreControl(table)->isRefreshing(); }, kPatience));
        QCoreApplication::processEvents();
        return table->numberOfRowsInSection(section);
    }
    // A finger on the drawer's menu button (the centre's header's right one): answers the menu
    // once the drawer is open.
    template<typename Menu>
    Menu* openMenu(DrawerContainerViewController* drawer)
    {
        auto* center = dynamic_cast<ZqBaseViewController*>(drawer->centerViewController());
        EXPECT_TRUE(center && uikittest::tapWhenTouchable(center->navigationHeader()->rightButton(), kPatience));
        EXPECT_TRUE(testsupport::waitUntil([&] { return drawer->isOpen() && !uikittest::animatesAnything(drawer->view()); }, kPatience));
        auto* menu = dynamic_cast<Menu*>(drawer->rightDrawerViewController());
        EXPECT_TRUE(menu && testsupport::waitUntil([&] { return uikittest::takesTouches(menu->contentTableView()); }, kPatience));
        return menu;
    }
    // The menu's leaving row tapped and its question answered with "确定".
    static bool leaveFromMenu(ScopeSideMenuViewController* menu)
    {
        UITableView* table = menu->contentTableView();
        table->layoutIfNeeded();
        if (!uikittest::tapWhenTouchable(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)), kPatience))
            return false;
        if (!testsupport::waitUntil([&] { return menu->leaveAlert() && uikittest::takesTouches(menu->leaveAlert()); }, kPatience))
            return false;
        return uikittest::pressButtonWhenTouchable(menu->leaveAlert(), platform::localizedString(u"Common_msg_Confirm"_s), kPatience);
    }
};

TEST_F(CommunityTeamEndToEndTest, AStudentAppliesIsApprovedPagesChatsAndLeavesTheCommunity)
{
    const QString requestPath = u"/life/api/users/%1/communities/101/request"_s.arg(kZhangLei);
    const QString quitPath = u"/life/api/users/%1/communities/101"_s.arg(kZhangLei);
    LifeSquareViewController* square = openSquare();
    ASSERT_TRUE(square);

    // Outside: the non-member home with five hot posts and the "more" footer.
    JumpToCommunityHomeViewController* opener = openCommunity(square);
    ASSERT_TRUE(opener);
    auto* outside = dynamic_cast<CommunityHomeViewController*>(opener->embeddedHome());
    ASSERT_NE(outside, nullptr) << "a non-member meets the non-member home";
    // The home covers the opener's header: the back key takes the home's own back button.
    ASSERT_NE(outside->backControl(), nullptr);
    EXPECT_EQ(opener->backControl(), outside->backControl());
    EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(opener->backControl()); }, kPatience));
    UITableView* table = outside->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 2 && table->numberOfRowsInSection(1) == 5; },
                                       kPatience));
    ASSERT_EQ(outside->scopePostArray()->count(), 5);
    QSet<quint64> hotIds;
    for (const auto& hot : outside->scopePostArray()->getAllObjects()) {
        ASSERT_TRUE(hot && hot->post);
        hotIds.insert(hot->post->postId);
    }
    EXPECT_EQ(outside->heightForFooterInSection(table, 1), 40);
    table->layoutIfNeeded();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_home_outside.png"_s).isNull());

    // The footer opens the community's whole list.
    ASSERT_TRUE(tapShown(u"更多内容"_s, table)) << "the hot posts' footer";
    auto* list = shownOnTop<CommunityHomeMoreContentListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->contentTableView()->numberOfRowsInSection(0) == 10; }, kPatience));
    list->contentTableView()->layoutIfNeeded();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_post_list.png"_s).isNull());
    ASSERT_TRUE(goBack(opener));

    // Applying: the bar's button opens the form, which sends the reason.
    auto* bar = dynamic_cast<CommunityHomeCellHandler*>(outside->cellHandler());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(uikittest::tapWhenTouchable(bar->applyToJionOnHeaderButton(), kPatience));
    auto* form = shownOnTop<CommunityJionApplicationViewController>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->communityInfo());
    EXPECT_EQ(form->communityInfo()->communityId, kCommunity);
    EXPECT_TRUE(form->isApplyToJion());
    UITextView* reason = form->applyReasonTextView()->internalTextView();
    ASSERT_TRUE(uikittest::tapWhenTouchable(reason, kPatience));
    uikittest::typeInto(reason, u"我每周三都去打球"_s);
    EXPECT_EQ(form->applyReasonTextView()->text(), u"我每周三都去打球"_s) << "a tap in the box keeps its keyboard";
    // A tap beside the box closes the keyboard.
    uikittest::tapView(form->communityNameLabel());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !reason->isFirstResponder(); }, kPatience));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_apply_form.png"_s).isNull());
    ASSERT_TRUE(uikittest::tapWhenTouchable(form->commitButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return squareNavigation()->topViewController() == opener; }, kPatience))
        << "the form closed onto the community";
    EXPECT_EQ(count(requestPath), 1);
    UIViewController* hotCommunities = squareNavigation()->viewControllers().value(1);
    ASSERT_TRUE(dynamic_cast<HotAndRecommentCommunityViewController*>(hotCommunities));
    ASSERT_TRUE(goBack(hotCommunities));

    approveAsCreator();
    ASSERT_TRUE(goBack(squareNavigation()->viewControllers().value(0)));
    ASSERT_NO_FATAL_FAILURE(readTheApprovalNotice());

    // Tapped again: the joined home in its drawer container.
    opener = openCommunity(square);
    ASSERT_TRUE(opener);
    auto* container = dynamic_cast<DrawerContainerViewController*>(opener->embeddedHome());
    ASSERT_NE(container, nullptr) << "a member meets the joined home";
    auto* home = dynamic_cast<CommunityInfoAfterJionViewController*>(container->centerViewController());
    ASSERT_NE(home, nullptr);
    table = home->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return table->numberOfSections() == 3 && table->numberOfRowsInSection(2) == 10 && home->communityInfo(); }, kPatience));
    EXPECT_EQ(home->communityInfo()->role, 1);
    EXPECT_EQ(pageOnce(table, 2), 20);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    EXPECT_EQ(pageOnce(table, 2), 25);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    QSet<quint64> ids;
    for (const auto& entry : home->scopePostArray()->getAllObjects())
        ids.insert(entry->postInfo->postId);
    EXPECT_EQ(ids.size(), 25) << "no post twice across the pages";
    EXPECT_TRUE(ids.contains(hotIds)) << "the hot posts are the community's own";

    // The chat row opens the community's group chat, installed as he read the approval.
    const quint64 groupId = home->communityInfo()->imGroupId;
    ASSERT_NE(groupId, 0u);
    const NSIndexPath chatRow = NSIndexPath::indexPathForRow(0, 1);
    table->scrollToRowAtIndexPath(chatRow, UITableViewScrollPosition::None, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(uikittest::tapWhenTouchable(table->cellForRowAtIndexPath(chatRow), kPatience));
    auto* chat = shownOnTop<MessageViewController>();
    ASSERT_NE(chat, nullptr) << "the group chat is pushed over the community";
    const GroupInfoPtr group = GroupInterface::singleton()->getGroupInfoByStrGid(QString::number(groupId));
    ASSERT_NE(group, nullptr) << "the community's group is stored";
    EXPECT_TRUE(doorwalk::shownText(chat, group->strName, true)) << "the chat's title names the community's group";
    ASSERT_TRUE(goBack(opener));

    // Leaving from the side menu: the square and the chats are told, the group goes from the
    // store, the community's page pops.
    QList<quint64> quits;
    std::mutex eventsMutex;
    QStringList quitGroupEvents; // guarded by eventsMutex: posted on a global queue
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const auto quitToken = center.addObserver(LifeSquareContract::kQuitCommunity, [&](const platform::Notification& note) {
        quits << std::any_cast<quint64>(note.object);
    });
    const auto eventToken = center.addObserver(u"2602"_s, [&](const platform::Notification& note) {
        const UiNotification* event = UiNotification::from(note);
        std::lock_guard lock(eventsMutex);
        quitGroupEvents << (event ? event->exData().toString() : u"?"_s);
    });
    auto* menu = openMenu<CommunityRightSideViewController>(container);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->numberOfRowsInSection(menu->contentTableView(), 1), 2);
    ASSERT_TRUE(leaveFromMenu(menu));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !quits.isEmpty() && squareNavigation()->topViewController() != opener; },
                                       kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard lock(eventsMutex);
        return !quitGroupEvents.isEmpty();
    }, kPatience)) << "the chats are told";
    // The store keeps the row of a group it no longer holds, marked removed.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const GroupInfoPtr stored = GroupInterface::singleton()->getGroupInfoByStrGid(QString::number(groupId));
        return !stored || stored->dwType == GroupInfo::kRemovedCategory;
    }, kPatience)) << "the group leaves the store";
    EXPECT_EQ(count(quitPath), 1);
    EXPECT_EQ(quits, QList<quint64>{kCommunity});
    {
        std::lock_guard lock(eventsMutex);
        EXPECT_EQ(quitGroupEvents, QStringList{QString::number(groupId)});
    }

    // The backend sees him outside again: the home page's row gives the non-member home.
    opener = openCommunity(square);
    ASSERT_TRUE(opener);
    EXPECT_NE(dynamic_cast<CommunityHomeViewController*>(opener->embeddedHome()), nullptr);
}

TEST_F(CommunityTeamEndToEndTest, AStudentFollowsATeamFromItsFooterAndUnfollowsItFromTheDrawer)
{
    const QString followPath = kForum + u"team_follow"_s;
    LifeSquareViewController* square = openSquare();
    ASSERT_TRUE(square);
    auto* container = openTeam(square);
    ASSERT_NE(container, nullptr);
    auto* home = dynamic_cast<TeamHomeWithAttentionViewController*>(container->centerViewController());
    ASSERT_NE(home, nullptr);
    UITableView* table = home->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 2 && table->numberOfRowsInSection(1) == 10; },
                                       kPatience));
    ASSERT_TRUE(home->teamInfo());
    EXPECT_EQ(home->teamInfo()->teamId, kTeam);
    ASSERT_EQ(home->teamInfo()->role, 0);
    EXPECT_EQ(home->heightForFooterInSection(table, 0), 50);

    // The footer's follow button, tapped as drawn on screen.
    auto* header = dynamic_cast<CommunityInfoCellHandler*>(home->cellHandler());
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(tapShown(platform::localizedString(u"TeamHomeWithAttentionViewController_Attention_the_team"_s), table))
        << "the follow footer";
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->teamInfo()->role == 1 && !header->isFollowing(); }, kPatience));
    EXPECT_EQ(count(followPath), 1);
    EXPECT_EQ(home->heightForFooterInSection(table, 0), 0);

    auto* menu = openMenu<TeamRightSideViewController>(container);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->numberOfRowsInSection(menu->contentTableView(), 1), 2) << "the drawer offers unfollowing";
    QList<quint64> quits;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kQuitTeam, [&](const platform::Notification& note) { quits << std::any_cast<quint64>(note.object); });
    ASSERT_TRUE(leaveFromMenu(menu));
    ASSERT_TRUE(testsupport::waitUntil([&] { return squareNavigation()->topViewController() != container; }, kPatience));
    EXPECT_EQ(count(followPath), 2);
    EXPECT_EQ(quits, QList<quint64>{kTeam});

    // Tapped again, the team offers following once more.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(square->view()); }, kPatience));
    container = openTeam(square);
    ASSERT_NE(container, nullptr);
    home = dynamic_cast<TeamHomeWithAttentionViewController*>(container->centerViewController());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->teamInfo() != nullptr; }, kPatience));
    EXPECT_EQ(home->teamInfo()->role, 0);
}

} // namespace community_team_end_to_end_test
