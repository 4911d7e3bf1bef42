#include "ScrollingTestSupport.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScrollView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace uikittest;

namespace {

// Records the delegate's calls in order, runs of didScroll folded into one.
struct ScrollEventRecorder : UIScrollViewDelegate {
    QStringList calls;
    UIView* zooming = nullptr;
    QPointF* overrideTarget = nullptr;

    void note(const QString& call)
    {
        if (call == u"didScroll" && !calls.isEmpty() && calls.last() == u"didScroll")
            return;
        calls << call;
    }
    void scrollViewDidScroll(UIScrollView*) override { note(QStringLiteral("didScroll")); }
    void scrollViewWillBeginDragging(UIScrollView*) override { note(QStringLiteral("willBeginDragging")); }
    void scrollViewWillEndDragging(UIScrollView*, const QPointF&, QPointF* target) override
    {
        note(QStringLiteral("willEndDragging"));
        if (overrideTarget)
            *target = *overrideTarget;
    }
    void scrollViewDidEndDragging(UIScrollView*, bool decelerate) override
    {
        note(decelerate ? QStringLiteral("didEndDragging(decelerate)") : QStringLiteral("didEndDragging"));
    }
    void scrollViewWillBeginDecelerating(UIScrollView*) override { note(QStringLiteral("willBeginDecelerating")); }
    void scrollViewDidEndDecelerating(UIScrollView*) override { note(QStringLiteral("didEndDecelerating")); }
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { note(QStringLiteral("didEndScrollingAnimation")); }
    void scrollViewDidScrollToTop(UIScrollView*) override { note(QStringLiteral("didScrollToTop")); }
    UIView* viewForZoomingInScrollView(UIScrollView*) override { return zooming; }
    void scrollViewDidZoom(UIScrollView*) override { note(QStringLiteral("didZoom")); }
    void scrollViewDidEndZooming(UIScrollView*, UIView*, qreal) override { note(QStringLiteral("didEndZooming")); }
};

class ScrollViewTest : public ScrollingTest {
protected:
    void SetUp() override
    {
        ScrollingTest::SetUp();
        scroll = new UIScrollView(QRectF(0, 0, 320, 480));
        scroll->setContentSize(QSizeF(320, 5000));
        scroll->setDelegate(&delegate);
        window->addSubview(scroll);
    }
    void TearDown() override
    {
        scroll->setDelegate(nullptr);
        ScrollingTest::TearDown();
    }

    ScrollEventRecorder delegate;
    UIScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, FlickDeceleratesOnTheClockAndReportsInOrder)
{
    timedDrag({160, 400}, {160, 200}, 10, 10); // 200 points in 100 ms
    EXPECT_TRUE(scroll->isDecelerating());
    const qreal released = scroll->contentOffset().y();
    EXPECT_GT(released, 150); // followed the finger (less the pan's starting distance)

    advance(std::chrono::milliseconds(100));
    const qreal early = scroll->contentOffset().y();
    EXPECT_GT(early, released);
    advance(std::chrono::milliseconds(5000));
    EXPECT_FALSE(scroll->isDecelerating());
    const qreal rest = scroll->contentOffset().y();
    // About 2,000 points per second keeps going about a second's worth at the normal rate.
    EXPECT_GT(rest - released, 500);
    EXPECT_LT(rest, 4520);
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("willBeginDragging"), QStringLiteral("didScroll"),
                                           QStringLiteral("willEndDragging"), QStringLiteral("didEndDragging(decelerate)"),
                                           QStringLiteral("willBeginDecelerating"), QStringLiteral("didScroll"),
                                           QStringLiteral("didEndDecelerating")}));
}

TEST_F(ScrollViewTest, FastRateStopsSooner)
{
    auto restingAfterFlick = [&](UIScrollViewDecelerationRate rate) {
        scroll->setContentOffset(QPointF(0, 0), false);
        scroll->setDecelerationRate(rate);
        timedDrag({160, 400}, {160, 200}, 10, 10);
        advance(std::chrono::milliseconds(5000));
        return scroll->contentOffset().y();
    };
    EXPECT_LT(restingAfterFlick(UIScrollViewDecelerationRateFast), restingAfterFlick(UIScrollViewDecelerationRateNormal) - 300);
}

TEST_F(ScrollViewTest, ADelegateMovesTheRestingPlace)
{
    QPointF target(0, 1234);
    delegate.overrideTarget = &target;
    timedDrag({160, 400}, {160, 200}, 10, 10);
    advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 1234));
}

