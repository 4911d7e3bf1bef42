// The arrow refresh header driven by a screen's scroll callbacks, and the state footer.
#include "UiFrameworkTest.h"

#include "ui_framework/pull_refresh/RefreshFooterView.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableFooterView.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace uikittest;

namespace {

// A screen that forwards its list's scroll callbacks to the header, as the timelines do.
class TimelineScreen : public UIScrollViewDelegate, public YbQXRefreshTableHeaderViewDelegate {
public:
    void scrollViewDidScroll(UIScrollView* list) override { header->zqRefreshScrollViewDidScroll(list); }
    void scrollViewDidEndDragging(UIScrollView* list, bool) override { header->zqRefreshScrollViewDidEndDragging(list); }
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*) override { ++refreshes; }
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*) override { return loading; }
    QDateTime zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView*) override { return updated; }

    YbQXRefreshTableHeaderView* header = nullptr;
    int refreshes = 0;
    bool loading = false;
    QDateTime updated;
};

class ArrowRefreshViewsTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        list = new UIScrollView(QRectF(0, 0, 320, 568));
        list->setContentSize(QSizeF(320, 1200));
        list->setDelegate(&screen);
        window->addSubview(list);
        screen.header = new YbQXRefreshTableHeaderView(QRectF(0, -568, 320, 568));
        screen.header->setDelegate(&screen);
        list->addSubview(screen.header);
    }
    void TearDown() override
    {
        list->setDelegate(nullptr);
        UiFrameworkTest::TearDown();
    }
    // Pulls down until the offset passes `targetY`, rests and lets go.
    void pullTo(double targetY)
    {
        QPointF finger(160, 200);
        touchDown(finger);
        while (list->contentOffset().y() > targetY) {
            finger.ry() += 0.25;
            touchMove(finger);
            advance(4ms);
        }
        advance(150ms);
        touchUp(finger);
    }

    TimelineScreen screen;
    UIScrollView* list = nullptr; // owned by the window
};

TEST_F(ArrowRefreshViewsTest, APullOfSixtyFivePointsRefreshesAndTheEndClosesTheList)
{
    EXPECT_EQ(screen.header->statusLabel()->text(), QStringLiteral("下拉可以刷新"));
    pullTo(-60);
    EXPECT_EQ(screen.refreshes, 0);
    EXPECT_EQ(screen.header->state(), YbQXRefreshTableHeaderView::State::Normal);
    advance(800ms);

    pullTo(-66);
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_TRUE(screen.header->isRefreshLoading());
    EXPECT_EQ(screen.header->statusLabel()->text(), QStringLiteral("正在刷新…"));
    EXPECT_TRUE(screen.header->activityView()->isAnimating());
    advance(800ms);
    EXPECT_DOUBLE_EQ(list->contentInset().top, 60);

    list->setContentOffset(QPointF(0, -30));
    EXPECT_DOUBLE_EQ(list->contentInset().top, 30) << "scrolling up while loading shrinks the inset";

    screen.header->zqRefreshScrollViewDataSourceDidFinishedLoading(list);
    EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
    EXPECT_FALSE(screen.header->activityView()->isAnimating());
}

// The timelines' reload often answers while the release still springs the list into the
// opened inset: the list closes all the same, and the wheel moves it at once.
TEST_F(ArrowRefreshViewsTest, AnAnswerWhileTheReleaseStillSettlesClosesTheListForTheWheel)
{
    for (const auto answerAfterRelease : {20ms, 150ms}) {
        SCOPED_TRACE(answerAfterRelease.count());
        list->setContentOffset(QPointF(0, 0), false);
        pullTo(-75);
        ASSERT_TRUE(screen.header->isRefreshLoading());
        advance(answerAfterRelease);
        ASSERT_TRUE(list->isDecelerating()) << "the release still settles";
        screen.header->zqRefreshScrollViewDataSourceDidFinishedLoading(list);
        advance(2000ms);
        EXPECT_EQ(screen.header->state(), YbQXRefreshTableHeaderView::State::Normal);
        EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
        EXPECT_NEAR(list->contentOffset().y(), 0, 0.5) << "the header out of sight";
        wheelNotches(QPointF(160, 300), -1);
        EXPECT_GT(list->contentOffset().y(), 0) << "the wheel moves the list";
        advance(300ms);
    }
}

