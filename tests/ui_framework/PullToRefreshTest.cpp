// Pull-to-refresh and load-more driven by a finger: thresholds, progress, the held-open list,
// the no-more-data flag, and the table screen's actions.
#include "UiFrameworkTest.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqCircleContentView.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "testsupport/Wait.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace uikittest;

namespace {

constexpr double kListHeight = 568;
constexpr double kContentHeight = 1000;
constexpr double kLastOffset = kContentHeight - kListHeight; // the offset that shows the end

class PullToRefreshTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        list = new UIScrollView(QRectF(0, 0, 320, kListHeight));
        list->setContentSize(QSizeF(320, kContentHeight));
        window->addSubview(list);
    }

    // Moves a finger in quarter points until the list's offset passes `targetY`, rests and lifts
    // it.
    void pullTo(double targetY) { touchUp(holdDraggedTo(list, targetY, QPointF(160, 300), 0.25)); }

    UIScrollView* list = nullptr; // owned by the window
};

TEST_F(PullToRefreshTest, ReleasingBeyondTheThresholdRefreshesAndHoldsTheListOpen)
{
    struct Case {
        double pull;
        bool refreshes;
    };
    for (const Case& c : {Case{49, false}, Case{51, true}}) {
        SCOPED_TRACE(c.pull);
        int actions = 0;
        ZqRefreshControl* control = zq_addPullToRefreshWithActionHandler(list, [&](ZqRefreshControl*) { ++actions; });
        pullTo(-c.pull);
        EXPECT_EQ(control->isRefreshing(), c.refreshes);
        advance(100ms);
        EXPECT_EQ(actions, 0) << "the action waits for the list to open";
        advance(500ms);
        EXPECT_EQ(actions, c.refreshes ? 1 : 0);
        EXPECT_DOUBLE_EQ(list->contentInset().top, c.refreshes ? 50 : 0);
        EXPECT_NEAR(list->contentOffset().y(), c.refreshes ? -50 : 0, 0.5);

        zq_endRefreshing(list);
        EXPECT_FALSE(control->isRefreshing());
        EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
        advance(400ms);
        EXPECT_NEAR(list->contentOffset().y(), 0, 0.5);
        delete control;
    }
}