// A carousel's delegate moves the offset back by a page whenever the deceleration passes it,
// which stops that motion from within its own step.
struct JumpingBack : ScrollEventRecorder {
    int jumps = 0;
    void scrollViewDidScroll(UIScrollView* view) override
    {
        ScrollEventRecorder::scrollViewDidScroll(view);
        if (view->isDecelerating() && view->contentOffset().y() > 600) {
            ++jumps;
            view->setContentOffset(QPointF(0, view->contentOffset().y() - 480), false);
        }
    }
};

TEST_F(ScrollViewTest, ADelegateSettingTheOffsetDuringADecelerationEndsItThere)
{
    JumpingBack jumping;
    scroll->setDelegate(&jumping);
    timedDrag({160, 400}, {160, 200}, 10, 10);
    ASSERT_TRUE(scroll->isDecelerating());
    advance(std::chrono::milliseconds(5000));
    EXPECT_EQ(jumping.jumps, 1) << "the jump ended the deceleration";
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_LE(scroll->contentOffset().y(), 600);
    scroll->setDelegate(&delegate);
}

TEST_F(ScrollViewTest, SlowDragDoesNotDecelerate)
{
    timedDrag({160, 400}, {160, 300}, 10, 50, 200);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndDragging"));
    EXPECT_NEAR(scroll->contentOffset().y(), 90, 1); // 100 points less the pan's 10-point start
}

TEST_F(ScrollViewTest, PullPastTheTopRubberBandsAndSpringsBack)
{
    timedDrag({160, 100}, {160, 300}, 10, 50, 200);
    // Held down 190 points past the edge, the content follows only part of the way.
    // (Read before the spring runs: the release already started it.)
    const qreal pulled = -scroll->contentOffset().y();
    EXPECT_GT(pulled, 20);
    EXPECT_LT(pulled, 150);
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("willBeginDecelerating"));
    advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndDecelerating"));
}

TEST_F(ScrollViewTest, WithoutBouncesTheEdgeHolds)
{
    scroll->setBounces(false);
    timedDrag({160, 100}, {160, 300}, 10, 50, 200);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, FlickIntoTheEndOvershootsThenRestsAtTheEdge)
{
    scroll->setContentOffset(QPointF(0, 4400));
    timedDrag({160, 400}, {160, 300}, 5, 10);
    qreal furthest = 0;
    for (int i = 0; i < 150; ++i) {
        advance(std::chrono::milliseconds(16));
        furthest = std::max(furthest, scroll->contentOffset().y());
    }
    EXPECT_GT(furthest, 4520 + 1); // ran past the end
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 4520));
}

// A pull-to-refresh opens the top inset as the finger lets go and closes it when its answer
// comes, often while the release is still springing back: the motion comes to rest within the
// edges as they are when it ends, where the wheel can move the content again.
TEST_F(ScrollViewTest, AReleasedMotionSettlesWithinTheInsetsOfTheMomentItEnds)
{
    constexpr qreal kGoesOnAsItWould = 1e9;
    struct Case {
        const char* name;
        qreal insetBefore; // the top inset while the finger pulls
        qreal insetAfter;  // set 60 ms after the release
        bool flick;        // a flick into the content, else a pull past the top edge
        qreal rest;
    };
    const Case cases[] = {
        {"an inset closed while the spring back runs: at the new edge", 50, 0, false, 0},
        {"an inset opened while the spring back runs: at the new edge", 0, 50, false, -50},
        {"an inset closed under a flick into the content", 50, 0, true, kGoesOnAsItWould},
    };
    const QPointF over(160, 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto restAfterRelease = [&](qreal insetAfter) {
            scroll->setContentInset({c.insetBefore, 0, 0, 0});
            scroll->setContentOffset(QPointF(0, -c.insetBefore), false);
            if (c.flick)
                timedDrag({160, 400}, {160, 300}, 10, 10);
            else
                timedDrag({160, 100}, {160, 300}, 10, 50, 200);
            EXPECT_TRUE(scroll->isDecelerating());
            advance(std::chrono::milliseconds(60));
            scroll->setContentInset({insetAfter, 0, 0, 0});
            advance(std::chrono::milliseconds(5000));
            EXPECT_FALSE(scroll->isDecelerating());
            return scroll->contentOffset().y();
        };
        const qreal unchanged = c.rest == kGoesOnAsItWould ? restAfterRelease(c.insetBefore) : c.rest;
        EXPECT_NEAR(restAfterRelease(c.insetAfter), unchanged, 0.5);
        EXPECT_GE(scroll->contentOffset().y(), scroll->minimumContentOffset().y()) << "not left pulled open";
        EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndDecelerating"));

        const qreal before = scroll->contentOffset().y();
        wheelNotches(over, -1);
        EXPECT_GT(scroll->contentOffset().y(), before) << "the wheel moves the content";
        advance(std::chrono::milliseconds(300));
    }
}

