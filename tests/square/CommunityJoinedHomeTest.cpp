// The home of a joined community inside its drawer container, at the stand-in backend: the
// sections as the detail and the posts arrive, the drawer's rows by the user's role, the
// notifications, the paging and the floating button, and leaving the community.
#include "CommunityScreenEnvironment.h"

#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityRightSideViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/core/LifeSquareContract.h"
#include "square/view/CommunityAndTeamLabelGotoCell.h"
#include "square/view/CommunityAndTeamMemberInfoCell.h"
#include "square/view/CommunityPostCell.h"
#include "square/view/PostListBottomSubCell.h"
#include "square/view/CommunityInfoTableViewCell.h"
#include "square/view/HotEmptyCell.h"

#include "group/core/GroupInfo.h"
#include "group/core/GroupInterface.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"
#include "testsupport/FakeServices.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <any>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

constexpr quint64 kJoined = 101;
constexpr quint64 kJoinedGroup = 5001;
const QString kJoinedDetailPath = u"/life/api/communities/101"_s;
const QString kJoinedPostsPath = u"/mg/api/aid/posts_list/region_type/16/region_id/101/post_type/2/replys/2/size/10"_s;

// Records the group chats the IM module is asked for.
class RecordingChats : public ChatScreenFactory {
public:
    UIViewController* createGroupChatController(const QString& groupId) override
    {
        groups << groupId;
        return new UIViewController();
    }
    QStringList groups;
};

class CommunityJoinedHomeTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        GroupInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(chats);
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        CommunityScreenEnvironment::TearDown();
    }

    // The container as the square makes it, pushed over a first screen.
    DrawerContainerViewController* showHome(quint64 id = kJoined, const QString& name = u"数学圈"_s)
    {
        container = dynamic_cast<DrawerContainerViewController*>(square->createSideViewControllerWithCommunityID(id, name));
        EXPECT_NE(container, nullptr);
        showPushed(container);
        return container;
    }
    CommunityInfoAfterJionViewController* home() const
    {
        return dynamic_cast<CommunityInfoAfterJionViewController*>(container->centerViewController());
    }
    CommunityRightSideViewController* side() const
    {
        return dynamic_cast<CommunityRightSideViewController*>(container->rightDrawerViewController());
    }
    void awaitSections(int sections)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return home()->contentTableView()->numberOfSections() == sections; },
                                           testsupport::kBackendPatience));
        QCoreApplication::processEvents();
    }
    template<typename Cell>
    static Cell* cellAt(UITableView* table, int row, int section)
    {
        table->layoutIfNeeded();
        return dynamic_cast<Cell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    static void post(const QString& name, std::any object)
    {
        platform::NotificationCenter::defaultCenter().post(name, std::move(object));
    }
    static qint64 loadMoreFlag(UITableView* table)
    {
        auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(table)->containView());
        return footer ? footer->loadMoreFlag() : -1;
    }

    std::shared_ptr<RecordingChats> chats = std::make_shared<RecordingChats>();
    DrawerContainerViewController* container = nullptr; // owned by the navigation controller
};

