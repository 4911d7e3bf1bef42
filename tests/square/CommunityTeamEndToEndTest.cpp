// A student meets a community and a team end to end, the app's screens at the stand-in backend:
// 张磊 opens the seeded community 篮球圈 (101, 25 posts, he is not in it) as a non-member, sees
// its hot posts and its whole list, and applies; its creator approves from the test; reopened,
// the community shows the joined home, pages its posts, opens its chat and is left. Then he
// follows the team 篮球社 from its footer and unfollows it from the drawer.
#include "CommunityScreenEnvironment.h"

#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/CommunityRightSideViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"
#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/controller/TeamRightSideViewController.h"
#include "square/controller/handler/CommunityHomeCellHandler.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"

#include "group/core/GroupInfo.h"
#include "group/core/GroupInterface.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/GrowingTextView.h"

#include "foundation/event/UiNotification.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"

#include "uikittest/UIKitTestSupport.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <any>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

constexpr quint64 kEndToEndCommunity = 101; // 篮球圈: 25 posts; its creator is the seeded teacher
constexpr quint64 kEndToEndTeam = 1;        // 篮球社: 张磊 does not follow it
const QString kEndToEndCommunityName = u"篮球圈"_s;

class EndToEndChats : public ChatScreenFactory {
public:
    UIViewController* createGroupChatController(const QString& groupId) override
    {
        groups << groupId;
        return new UIViewController();
    }
    QStringList groups;
};

class CommunityTeamEndToEndTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        GroupInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(chats);
        // From here on the app is 张磊's, with his own forum session.
        m_forum->stopForumSDK();
        m_studentSid = signInStudent();
        ASSERT_FALSE(m_studentSid.isEmpty());
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        CommunityScreenEnvironment::TearDown();
    }

    JumpToCommunityHomeViewController* openCommunity()
    {
        auto* opener = dynamic_cast<JumpToCommunityHomeViewController*>(
            square->CreateJumpToCommunityHomeViewControllerWithCommunityID(kEndToEndCommunity, kEndToEndCommunityName));
        EXPECT_NE(opener, nullptr);
        showPushed(opener);
        EXPECT_TRUE(testsupport::waitUntil([&] { return opener->embeddedHome() != nullptr; }, testsupport::kBackendPatience));
        return opener;
    }
    // The community's creator decides 张磊's request, as he would from his own client.
    void approveAsCreator()
    {
        CurUserInfo::instance().setQwUid(testsupport::kSeedTeacherUid);
        CurUserInfo::instance().setStrSid(m_sid);
        auto service = ZqBaseService::create<GroupService>();
        bool done = false;
        std::optional<QString> failure;
        service->approvalJoinCommunityWithId(
            kEndToEndCommunity, kStudentUid, true, QString(), [&] { done = true; },
            [&](const platform::Error& error) { failure = error.localizedDescription(); done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
        CurUserInfo::instance().setQwUid(kStudentUid);
        CurUserInfo::instance().setStrSid(m_studentSid);
    }
    static qint64 loadMoreFlag(UITableView* table)
    {
        auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView());
        return footer ? footer->loadMoreFlag() : -1;
    }
    // Pulls up once and waits for the page: the rows the table then has in `section`.
    static int pageOnce(UITableView* table, int section)
    {
        zq_beginLoadMore(table);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !zq_loadMoreControl(table)->isRefreshing(); },
                                           testsupport::kBackendPatience));
        QCoreApplication::processEvents();
        return table->numberOfRowsInSection(section);
    }
    static UIButton* firstButtonIn(UIView* view)
    {
        for (UIView* child : view->subviews())
            if (auto* button = dynamic_cast<UIButton*>(child))
                return button;
        return nullptr;
    }

    QString m_studentSid;
    std::shared_ptr<EndToEndChats> chats = std::make_shared<EndToEndChats>();
};