struct PagingCase {
    const char* name;
    int startPage;
    qreal dragDistance; // points the finger moves left (negative: right)
    int stepMs;         // per tenth of the drag
    int restMs;
    int expectedPage;
};

class ScrollViewPagingTest : public ScrollViewTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(ScrollViewPagingTest, DragEndsOnThePagePagingGives)
{
    const PagingCase& c = GetParam();
    scroll->setContentSize(QSizeF(320 * 5, 480));
    scroll->setPagingEnabled(true);
    scroll->setContentOffset(QPointF(320 * c.startPage, 0));
    timedDrag({200, 240}, {200 - c.dragDistance, 240}, 10, c.stepMs, c.restMs);
    advance(std::chrono::milliseconds(3000));
    EXPECT_EQ(scroll->contentOffset(), QPointF(320 * c.expectedPage, 0)) << c.name;
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndDecelerating")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollViewPagingTest,
    ::testing::Values(PagingCase{"slow short drag falls back", 1, 100, 50, 200, 1},
                      PagingCase{"slow drag past half turns the page", 1, 200, 50, 200, 2},
                      PagingCase{"flick turns the page even when short", 1, 60, 5, 0, 2},
                      PagingCase{"flick backwards", 2, -60, 5, 0, 1},
                      PagingCase{"a long flick turns only one page", 0, 300, 3, 0, 1},
                      PagingCase{"no page past the last", 4, 100, 5, 0, 4}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScrollViewTest, AnimatedOffsetRunsOnTheClockAndReportsItsEnd)
{
    scroll->setContentOffset(QPointF(0, 600), true);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    advance(std::chrono::milliseconds(150));
    EXPECT_GT(scroll->contentOffset().y(), 0);
    EXPECT_LT(scroll->contentOffset().y(), 600);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 600));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndScrollingAnimation"));
}

// The steps between land on whole device pixels, so that what moves is only moved, never drawn
// again at a fraction of a pixel; the end is the offset asked for, fraction and all.
TEST_F(ScrollViewTest, AnimatedOffsetStepsOnWholePixelsAndEndsWhereAsked)
{
    struct OffsetRecorder : UIScrollViewDelegate {
        QList<QPointF> offsets;
        void scrollViewDidScroll(UIScrollView* view) override { offsets << view->contentOffset(); }
    } recorder;
    scroll->setDelegate(&recorder);
    const qreal ratio = scroll->devicePixelRatioF();
    scroll->setContentOffset(QPointF(0, 333.3), true);
    advance(std::chrono::milliseconds(450));
    ASSERT_GE(recorder.offsets.size(), 3);
    EXPECT_EQ(recorder.offsets.last(), QPointF(0, 333.3));
    for (qsizetype step = 0; step + 1 < recorder.offsets.size(); ++step) {
        const qreal pixels = recorder.offsets.at(step).y() * ratio;
        EXPECT_DOUBLE_EQ(pixels, std::round(pixels)) << "step " << step;
    }
    scroll->setDelegate(&delegate);
}

TEST_F(ScrollViewTest, ScrollToTopRespectsTheInsetAndTheTarget)
{
    scroll->setContentInset({64, 0, 0, 0});
    scroll->setContentOffset(QPointF(0, 900));
    EXPECT_EQ(UIScrollView::scrollToTopTarget(window.get()), scroll);
    ASSERT_TRUE(scroll->scrollToTop());
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -64));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didScrollToTop"));

    // Two candidates: a tap on the status bar scrolls neither.
    auto* other = new UIScrollView(QRectF(0, 480, 320, 88));
    window->addSubview(other);
    EXPECT_EQ(UIScrollView::scrollToTopTarget(window.get()), nullptr);
    other->setScrollsToTop(false);
    EXPECT_EQ(UIScrollView::scrollToTopTarget(window.get()), scroll);
}

