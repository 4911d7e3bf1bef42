#pragma once

#include "PostServiceEnvironment.h"

#include "square/LifeSquareInterface.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QStringList>

// The square's interface with the screens that open other screens' homes and create forms
// recorded (each answers a plain screen); the browse and list screens themselves are built.
class BrowseRecordingSquare : public LifeSquareInterface {
public:
    UIViewController* createSideViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(QStringLiteral("community side %1 %2").arg(id).arg(name));
    }
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 id, const QString& name) override
    {
        return record(QStringLiteral("team side %1 %2").arg(id).arg(name));
    }
    UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name) override
    {
        return record(QStringLiteral("community jump %1 %2").arg(id).arg(name));
    }
    UIViewController* CreateCommunityHomeViewControllerWithCommunityID(quint64 id, const QString& name, bool invited) override
    {
        return record(QStringLiteral("community home %1 %2 %3").arg(id).arg(name).arg(int(invited)));
    }
    UIViewController* setCreateCommunityViewController() override { return record(QStringLiteral("create community")); }
    UIViewController* setCreateTeamViewController() override { return record(QStringLiteral("create team")); }
    UIViewController* createPostDetailViewControllerWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                                                 const QList<std::shared_ptr<CommentWithRecentReply>>&,
                                                                 bool toComments) override
    {
        return record(QStringLiteral("post %1 %2").arg(post ? post->postId : 0).arg(int(toComments)));
    }
    // Opened for real unless told to record them.
    UIViewController* createHotTeamViewController() override
    {
        return recordBrowse ? record(QStringLiteral("hot teams")) : LifeSquareInterface::createHotTeamViewController();
    }
    UIViewController* createHotCommunityViewController() override
    {
        return recordBrowse ? record(QStringLiteral("hot communities")) : LifeSquareInterface::createHotCommunityViewController();
    }

    QStringList calls;
    bool recordBrowse = true;

private:
    UIViewController* record(const QString& call)
    {
        calls << call;
        return new UIViewController();
    }
};

// The stand-in backend with a key window and the recording square, for the square's list and
// browse screens: a screen is pushed over a first one.
class BrowseScreenEnvironment : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square = square] { return square; });
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        PostServiceEnvironment::TearDown();
    }

    // The forum session becomes 张磊's.
    void becomeStudent()
    {
        m_forum->stopForumSDK();
        ASSERT_FALSE(signInStudent().isEmpty());
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
    }
    void showPushed(UIViewController* screen)
    {
        navigation = new UINavigationController(new UIViewController());
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }
    static bool refreshing(UITableView* table)
    {
        ZqRefreshControl* control = zq_refreshControl(table);
        return control && control->isRefreshing();
    }
    static bool loadingMore(UITableView* table)
    {
        ZqRefreshControl* control = zq_loadMoreControl(table);
        return control && control->isRefreshing();
    }
    static void awaitRefresh(UITableView* table)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return !refreshing(table); }, testsupport::kBackendPatience));
        QCoreApplication::processEvents();
    }
    static void pullUp(UITableView* table)
    {
        zq_beginLoadMore(table);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !loadingMore(table); }, testsupport::kBackendPatience));
        QCoreApplication::processEvents();
    }
    static qint64 loadMoreFlag(UITableView* table)
    {
        ZqRefreshControl* control = zq_loadMoreControl(table);
        auto* footer = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr;
        return footer ? footer->loadMoreFlag() : -1;
    }
    static UITableViewCell* cellAt(UITableView* table, int row, int section = 0)
    {
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
    }

    testsupport::FakeServices m_services;
    std::shared_ptr<BrowseRecordingSquare> square = std::make_shared<BrowseRecordingSquare>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