TEST_F(CommunityJoinedHomeTest, SectionsFollowTheDetailAndThePosts)
{
    struct Case {
        const char* what;
        bool online;
        int detailStatus;
        int postsStatus;
        int sections;
    };
    const QJsonObject refused{{u"error_code"_s, u"1"_s}, {u"err_msg"_s, u"坏"_s}};
    for (const Case& c : {Case{"offline", false, 200, 200, 0}, Case{"both refused", true, 500, 500, 0},
                          Case{"posts refused", true, 200, 500, 2}, Case{"detail refused", true, 500, 200, 3},
                          Case{"both loaded", true, 200, 200, 3}}) {
        SCOPED_TRACE(c.what);
        m_services.reachability->setStatus(c.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        if (c.online) {
            script(kJoinedDetailPath, c.detailStatus, c.detailStatus == 200 ? communityDetailReply(kJoined, 1) : refused);
            script(kJoinedPostsPath, c.postsStatus, c.postsStatus == 200 ? communityListPage(0, 0) : refused);
        }
        const int detailAsked = count(kJoinedDetailPath);
        const int postsAsked = count(kJoinedPostsPath);
        showHome();
        if (c.online) {
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return count(kJoinedDetailPath) > detailAsked && count(kJoinedPostsPath) > postsAsked; },
                testsupport::kBackendPatience));
        }
        awaitSections(c.sections);
        settle();
        QCoreApplication::processEvents();
        EXPECT_EQ(home()->numberOfSectionsInTableView(home()->contentTableView()), c.sections);
        EXPECT_EQ(count(kJoinedDetailPath), detailAsked + (c.online ? 1 : 0));
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityJoinedHomeTest, TheRowsShowTheCardTheChatAndTheInvitationToWrite)
{
    script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1, kJoinedGroup));
    script(kJoinedPostsPath, 200, communityListPage(0, 0));
    showHome();
    awaitSections(3);
    UITableView* table = home()->contentTableView();
    auto* card = cellAt<CommunityInfoTableViewCell>(table, 0, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->communityNameLabel()->text(), u"数学圈"_s);
    auto* chat = cellAt<CommunityAndTeamLabelGotoCell>(table, 0, 1);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->nameLabel()->text(), text(u"Community_Chat"_s));
    auto* empty = cellAt<HotEmptyCell>(table, 0, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->createButton()->titleForState(UIControlStateFlag::Normal), u"发表第一篇帖子"_s);

    // The bar's side-panel and write-a-post buttons show, and its picture checks that each
    // stands out from the bar behind it.
    ZqCommonNavigationHeader* header = home()->navigationHeader();
    ASSERT_TRUE(header->rightButton() && header->buttonBesideRight());
    EXPECT_TRUE(header->rightButton()->isVisible());
    EXPECT_TRUE(header->buttonBesideRight()->isVisible());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"square_joined_home.png"_s).isNull());

    empty->onClickCreateButton();
    home()->onclickButtonBesideRightButton();
    EXPECT_EQ(square->calls, (QStringList{u"editor 101 1"_s, u"editor 101 1"_s}));

    home()->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
    EXPECT_EQ(chats->groups, QStringList{u"5001"_s});
}

TEST_F(CommunityJoinedHomeTest, TheDrawerOffersLeavingToMembersAndManagersOnly)
{
    struct Case {
        qint64 role;
        QString roleKey;
        int rows;
    };
    for (const Case& c : {Case{0, u"CommunityRoleType_NoMember"_s, 1}, Case{1, u"CommunityRoleType_NormalMember"_s, 2},
                          Case{2, u"CommunityRoleType_Creater"_s, 1}, Case{3, u"CommunityRoleType_Manager"_s, 2}}) {
        SCOPED_TRACE(c.role);
        script(kJoinedDetailPath, 200, communityDetailReply(kJoined, c.role));
        script(kJoinedPostsPath, 200, communityListPage(0, 0));
        showHome();
        awaitSections(3);
        container->openRightDrawer(false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(side()->isViewLoaded());
        UITableView* table = side()->contentTableView();
        EXPECT_EQ(side()->roleName(), text(c.roleKey));
        ASSERT_EQ(side()->numberOfRowsInSection(table, 1), c.rows);
        EXPECT_EQ(side()->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1)), 42);
        EXPECT_EQ(side()->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 189);
        auto* card = cellAt<CommunityAndTeamMemberInfoCell>(table, 0, 0);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->userRoleLabel()->text(), text(c.roleKey));
        auto* first = cellAt<UITableViewCell>(table, 0, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->textLabel()->text(), text(u"Community_Info"_s));
        if (c.rows == 2) {
            auto* leave = cellAt<UITableViewCell>(table, 1, 1);
            ASSERT_NE(leave, nullptr);
            EXPECT_EQ(leave->textLabel()->text(), text(u"Quit_Community"_s));
            EXPECT_EQ(leave->textLabel()->textColor(), ScopeSideMenuViewController::kLeaveRowColor);
        }
        if (c.role == 1 || c.role == 2) {
            const QImage shot = uikittest::saveGalleryImage(c.role == 1 ? u"square_joined_home_drawer_member.png"_s
                                                                        : u"square_joined_home_drawer_creator.png"_s);
            EXPECT_FALSE(shot.isNull());
        }
        // The information page is not built yet: the square is asked, nothing is pushed.
        square->calls.clear();
        side()->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
        EXPECT_EQ(square->calls, QStringList{u"info 101"_s});
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityJoinedHomeTest, ADrawerOpenedBeforeTheHomeLoadedShowsRoleZero)
{
    script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1), 1, 1500);
    script(kJoinedPostsPath, 200, communityListPage(0, 0), 1, 1500);
    showHome();
    container->openRightDrawer(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(side()->roleName(), text(u"CommunityRoleType_NoMember"_s));
    EXPECT_EQ(side()->numberOfRowsInSection(side()->contentTableView(), 1), 1);
    // Opened again once the home has its record, it shows the member.
    awaitSections(3);
    container->closeDrawer(false);
    container->openRightDrawer(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(side()->roleName(), text(u"CommunityRoleType_NormalMember"_s));
    EXPECT_EQ(side()->numberOfRowsInSection(side()->contentTableView(), 1), 2);
}

TEST_F(CommunityJoinedHomeTest, CancellingTheConfirmationChangesNothing)
{
    script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1));
    script(kJoinedPostsPath, 200, communityListPage(0, 0));
    showHome(kJoined, u"起名时的名字"_s);
    awaitSections(3);
    container->openRightDrawer(false);
    QCoreApplication::processEvents();
    const QString quitPath = u"/life/api/users/%1/communities/101"_s.arg(testsupport::kSeedTeacherUid);
    int quits = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kQuitCommunity, [&](const platform::Notification&) { ++quits; });

    side()->didSelectRowAtIndexPath(side()->contentTableView(), NSIndexPath::indexPathForRow(1, 1));
    UIAlertView* alert = side()->leaveAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), u"   "_s);
    EXPECT_TRUE(alert->message().contains(u"起名时的名字"_s)) << "the name given at creation, not the record's";
    // The confirmation's buttons: confirm (index 0), then cancel (1).
    side()->clickedButtonAtIndex(alert, 1);
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(count(quitPath), 0);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(navigation->topViewController(), container);
    EXPECT_TRUE(container->isOpen());
}