TEST_F(ArrowRefreshViewsTest, NoPullTriggersWhileTheScreenIsLoading)
{
    screen.loading = true;
    pullTo(-80);
    EXPECT_EQ(screen.refreshes, 0);
    EXPECT_EQ(screen.header->state(), YbQXRefreshTableHeaderView::State::Normal);
}

TEST_F(ArrowRefreshViewsTest, AForcedStartOpensTheListOnceAndTheLastUpdatedLineReadsTheTime)
{
    clock->setWallTime(QDateTime(QDate(2026, 3, 9), QTime(10, 17)));
    screen.updated = QDateTime(QDate(2026, 3, 9), QTime(10, 5));
    screen.header->zqRefreshScrollViewForceScrollToStartLoading(list);
    screen.header->zqRefreshScrollViewForceScrollToStartLoading(list);
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_DOUBLE_EQ(list->contentInset().top, 60);
    EXPECT_EQ(screen.header->lastUpdatedLabel()->text(), QStringLiteral("最后更新：12分钟前"));
}

// The footer words pulling and loading its own way; releasing reads as in the header.
TEST_F(ArrowRefreshViewsTest, TheArrowViewsWordEachStateOnTheStatusLine)
{
    using State = YbQXRefreshTableHeaderView::State;
    auto* footer = new YbQXRefreshTableFooterView(QRectF(0, 1200, 320, 568));
    list->addSubview(footer);
    struct Case {
        State state;
        QString header;
        QString footer;
    };
    const Case cases[] = {
        {State::Pulling, QStringLiteral("松开即可刷新"), QStringLiteral("松开即可刷新")},
        {State::Loading, QStringLiteral("正在刷新…"), QStringLiteral("正在加载…")},
        {State::Normal, QStringLiteral("下拉可以刷新"), QStringLiteral("上拉可以加载")},
    };
    for (const Case& c : cases) {
        screen.header->setState(c.state);
        footer->setState(c.state);
        EXPECT_EQ(screen.header->statusLabel()->text(), c.header) << int(c.state);
        EXPECT_EQ(footer->statusLabel()->text(), c.footer) << int(c.state);
    }
}

TEST_F(ArrowRefreshViewsTest, TheStateFooterShowsTheTextOfItsNumber)
{
    struct Delegate : RefreshFooterViewDelegate {
        void loadMoreData(RefreshFooterView*) override { calls << QStringLiteral("more"); }
        void loadDefaultData(RefreshFooterView*) override { calls << QStringLiteral("default"); }
        QStringList calls;
    } delegate;
    auto* footer = new RefreshFooterView(QRectF(0, 0, 320, 45));
    window->addSubview(footer);
    footer->setDelegate(&delegate);
    EXPECT_TRUE(footer->isHidden());
    EXPECT_DOUBLE_EQ(footer->frame().height(), 0);

    struct Case {
        qint32 state;
        QString text;
        NSTextAlignment alignment;
        double labelWidth;
        bool spinning;
    };
    const Case cases[] = {
        {2, QStringLiteral("上拉，加载更多"), NSTextAlignment::Center, 320, false},
        {3, QStringLiteral("加载中..."), NSTextAlignment::Right, 160, true},
        {4, QStringLiteral("加载中..."), NSTextAlignment::Right, 160, true},
        {5, QStringLiteral("已经到底了～"), NSTextAlignment::Center, 320, false},
    };
    for (const Case& c : cases) {
        footer->refreshFootViewWithState(c.state);
        EXPECT_FALSE(footer->isHidden());
        EXPECT_DOUBLE_EQ(footer->frame().height(), 45);
        EXPECT_EQ(footer->titleLable()->text(), c.text);
        EXPECT_EQ(footer->titleLable()->textAlignment(), c.alignment);
        EXPECT_DOUBLE_EQ(footer->titleLable()->frame().width(), c.labelWidth);
        EXPECT_EQ(footer->activityView()->isAnimating(), c.spinning);
    }
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("more"), QStringLiteral("default")}));
    EXPECT_EQ(footer->getFooterViewState(), 5);
}

} // namespace