TEST_F(PullToRefreshTest, AnAnswerWhileTheListIsStillOpeningClosesItForGood)
{
    // The list opens over 300 ms and the action runs after 200: a quick answer ends the refresh
    // while the list is still moving.
    struct Case {
        const char* name;
        std::chrono::milliseconds answerAfterAction;
        bool answerInsideAction;
    };
    const Case cases[] = {
        {"answered inside the action", 0ms, true},
        {"answered 50 ms later", 50ms, false},
        {"answered once open", 300ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setContentOffset(QPointF(0, 0));
        ZqRefreshControl* control = zq_addPullToRefreshWithActionHandler(list, [&](ZqRefreshControl*) {
            if (c.answerInsideAction)
                zq_endRefreshing(list);
        });
        zq_beginRefreshing(list);
        advance(200ms);
        advance(c.answerAfterAction);
        zq_endRefreshing(list);
        advance(1000ms);
        EXPECT_FALSE(control->isRefreshing());
        EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
        EXPECT_NEAR(list->contentOffset().y(), 0, 0.5) << "the list rests closed, the ring out of sight";
        delete control;
    }
}

// A person lets go of the list as it moves, or just after it stopped; either way the release
// springs the list back into the opened inset for about half a second, and the screen's answer
// often comes within it.
TEST_F(PullToRefreshTest, AnAnswerWhileTheReleaseStillSettlesClosesTheListForTheWheel)
{
    struct Case {
        const char* name;
        bool moving; // the finger still moving as it lifts
        std::chrono::milliseconds answerAfterAction;
    };
    const Case cases[] = {
        {"a resting release answered at once", false, 0ms},
        {"a moving release answered at once", true, 0ms},
        {"a moving release answered 100 ms later", true, 100ms},
    };
    const QPointF middle(160, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setContentOffset(QPointF(0, 0), false);
        int actions = 0;
        ZqRefreshControl* control = zq_addPullToRefreshWithActionHandler(list, [&](ZqRefreshControl*) { ++actions; });
        if (c.moving) {
            QPointF finger(160, 200);
            touchDown(finger);
            while (list->contentOffset().y() > -70) {
                finger.ry() += 15;
                touchMove(finger);
                advance(8ms);
            }
            touchUp(finger);
        } else {
            pullTo(-70);
        }
        ASSERT_TRUE(control->isRefreshing());
        advance(200ms);
        ASSERT_EQ(actions, 1);
        ASSERT_TRUE(list->isDecelerating()) << "the release still settles";
        advance(c.answerAfterAction);
        zq_endRefreshing(list);
        advance(2000ms);
        EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
        EXPECT_NEAR(list->contentOffset().y(), 0, 0.5) << "the list closed, the ring out of sight";
        wheelNotches(middle, -1);
        EXPECT_GT(list->contentOffset().y(), 0) << "the wheel moves the list";
        advance(300ms);
        delete control;
    }
}

TEST_F(PullToRefreshTest, TheContentViewHearsTheProgressRoundedUpToWholePoints)
{
    ZqRefreshControl* control = zq_addPullToRefreshWithActionHandler(list, {});
    std::vector<double> reported;
    control->setDraggedProgressHandler([&](double progress) { reported.push_back(progress); });
    auto* circle = dynamic_cast<ZqCircleContentView*>(control->containView());
    ASSERT_TRUE(circle);

    touchDown(QPointF(160, 300));
    QPointF finger(160, 300);
    while (list->contentOffset().y() > -25) {
        finger.ry() += 0.25;
        touchMove(finger);
        advance(4ms);
    }
    const double pulled = -list->contentOffset().y();
    EXPECT_DOUBLE_EQ(circle->progress(), std::ceil(pulled) / 50);
    while (list->contentOffset().y() > -80) {
        finger.ry() += 1;
        touchMove(finger);
        advance(4ms);
    }
    EXPECT_DOUBLE_EQ(circle->progress(), 1) << "the progress stops at the threshold";
    EXPECT_TRUE(control->isTrigged());
    ASSERT_FALSE(reported.empty());
    EXPECT_DOUBLE_EQ(reported.back(), 1);
    advance(150ms);
    touchUp(finger);
}

TEST_F(PullToRefreshTest, LoadMoreTriggersOnlyBeyondTheEndOfALongEnoughListAndWhileMoreMayCome)
{
    struct Case {
        const char* name;
        double contentHeight;
        double beyondEnd;
        qint64 flag;
        bool loads;
    };
    const Case cases[] = {
        {"short of the threshold", kContentHeight, 45, ZqRefreshLoadMoreContentView::LoadMoreAvailable, false},
        {"past the threshold", kContentHeight, 52, ZqRefreshLoadMoreContentView::LoadMoreAvailable, true},
        {"no more data", kContentHeight, 52, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, false},
        {"content shorter than the list", 300, 80, ZqRefreshLoadMoreContentView::LoadMoreAvailable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setContentOffset(QPointF());
        list->setContentSize(QSizeF(320, c.contentHeight));
        list->setAlwaysBounceVertical(true);
        int loads = 0;
        ZqRefreshControl* control = zq_addPullToLoadMoreWithActionHandler(list, [&](ZqRefreshControl*) { ++loads; });
        auto* content = dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView());
        ASSERT_TRUE(content);
        content->setLoadMoreFlag(c.flag);
        const double end = std::max(0.0, c.contentHeight - kListHeight);
        pullTo(end + c.beyondEnd);
        advance(500ms);
        EXPECT_EQ(loads, c.loads ? 1 : 0);
        EXPECT_DOUBLE_EQ(list->contentInset().bottom, c.loads ? 50 : 0);
        if (c.loads) {
            EXPECT_TRUE(content->activityView()->isAnimating());
            EXPECT_TRUE(content->messageLabel()->isHidden());
            zq_endLoadMore(list);
            EXPECT_DOUBLE_EQ(list->contentInset().bottom, 50) << "the bottom inset goes a moment later";
            advance(40ms);
            EXPECT_DOUBLE_EQ(list->contentInset().bottom, 0);
        }
        delete control;
    }
}

TEST_F(PullToRefreshTest, TheLoadMoreTextFollowsThePullAndTheFlag)
{
    ZqRefreshControl* control = zq_addPullToLoadMoreWithActionHandler(list, {});
    auto* content = dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView());
    ASSERT_TRUE(content);
    QPointF finger(160, 400);
    touchDown(finger);
    auto pullUpTo = [&](double beyondEnd) {
        while (list->contentOffset().y() < kLastOffset + beyondEnd) {
            finger.ry() -= 0.5;
            touchMove(finger);
            advance(4ms);
        }
    };
    pullUpTo(20);
    EXPECT_EQ(content->messageLabel()->text(), QStringLiteral("上拉加载更多"));
    pullUpTo(55);
    EXPECT_EQ(content->messageLabel()->text(), QStringLiteral("松开加载更多"));
    content->setLoadMoreFlag(ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    finger.ry() -= 1;
    touchMove(finger);
    EXPECT_EQ(content->messageLabel()->text(), QStringLiteral("已经没有更多了"));
    advance(150ms);
    touchUp(finger);
}

TEST_F(PullToRefreshTest, BeginAndEndAreIdempotentAndTheLoadMoreControlFollowsTheContent)
{
    int actions = 0;
    ZqRefreshControl* top = zq_addPullToRefreshWithActionHandler(list, [&](ZqRefreshControl*) { ++actions; });
    ZqRefreshControl* bottom = zq_addPullToLoadMoreWithActionHandler(list, {});
    EXPECT_EQ(zq_refreshControl(list), top);
    EXPECT_EQ(zq_loadMoreControl(list), bottom);

    zq_endRefreshing(list); // not refreshing: nothing
    EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
    zq_beginRefreshing(list);
    zq_beginRefreshing(list);
    advance(500ms);
    EXPECT_EQ(actions, 1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), -50);

    list->setContentSize(QSizeF(320, 1400));
    EXPECT_DOUBLE_EQ(bottom->frame().y(), 1400) << "the load-more control sits below the new rows";
}