TEST_F(CommunityTeamEndToEndTest, AStudentAppliesIsApprovedPagesChatsAndLeavesTheCommunity)
{
    const QString requestPath = u"/life/api/users/%1/communities/101/request"_s.arg(kStudentUid);
    const QString quitPath = u"/life/api/users/%1/communities/101"_s.arg(kStudentUid);

    // Outside: the non-member home with five hot posts and the "more" footer.
    JumpToCommunityHomeViewController* opener = openCommunity();
    auto* outside = dynamic_cast<CommunityHomeViewController*>(opener->embeddedHome());
    ASSERT_NE(outside, nullptr) << "a non-member meets the non-member home";
    // The home covers the opener's header: the back key takes the home's own back button.
    ASSERT_NE(outside->backControl(), nullptr);
    EXPECT_EQ(opener->backControl(), outside->backControl());
    EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(opener->backControl()); }, testsupport::kBackendPatience));
    UITableView* table = outside->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 2 && table->numberOfRowsInSection(1) == 5; },
                                       testsupport::kBackendPatience));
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
    std::unique_ptr<UIView> footer(outside->viewForFooterInSection(table, 1));
    ASSERT_NE(footer, nullptr);
    UIButton* more = firstButtonIn(footer.get());
    ASSERT_NE(more, nullptr);
    more->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* list = dynamic_cast<CommunityHomeMoreContentListViewController*>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->contentTableView()->numberOfRowsInSection(0) == 10; },
                                       testsupport::kBackendPatience));
    list->contentTableView()->layoutIfNeeded();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_post_list.png"_s).isNull());
    navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();

    // Applying: the bar asks the square for the form; the form sends the reason.
    auto* bar = dynamic_cast<CommunityHomeCellHandler*>(outside->cellHandler());
    ASSERT_NE(bar, nullptr);
    square->calls.clear();
    bar->applyToJionOnHeaderButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(square->calls, QStringList{u"apply 101 1"_s});
    auto* form = dynamic_cast<CommunityJionApplicationViewController*>(
        square->LifeSquareInterface::CreateApplyToJionCommunityViewControllerWithCommunityInfo(outside->communityDetailInfo(), true));
    ASSERT_NE(form, nullptr);
    navigation->pushViewController(form, false);
    QCoreApplication::processEvents();
    form->applyReasonTextView()->setText(u"我每周三都去打球"_s);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_apply_form.png"_s).isNull());
    form->commitButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != form; }, testsupport::kBackendPatience));
    EXPECT_EQ(count(requestPath), 1);
    window->setRootViewController(nullptr);

    approveAsCreator();

    // Reopened: the joined home in its drawer container.
    opener = openCommunity();
    auto* container = dynamic_cast<DrawerContainerViewController*>(opener->embeddedHome());
    ASSERT_NE(container, nullptr) << "a member meets the joined home";
    auto* home = dynamic_cast<CommunityInfoAfterJionViewController*>(container->centerViewController());
    ASSERT_NE(home, nullptr);
    table = home->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return table->numberOfSections() == 3 && table->numberOfRowsInSection(2) == 10 && home->communityInfo(); },
        testsupport::kBackendPatience));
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

    // The chat row opens the community's group chat.
    const quint64 groupId = home->communityInfo()->imGroupId;
    ASSERT_NE(groupId, 0u);
    home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
    EXPECT_EQ(chats->groups, QStringList{QString::number(groupId)});
    ASSERT_NE(navigation->topViewController(), opener) << "the group chat is pushed over the community";
    navigation->popViewControllerAnimated(false); // back from the chat, as he would
    QCoreApplication::processEvents();
    ASSERT_EQ(navigation->topViewController(), opener);

    // Leaving: the square and the chats are told, the group goes from the store, the page pops.
    auto group = std::make_shared<GroupInfo>();
    group->setStrGid(QString::number(groupId));
    GroupInterface::singleton()->saveGroupInfo(group);
    ASSERT_NE(GroupInterface::singleton()->getGroupInfoByStrGid(QString::number(groupId)), nullptr);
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
    container->openRightDrawer(false);
    QCoreApplication::processEvents();
    auto* side = dynamic_cast<CommunityRightSideViewController*>(container->rightDrawerViewController());
    ASSERT_NE(side, nullptr);
    ASSERT_EQ(side->numberOfRowsInSection(side->contentTableView(), 1), 2);
    side->didSelectRowAtIndexPath(side->contentTableView(), NSIndexPath::indexPathForRow(1, 1));
    ASSERT_NE(side->leaveAlert(), nullptr);
    side->clickedButtonAtIndex(side->leaveAlert(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !quits.isEmpty() && navigation->topViewController() != opener; },
                                       testsupport::kBackendPatience));
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(count(quitPath), 1);
    EXPECT_EQ(quits, QList<quint64>{kEndToEndCommunity});
    {
        std::lock_guard lock(eventsMutex);
        EXPECT_EQ(quitGroupEvents, QStringList{QString::number(groupId)});
    }
    EXPECT_EQ(GroupInterface::singleton()->getGroupInfoByStrGid(QString::number(groupId)), nullptr);

    // The backend sees him outside again: the opener gives the non-member home.
    opener = openCommunity();
    EXPECT_NE(dynamic_cast<CommunityHomeViewController*>(opener->embeddedHome()), nullptr);
}