TEST_F(CommunityJoinedHomeTest, PostAndCommunityNotesReloadOnlyWhatTheyConcern)
{
    script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1));
    script(kJoinedPostsPath, 200, communityListPage(3, 770001));
    showHome();
    // Before anything came there is no row to reload.
    post(LifeSquareContract::kCommunityAvatarChange,
         QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kJoined)}, {u"avatarString"_s, u"http://a/0.png"_s}});
    awaitSections(3);
    UITableView* table = home()->contentTableView();
    const auto posts = home()->scopePostArray();
    ASSERT_EQ(posts->count(), 3);
    struct Case {
        const char* what;
        quint64 id;
        int changedRow;
        bool redrawn;
    };
    const auto shownCount = [&](int row) {
        auto* card = cellAt<CommunityPostCell>(table, row, 2);
        return card ? card->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal) : u"none"_s;
    };
    for (const Case& c : {Case{"an unknown id", 999, 2, false}, Case{"the community", kJoined, 0, true}}) {
        SCOPED_TRACE(c.what);
        const QString shown = shownCount(c.changedRow);
        posts->objectAtIndex(c.changedRow)->postInfo->commentNum = 700 + c.changedRow;
        post(PostService::kReloadPostNotification, std::any(c.id));
        EXPECT_EQ(shownCount(c.changedRow), c.redrawn ? QString::number(700 + c.changedRow) : shown);
        posts->objectAtIndex(c.changedRow)->postInfo->commentNum = 0;
        table->reloadData();
    }
    posts->objectAtIndex(0)->postInfo->commentNum = 9;
    post(PostService::kDeletePostNotification, std::any(quint64(770001)));
    EXPECT_EQ(shownCount(0), u"9"_s);

    const auto detail = home()->communityInfo();
    const QVariant tags = QVariant::fromValue(QList<std::shared_ptr<TagInfo>>{std::make_shared<TagInfo>()});
    struct Change {
        QString name;
        QString key;
        QVariant value;
    };
    for (const Change& c : {Change{LifeSquareContract::kCommunityIntroChange, u"intro"_s, u"新简介"_s},
                            Change{LifeSquareContract::kCommunityAvatarChange, u"avatarString"_s, u"http://a/2.png"_s},
                            Change{LifeSquareContract::kCommunityTagsChange, u"tags"_s, tags}}) {
        SCOPED_TRACE(c.name.toStdString());
        post(c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kJoined + 1)}, {c.key, c.value}});
        EXPECT_NE(detail->intro, u"新简介"_s);
        EXPECT_NE(detail->avatar, u"http://a/2.png"_s);
        EXPECT_FALSE(detail->tags && detail->tags->size() == 1);
    }
    for (const Change& c : {Change{LifeSquareContract::kCommunityIntroChange, u"intro"_s, u"新简介"_s},
                            Change{LifeSquareContract::kCommunityAvatarChange, u"avatarString"_s, u"http://a/2.png"_s},
                            Change{LifeSquareContract::kCommunityTagsChange, u"tags"_s, tags}})
        post(c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kJoined)}, {c.key, c.value}});
    EXPECT_EQ(detail->avatar, u"http://a/2.png"_s);
    ASSERT_TRUE(detail->tags);
    EXPECT_EQ(detail->tags->size(), 1);
    EXPECT_EQ(cellAt<CommunityInfoTableViewCell>(table, 0, 0)->communityCharactorLabel()->text(), u"新简介"_s);
}