TEST_F(PullToRefreshTest, AControlOutsideItsScrollViewObservesNothing)
{
    int actions = 0;
    ZqRefreshControl* control = zq_addPullToRefreshWithActionHandler(list, [&](ZqRefreshControl*) { ++actions; });
    control->removeFromSuperview();
    pullTo(-70);
    advance(500ms);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(control->isRefreshing());

    list->addSubview(control);
    advance(500ms);
    pullTo(-70);
    advance(500ms);
    EXPECT_EQ(actions, 1);
}

// A screen whose decorator counts the two list loads.
class LoadCounter : public ZqBaseControllerDecorator {
public:
    LoadCounter(UIViewController* controller, int* loads, int* moreLoads)
        : ZqBaseControllerDecorator(controller, nullptr), m_loads(loads), m_moreLoads(moreLoads)
    {
    }
    void loadData() override { ++*m_loads; }
    void loadMoreData() override { ++*m_moreLoads; }

private:
    int* m_loads;
    int* m_moreLoads;
};

TEST_F(PullToRefreshTest, TheTableScreenSendsItsLoadsToTheDecoratorsWhileItLives)
{
    int loads = 0, moreLoads = 0;
    auto* screen = ZqBaseViewController::create<ZqBasePullRefreshTableViewController>();
    screen->setDecoratorController(std::make_unique<LoadCounter>(screen, &loads, &moreLoads));
    window->setRootViewController(screen);
    UITableView* table = screen->contentTableView();
    EXPECT_FALSE(zq_refreshControl(table)) << "the screen attaches no control by itself";
    screen->addRefreshHeaderView();
    screen->addLoadMoreFooterView();

    zq_beginRefreshing(table);
    zq_beginLoadMore(table);
    advance(300ms);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(moreLoads, 1);
    zq_endRefreshing(table);

    zq_beginRefreshing(table);
    QPointer<ZqBasePullRefreshTableViewController> watch(screen);
    window->setRootViewController(nullptr); // the screen goes while its list opens
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watch; }));
    advance(300ms);
    EXPECT_EQ(loads, 1);
}

} // namespace