TEST_F(CommunityTeamEndToEndTest, AStudentFollowsATeamFromItsFooterAndUnfollowsItFromTheDrawer)
{
    const QString followPath = kForum + u"team_follow"_s;
    auto* container = dynamic_cast<DrawerContainerViewController*>(square->CreateTeamSideMenuViewControllerTeamID(kEndToEndTeam, u"篮球社"_s));
    ASSERT_NE(container, nullptr);
    showPushed(container);
    auto* home = dynamic_cast<TeamHomeWithAttentionViewController*>(container->centerViewController());
    ASSERT_NE(home, nullptr);
    UITableView* table = home->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 2 && table->numberOfRowsInSection(1) == 10; },
                                       testsupport::kBackendPatience));
    ASSERT_EQ(home->teamInfo()->role, 0);
    EXPECT_EQ(home->heightForFooterInSection(table, 0), 50);

    // The footer is tapped as drawn on screen.
    table->layoutIfNeeded();
    auto* header = dynamic_cast<CommunityInfoCellHandler*>(home->cellHandler());
    ASSERT_NE(header, nullptr);
    header->onclickattentionButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->isFollowing(); }, testsupport::kBackendPatience));
    EXPECT_EQ(home->teamInfo()->role, 1);
    EXPECT_EQ(count(followPath), 1);
    EXPECT_EQ(home->heightForFooterInSection(table, 0), 0);

    container->openRightDrawer(false);
    QCoreApplication::processEvents();
    auto* side = dynamic_cast<TeamRightSideViewController*>(container->rightDrawerViewController());
    ASSERT_NE(side, nullptr);
    ASSERT_EQ(side->numberOfRowsInSection(side->contentTableView(), 1), 2) << "the drawer offers unfollowing";
    QList<quint64> quits;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kQuitTeam, [&](const platform::Notification& note) { quits << std::any_cast<quint64>(note.object); });
    side->didSelectRowAtIndexPath(side->contentTableView(), NSIndexPath::indexPathForRow(1, 1));
    ASSERT_NE(side->leaveAlert(), nullptr);
    side->clickedButtonAtIndex(side->leaveAlert(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != container; }, testsupport::kBackendPatience));
    EXPECT_EQ(count(followPath), 2);
    EXPECT_EQ(quits, QList<quint64>{kEndToEndTeam});

    // Opened again, the team offers following once more.
    container = dynamic_cast<DrawerContainerViewController*>(square->CreateTeamSideMenuViewControllerTeamID(kEndToEndTeam, u"篮球社"_s));
    showPushed(container);
    home = dynamic_cast<TeamHomeWithAttentionViewController*>(container->centerViewController());
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->teamInfo() != nullptr; }, testsupport::kBackendPatience));
    EXPECT_EQ(home->teamInfo()->role, 0);
}

} // namespace