TEST_F(ScrollViewTest, PanStateAndOffsetAreObservable)
{
    QList<UIGestureRecognizerState> states;
    int offsetChanges = 0;
    auto stateToken = scroll->panStateProperty().observe([&](const auto& state, const auto&) { states << state; });
    auto offsetToken = scroll->contentOffsetProperty().observe([&](const auto&, const auto&) { ++offsetChanges; });
    timedDrag({160, 400}, {160, 300}, 5, 50, 200);
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), UIGestureRecognizerState::Began);
    EXPECT_EQ(states.last(), UIGestureRecognizerState::Ended);
    EXPECT_GT(offsetChanges, 2);
    EXPECT_EQ(scroll->contentOffsetProperty().value(), scroll->contentOffset());
}

TEST_F(ScrollViewTest, ZoomToRectScalesTheZoomingViewWithinItsLimits)
{
    auto* photo = new UIView(QRectF(0, 0, 320, 480));
    scroll->addSubview(photo);
    scroll->setContentSize(QSizeF(320, 480));
    delegate.zooming = photo;
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);

    scroll->zoomToRect(QRectF(100, 100, 160, 240), false);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentSize(), QSizeF(640, 960));
    EXPECT_EQ(scroll->contentOffset(), QPointF(200, 200)); // the rectangle fills the bounds
    EXPECT_EQ(photo->frame(), QRectF(0, 0, 640, 960));

    scroll->zoomToRect(QRectF(0, 0, 10, 10), true); // would be 32x: held at the maximum
    advance(std::chrono::milliseconds(400));
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("didEndZooming"));
    scroll->setZoomScale(0.2);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, PinchZoomsAroundTheFingers)
{
    auto* photo = new UIView(QRectF(0, 0, 320, 480));
    scroll->addSubview(photo);
    scroll->setContentSize(QSizeF(320, 480));
    delegate.zooming = photo;
    scroll->setMaximumZoomScale(4);
    twoFingers({140, 240}, {180, 240}, {100, 240}, {220, 240});
    EXPECT_NEAR(scroll->zoomScale(), 3, 0.1);
    // The photo's point between the fingers (160, 240) stays under them.
    EXPECT_NEAR(photo->convertPointToView(QPointF(160, 240), nullptr).x(), 160, 2);
    EXPECT_TRUE(delegate.calls.contains(QStringLiteral("didEndZooming")));
}

} // namespace

// MARK: the desktop's wheel and touchpad

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheEdgesAsOneShortDragPerBurst)
{
    const QPointF over(160, 240);
    wheelNotches(over, 1); // away from the user at the top: nothing above
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(delegate.calls.isEmpty());

    wheelNotches(over, -1);
    const qreal notch = scroll->contentOffset().y();
    EXPECT_GT(notch, 20);
    wheelNotches(over, -2);
    EXPECT_NEAR(scroll->contentOffset().y(), 3 * notch, 0.5);
    EXPECT_TRUE(scroll->isDragging());
    advance(std::chrono::milliseconds(300)); // the wheel rests
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("willBeginDragging"), QStringLiteral("didScroll"),
                                           QStringLiteral("willEndDragging"), QStringLiteral("didEndDragging")}));

    // A touchpad's strokes move by their pixels; far past the end the content stops at its edge.
    const qreal before = scroll->contentOffset().y();
    touchpadStroke(over, QPoint(0, -7));
    EXPECT_NEAR(scroll->contentOffset().y(), before + 7, 0.5);
    for (int i = 0; i < 10; ++i)
        touchpadStroke(over, QPoint(0, -800));
    EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());
    advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset()) << "no bounce to come back from";

    // A view that does not scroll takes no turn.
    scroll->setContentOffset(QPointF(0, 0));
    scroll->setScrollEnabled(false);
    wheelNotches(over, -1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
}

