// The team home inside its drawer container, at the stand-in backend as 张磊 (who follows,
// manages or created some of the seeded teams): the sections as the loads arrive, the follow
// footer, the drawer's rows by the user's role, following and unfollowing.
#include "CommunityScreenEnvironment.h"

#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/controller/TeamRightSideViewController.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAndTeamMemberInfoCell.h"
#include "square/view/CommunityInfoTableViewCell.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"
#include "testsupport/FakeServices.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

// 张磊's seeded roles.
constexpr quint64 kNotFollowedTeam = 1;
constexpr quint64 kFollowedTeam = 2;
constexpr quint64 kManagedTeam = 17;
constexpr quint64 kCreatedTeam = 19;

QString teamPostsPath(quint64 teamId)
{
    return u"/mg/api/aid/posts_list/region_type/8/region_id/%1/post_type/2/replys/2/size/10"_s.arg(teamId);
}

class TeamHomeTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        // The forum session is 张磊's from here on.
        m_forum->stopForumSDK();
        ASSERT_FALSE(signInStudent().isEmpty());
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
    }

    DrawerContainerViewController* showTeam(quint64 teamId, const QString& name = u"小组"_s)
    {
        container = dynamic_cast<DrawerContainerViewController*>(square->CreateTeamSideMenuViewControllerTeamID(teamId, name));
        EXPECT_NE(container, nullptr);
        showPushed(container);
        return container;
    }
    TeamHomeWithAttentionViewController* home() const
    {
        return dynamic_cast<TeamHomeWithAttentionViewController*>(container->centerViewController());
    }
    TeamRightSideViewController* side() const
    {
        return dynamic_cast<TeamRightSideViewController*>(container->rightDrawerViewController());
    }
    void awaitSections(int sections)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return home()->contentTableView()->numberOfSections() == sections; },
                                           testsupport::kBackendPatience));
        QCoreApplication::processEvents();
    }
    void openDrawer()
    {
        container->closeDrawer(false);
        container->openRightDrawer(false);
        QCoreApplication::processEvents();
    }
    // The team's role for 张磊 as the backend holds it now.
    qint64 roleAtBackend(quint64 teamId)
    {
        auto service = ZqBaseService::create<GroupService>();
        qint64 role = -1;
        bool done = false;
        service->getTeamWithId(
            teamId, [&](const std::shared_ptr<TeamDetailInfo>& team) { role = team ? team->role : -1; done = true; },
            [&](const QString&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return role;
    }

    DrawerContainerViewController* container = nullptr; // owned by the navigation controller
};

TEST_F(TeamHomeTest, SectionsFollowTheDetailThenThePosts)
{
    struct Case {
        const char* what;
        bool online;
        int detailStatus;
        int postsStatus;
        int sections;
        bool postsAsked;
    };
    const QJsonObject refused{{u"error_code"_s, u"1"_s}, {u"err_msg"_s, u"坏"_s}};
    for (const Case& c : {Case{"offline", false, 200, 200, 0, false}, Case{"detail refused", true, 500, 200, 0, false},
                          Case{"posts refused", true, 200, 500, 1, true}, Case{"both loaded", true, 200, 200, 2, true}}) {
        SCOPED_TRACE(c.what);
        m_services.reachability->setStatus(c.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        if (c.online && c.detailStatus != 200)
            script(u"/mg/api/aid/team_info"_s, c.detailStatus, refused);
        if (c.online && c.postsStatus != 200)
            script(teamPostsPath(kFollowedTeam), c.postsStatus, refused);
        const int postsAsked = count(teamPostsPath(kFollowedTeam));
        showTeam(kFollowedTeam);
        if (!c.online) {
            EXPECT_EQ(home()->activityView(), nullptr) << "offline the first load's spinner goes at once";
        }
        if (c.sections == 0 && c.online) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return home()->activityView() == nullptr; }, testsupport::kBackendPatience));
        }
        awaitSections(c.sections);
        settle();
        EXPECT_EQ(home()->activityView(), nullptr);
        EXPECT_EQ(home()->numberOfSectionsInTableView(home()->contentTableView()), c.sections);
        EXPECT_EQ(count(teamPostsPath(kFollowedTeam)) > postsAsked, c.postsAsked);
        window->setRootViewController(nullptr);
    }
}

