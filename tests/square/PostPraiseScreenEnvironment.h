#pragma once

#include "PostServiceEnvironment.h"

#include "square/controller/PostPraiseListViewController.h"
#include "square/core/LifeSquareContract.h"
#include "square/view/PostPraiseListCell.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "platform/VirtualClock.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <QStringList>

#include <chrono>
#include <memory>

// Records the home pages asked for, and answers a plain screen for each.
class PraiseRecordingPersonalHome : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString&) override
    {
        uids << uid;
        return new UIViewController();
    }
    QList<std::uint64_t> uids;
};

// The stand-in backend with the seeded teacher signed in, a window on the virtual clock with a
// navigation controller over a root screen, and a personal-home module that records who is
// opened. The screens of the praise row and the praise list are pushed onto it.
class PostPraiseScreenEnvironment : public PostServiceEnvironment {
protected:
    // Seeded: praised by 25 (post 62 of the square's demo posts).
    static constexpr quint64 kPraisedBy25 = 10063;
    // Seeded: praised by 2 others, written by 张磊.
    static constexpr quint64 kPraisedBy2 = 10051;
    // Seeded without praise.
    static constexpr quint64 kUnpraised = 10032;
    // The signed-in teacher.
    static constexpr quint64 kTeacher = 200001;

    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        platform::Clock::setShared(clock);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        UserInterface::registerInterface(InterfaceFactory::factory());
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface,
                                                    [people = people] { return people; });
        m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        root = new UIViewController();
        navigation = new UINavigationController(root);
        // The screens draw their own headers.
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        UIImage::setSearchPaths({});
        platform::Clock::setShared(nullptr);
        PostServiceEnvironment::TearDown();
    }

    void advance(std::chrono::milliseconds duration)
    {
        using namespace std::chrono_literals;
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    // The clock moves with real time until the condition holds.
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing(
            [this, &condition](std::chrono::milliseconds step) {
                if (!condition())
                    advance(step);
            },
            condition, testsupport::kBackendPatience);
    }
    void push(UIViewController* screen)
    {
        using namespace std::chrono_literals;
        navigation->pushViewController(screen, false);
        advance(50ms);
    }
    UIViewController* top() const { return navigation->topViewController(); }

    // The praise list from the square's factory, pushed, its first page through.
    PostPraiseListViewController* openList(quint64 postId, const QList<std::shared_ptr<PraiseInfo>>& known = {})
    {
        auto* list = dynamic_cast<PostPraiseListViewController*>(
            LifeSquareContract::lifeSquareInterface()->createPostPraiseViewController(postId, known));
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        const int asked = count(firstPagePath(postId));
        push(list);
        EXPECT_TRUE(advanceUntil([&] { return count(firstPagePath(postId)) > asked && list->praiseArray() &&
                                              list->praiseArray() == cache().postPraiseArrayForId(postId); }));
        return list;
    }
    static QString firstPagePath(quint64 postId)
    {
        return kForum + QStringLiteral("praise_api_list/post_type/2/post_id/%1/size/10").arg(postId);
    }
    // The footer pulled up (as a drag past it would), waited for until it stops loading.
    bool pullUp(UITableView* table)
    {
        zq_beginLoadMore(table);
        return advanceUntil([table] { return !zq_loadMoreControl(table)->isRefreshing(); });
    }
    static qint64 footerFlag(UITableView* table)
    {
        ZqRefreshControl* control = zq_loadMoreControl(table);
        const auto* footer = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr;
        return footer ? footer->loadMoreFlag() : -1;
    }
    static qint64 rowsShown(PostPraiseListViewController* list)
    {
        return list->numberOfRowsInSection(list->contentTableView(), 0);
    }
    // The next page the list's service would ask, from the oldest praise it has read.
    static QString nextPagePath(PostPraiseListViewController* list)
    {
        return kForum + QStringLiteral("praise_api_list/post_type/2/post_id/%1/max_ts/%2/size/10")
                            .arg(list->postID())
                            .arg(list->postService()->postPraise_min_active);
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<PraiseRecordingPersonalHome> people = std::make_shared<PraiseRecordingPersonalHome>();
    testsupport::FakeServices m_services;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    UIViewController* root = nullptr;             // owned by the navigation controller
};