// A column of rows to pick from moves a row per notch, whatever the desktop's lines, and partial
// notches count towards the next row, in bursts of their own too; the last row is as far as it goes.
TEST_F(ScrollViewTest, AColumnOfRowsMovesARowPerNotchOfTheWheel)
{
    constexpr qreal kRow = 30;
    scroll->setContentSize(QSizeF(320, 480 + 10 * kRow)); // ten rows beyond the bounds
    scroll->setWheelRowHeight(kRow);
    const QPointF over(160, 240);
    const qreal notch = QApplication::wheelScrollLines() * 20;
    struct Turn {
        const char* name;
        std::function<void()> turn;
        qreal rows; // the content's offset afterwards, in rows
    };
    const Turn turns[] = {
        {"a notch", [&] { wheelNotches(over, -1); }, 1},
        {"three notches in a burst", [&] { for (int i = 0; i < 3; ++i) wheelNotches(over, -1); }, 4},
        {"a notch's points in touchpad strokes a burst's rest apart",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 touchpadStroke(over, QPoint(0, -qRound(notch / 3)));
                 advance(std::chrono::milliseconds(300));
             }
         },
         5},
        {"two notches back", [&] { wheelNotches(over, 2); }, 3},
        {"notches past the last row", [&] { wheelNotches(over, -20); }, 10},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        t.turn();
        advance(std::chrono::milliseconds(300));
        EXPECT_EQ(scroll->contentOffset(), QPointF(0, t.rows * kRow));
        EXPECT_FALSE(scroll->isDragging()) << "the burst ended";
    }
    EXPECT_FALSE(scroll->canScrollByWheel(over, QPointF(0, notch))) << "no row after the last";
}

TEST_F(ScrollViewTest, APagingViewTurnsOnePagePerBurstAndAStripTakesUprightTurnsOnlyWhenNothingAroundDoes)
{
    // A paging strip of three pages inside the tall scroll view.
    auto* strip = new UIScrollView(QRectF(0, 0, 320, 100));
    strip->setPagingEnabled(true);
    strip->setContentSize(QSizeF(960, 100));
    scroll->addSubview(strip);
    const QPointF overStrip(160, 50);

    // The tall view around it takes upright turns.
    wheelNotches(overStrip, -1);
    EXPECT_GT(scroll->contentOffset().y(), 0);
    EXPECT_EQ(strip->contentOffset(), QPointF(0, 0));
    advance(std::chrono::milliseconds(300));

    // At the tall view's top, further turns up stay with it: the strip (on its second page)
    // does not turn back.
    scroll->setContentOffset(QPointF(0, 0));
    strip->setContentOffset(QPointF(320, 0));
    for (int i = 0; i < 3; ++i)
        wheelNotches(overStrip, 1);
    advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(strip->contentOffset(), QPointF(320, 0)) << "a list at its end keeps the turn";
    strip->setContentOffset(QPointF(0, 0));

    // With the tall view held still, upright turns go sideways to the strip: one page on per
    // burst, however long the burst, and none past the last page.
    scroll->setContentOffset(QPointF(0, 0));
    scroll->setScrollEnabled(false);
    for (int i = 0; i < 5; ++i)
        wheelNotches(overStrip, -1);
    advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(strip->contentOffset(), QPointF(320, 0));
    touchpadStroke(overStrip, QPoint(-30, 0));
    advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(strip->contentOffset(), QPointF(640, 0));
    touchpadStroke(overStrip, QPoint(-30, 0)); // no page after the last
    advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(strip->contentOffset(), QPointF(640, 0));
}

// However a motion ends, by itself or cut short by a jump of the offset, its scroll indicators
// fade out after it, as they do after a drag.
TEST_F(ScrollViewTest, TheIndicatorsFadeAfterEveryMotionHoweverItEnds)
{
    const auto shownIndicators = [&] {
        // The fixture's scroll view holds no content views: every subview is an indicator.
        return std::count_if(scroll->subviews().begin(), scroll->subviews().end(),
                             [](const UIView* view) { return !view->isHidden() && view->alpha() > 0; });
    };
    const struct {
        const char* motion;
        std::function<void()> start;
        bool cutShortByAJump;
    } motions[] = {
        {"an animated scroll", [&] { scroll->setContentOffset(QPointF(0, 800), true); }, false},
        {"an animated scroll", [&] { scroll->setContentOffset(QPointF(0, 800), true); }, true},
        {"a flick", [&] { timedDrag({160, 400}, {160, 200}, 10, 10); }, false},
        {"a flick", [&] { timedDrag({160, 400}, {160, 200}, 10, 10); }, true},
    };
    for (const auto& motion : motions) {
        SCOPED_TRACE(std::string(motion.motion) + (motion.cutShortByAJump ? ", cut short by a jump" : ", to its end"));
        scroll->setContentOffset(QPointF(0, 0), false);
        advance(std::chrono::milliseconds(2000));
        motion.start();
        advance(std::chrono::milliseconds(50));
        ASSERT_GT(shownIndicators(), 0) << "shown while it moves";
        if (motion.cutShortByAJump)
            scroll->setContentOffset(QPointF(0, 100), false);
        advance(std::chrono::milliseconds(5000));
        EXPECT_EQ(shownIndicators(), 0);
    }
}