TEST_F(TeamHomeTest, TheDrawerOffersUnfollowingToFollowersAndManagersOnly)
{
    struct Case {
        quint64 team;
        qint64 role;
        QString roleKey;
        int rows;
    };
    for (const Case& c : {Case{kNotFollowedTeam, 0, u"TeamRoleType_NoFollow"_s, 1}, Case{kFollowedTeam, 1, u"TeamRoleType_Followed"_s, 2},
                          Case{kManagedTeam, 2, u"TeamRoleType_Manager"_s, 2}, Case{kCreatedTeam, 3, u"TeamRoleType_Creater"_s, 1}}) {
        SCOPED_TRACE(c.team);
        showTeam(c.team);
        awaitSections(2);
        ASSERT_EQ(home()->teamInfo()->role, c.role);
        UITableView* table = home()->contentTableView();
        EXPECT_EQ(home()->heightForFooterInSection(table, 0), c.role == 0 ? 50 : 0);
        EXPECT_EQ(home()->heightForFooterInSection(table, 1), 0);
        if (c.role == 0) {
            EXPECT_FALSE(uikittest::saveGalleryImage(u"square_team_home_follow.png"_s).isNull());
        }
        openDrawer();
        UITableView* menu = side()->contentTableView();
        EXPECT_EQ(side()->roleName(), text(c.roleKey));
        ASSERT_EQ(side()->numberOfRowsInSection(menu, 1), c.rows);
        menu->layoutIfNeeded();
        auto* first = menu->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->textLabel()->text(), text(u"Team_Info"_s));
        if (c.rows == 2) {
            auto* leave = menu->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1));
            ASSERT_NE(leave, nullptr);
            EXPECT_EQ(leave->textLabel()->text(), text(u"YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus"_s));
            EXPECT_EQ(leave->textLabel()->textColor(), ScopeSideMenuViewController::kLeaveRowColor);
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(TeamHomeTest, FollowingFromTheFooterThenUnfollowingFromTheDrawer)
{
    ASSERT_EQ(roleAtBackend(kNotFollowedTeam), 0);
    showTeam(kNotFollowedTeam, u"给的名字"_s);
    awaitSections(2);
    UITableView* table = home()->contentTableView();
    ASSERT_EQ(home()->heightForFooterInSection(table, 0), 50);
    table->layoutIfNeeded();
    auto* header = dynamic_cast<CommunityInfoCellHandler*>(home()->cellHandler());
    ASSERT_NE(header, nullptr);
    header->onclickattentionButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !header->isFollowing(); }, testsupport::kBackendPatience));
    EXPECT_EQ(home()->teamInfo()->role, 1);
    EXPECT_EQ(home()->heightForFooterInSection(table, 0), 0) << "the footer goes after a follow";
    EXPECT_EQ(roleAtBackend(kNotFollowedTeam), 1);

    // The drawer sees the home's record: it now offers unfollowing. A cancel changes nothing.
    openDrawer();
    EXPECT_EQ(side()->roleName(), text(u"TeamRoleType_Followed"_s));
    ASSERT_EQ(side()->numberOfRowsInSection(side()->contentTableView(), 1), 2);
    QList<quint64> quits;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kQuitTeam, [&](const platform::Notification& note) { quits << std::any_cast<quint64>(note.object); });
    // The confirmation's buttons: confirm (index 0), then cancel (1).
    side()->didSelectRowAtIndexPath(side()->contentTableView(), NSIndexPath::indexPathForRow(1, 1));
    ASSERT_NE(side()->leaveAlert(), nullptr);
    EXPECT_TRUE(side()->leaveAlert()->message().contains(u"给的名字"_s));
    side()->clickedButtonAtIndex(side()->leaveAlert(), 1);
    settle();
    EXPECT_TRUE(quits.isEmpty());
    EXPECT_EQ(navigation->topViewController(), container);

    side()->clickedButtonAtIndex(side()->leaveAlert(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != container; }, testsupport::kBackendPatience));
    EXPECT_EQ(quits, QList<quint64>{kNotFollowedTeam});
    EXPECT_EQ(roleAtBackend(kNotFollowedTeam), 0);
}

TEST_F(TeamHomeTest, TheFirstLoadEmptiesTheTeamsCachedPostsAndChangesOfAnotherTeamAreIgnored)
{
    auto stale = std::make_shared<PostWithComment>();
    stale->postInfo = std::make_shared<PostInfo>();
    stale->postInfo->postId = 1;
    cache().teamPostArrayForId(kFollowedTeam)->addObject(stale);
    showTeam(kFollowedTeam);
    awaitSections(2);
    for (const auto& entry : home()->scopePostArray()->getAllObjects())
        EXPECT_NE(entry->postInfo->postId, 1u);
    EXPECT_EQ(home()->scopePostArray(), cache().teamPostArrayForId(kFollowedTeam));

    const auto team = home()->teamInfo();
    struct Change {
        QString name;
        QString key;
        QString value;
    };
    for (const Change& c : {Change{LifeSquareContract::kTeamAvatarChange, u"avatarString"_s, u"http://a/2.png"_s},
                            Change{LifeSquareContract::kTeamIntroChange, u"intro"_s, u"新简介"_s}}) {
        platform::NotificationCenter::defaultCenter().post(
            c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kFollowedTeam + 1)}, {c.key, c.value}});
        EXPECT_NE(c.key == u"intro"_s ? team->intro : team->avatar, c.value) << "another team's change";
        platform::NotificationCenter::defaultCenter().post(
            c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kFollowedTeam)}, {c.key, c.value}});
    }
    EXPECT_EQ(team->avatar, u"http://a/2.png"_s);
    EXPECT_EQ(team->intro, u"新简介"_s);
    UITableView* table = home()->contentTableView();
    table->layoutIfNeeded();
    auto* card = dynamic_cast<CommunityInfoTableViewCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->communityCharactorLabel()->text(), u"新简介"_s);
}

} // namespace