TEST_F(CommunityJoinedHomeTest, ThePostsPageUntilAShortPageAndARefreshRearmsIt)
{
    script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1), 2);
    script(kJoinedPostsPath, 200, communityListPage(10, 770001), 2);
    const qint64 oldest = 1'700'000'900'000 - 9;
    script(kForum + u"posts_list/region_type/16/region_id/101/post_type/2/replys/2/max_ts/%1/size/10"_s.arg(oldest), 200,
           communityListPage(0, 0));
    showHome();
    awaitSections(3);
    UITableView* table = home()->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return home()->numberOfRowsInSection(table, 2) == 10; },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(home()->scopePostArray(), cache().communityPostArrayForId(kJoined));

    zq_beginLoadMore(table);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_loadMoreControl(table)->isRefreshing(); }, testsupport::kBackendPatience));
    EXPECT_EQ(home()->numberOfRowsInSection(table, 2), 10);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    const auto before = home()->communityInfo();
    home()->onclickSupensionButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(kJoinedDetailPath) == 2 && count(kJoinedPostsPath) == 2; },
                                       testsupport::kBackendPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(table)->isRefreshing(); }, testsupport::kBackendPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return home()->communityInfo() != before; }, testsupport::kBackendPatience));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
}

TEST_F(CommunityJoinedHomeTest, TheFloatingButtonHidesWhileACommentPanelShowsAndTheMenuOpensTheDrawer)
{
    showHome();
    ASSERT_NE(home()->supsensionButton(), nullptr);
    EXPECT_FALSE(home()->supsensionButton()->isHidden());
    home()->showFirstCommentInputViewWithPostId(770001);
    EXPECT_TRUE(home()->supsensionButton()->isHidden());
    home()->hideFirstCommentInputView();
    EXPECT_FALSE(home()->supsensionButton()->isHidden());

    home()->rightHeaderButtonClick(nullptr);
    EXPECT_FALSE(container->isClosed());
    EXPECT_FALSE(home()->view()->isUserInteractionEnabled()) << "the page takes no touches while the drawer is open";
    container->closeDrawer(false);
    EXPECT_TRUE(home()->view()->isUserInteractionEnabled());
}

TEST_F(CommunityJoinedHomeTest, LeavingTellsTheSquareAndTheChatsDropsTheGroupAndPops)
{
    struct Case {
        const char* what;
        int status;
        bool left;
    };
    const QString quitPath = u"/life/api/users/%1/communities/101"_s.arg(testsupport::kSeedTeacherUid);
    for (const Case& c : {Case{"refused", 500, false}, Case{"accepted", 200, true}}) {
        SCOPED_TRACE(c.what);
        auto group = std::make_shared<GroupInfo>();
        group->setStrGid(u"5001"_s);
        GroupInterface::singleton()->saveGroupInfo(group);
        script(kJoinedDetailPath, 200, communityDetailReply(kJoined, 1, kJoinedGroup));
        script(kJoinedPostsPath, 200, communityListPage(0, 0));
        script(quitPath, c.status, c.status == 200 ? QJsonObject{} : QJsonObject{{u"error_code"_s, u"1"_s}, {u"err_msg"_s, u"不行"_s}});
        showHome();
        awaitSections(3);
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
        const int asked = count(quitPath);

        container->openRightDrawer(false);
        QCoreApplication::processEvents();
        side()->didSelectRowAtIndexPath(side()->contentTableView(), NSIndexPath::indexPathForRow(1, 1));
        ASSERT_NE(side()->leaveAlert(), nullptr);
        side()->clickedButtonAtIndex(side()->leaveAlert(), 0);
        ASSERT_TRUE(testsupport::waitUntil([&] { return count(quitPath) > asked; }, testsupport::kBackendPatience));
        if (c.left) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != container; },
                                               testsupport::kBackendPatience));
        }
        settle();
        QCoreApplication::processEvents();
        EXPECT_EQ(quits, c.left ? QList<quint64>{kJoined} : QList<quint64>{});
        {
            std::lock_guard lock(eventsMutex);
            EXPECT_EQ(quitGroupEvents, c.left ? QStringList{u"5001"_s} : QStringList{});
        }
        EXPECT_EQ(GroupInterface::singleton()->getGroupInfoByStrGid(u"5001"_s) == nullptr, c.left);
        EXPECT_EQ(navigation->topViewController() == container, !c.left);
        window->setRootViewController(nullptr);
    }
}

} // namespace
