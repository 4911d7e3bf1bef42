// The browser's rotation: the arithmetic that keeps the visible part of a page in place, and the
// still picture that stands in for the web view while a rotation runs.
#include "BrowserTestSupport.h"

#include "shell/browser/ZqWebRotation.h"

#include "uikit/UIImageView.h"

#include <gtest/gtest.h>

using namespace browsertest;
using namespace zq_web_rotation;

namespace {

constexpr auto kPortrait = ZqInterfaceOrientation::Portrait;
constexpr auto kLandscape = ZqInterfaceOrientation::LandscapeLeft;

void expectRect(const QRectF& actual, const QRectF& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

ZqWebViewState state(QSizeF frame, QSizeF content, QPointF offset, double top = 0)
{
    return ZqWebViewState{.frameSize = frame, .contentSize = content, .contentOffset = offset,
                          .zoomScale = 1, .minimumZoomScale = 0.25, .maximumZoomScale = 5,
                          .topEdgeInset = top, .bottomEdgeInset = 0};
}

TEST(ZqWebRotation, VisibleRegionForTheTargetOrientation)
{
    // A portrait view of 320 x 504 turns landscape; a landscape view of 568 x 256 turns portrait.
    const double m = 568.0 * 568 / 256; // the height a non-dynamic page shows of itself
    struct Row {
        const char* name;
        ZqInterfaceOrientation to;
        bool dynamic;
        QPointF offset;
        QSizeF bounds;
        double contentHeight;
        double top;
        QRectF expected;
    } rows[] = {
        {"landscape at the top", kLandscape, false, {0, 0}, {320, 504}, 2000, 0, {0, 0, 320, 504}},
        {"landscape at the top under an inset", kLandscape, false, {0, 0}, {320, 504}, 2000, 64, {0, 0, 320, 440}},
        {"landscape pulled down", kLandscape, false, {0, -20}, {320, 504}, 2000, 20, {0, 0, 320, 504}},
        {"landscape in the middle", kLandscape, true, {0, 100}, {320, 504}, 2000, 0, {0, 100, 320, 504}},
        {"landscape cut at the end", kLandscape, false, {5, 100}, {320, 504}, 500, 0, {5, 100, 320, 400}},
        {"portrait dynamic", kPortrait, true, {0, 100}, {568, 256}, 2000, 0, {0, 100, 568, 568}},
        {"portrait dynamic near the end", kPortrait, true, {0, 100}, {568, 256}, 600, 0, {0, 32, 568, 568}},
        {"portrait in the middle", kPortrait, false, {0, 1000}, {568, 256}, 3000, 0, {0, 1000 + 128 - m / 2, 568, m}},
        {"portrait at the top", kPortrait, false, {0, 0}, {568, 256}, 3000, 0, {0, 0, 568, m}},
        {"portrait near the end", kPortrait, false, {0, 2000}, {568, 256}, 2500, 0, {0, 2500 - m, 568, m}},
    };
    for (const Row& row : rows)
        expectRect(rectForVisibleRegionOfWebViewAnimatingToOrientation(row.to, row.dynamic, row.offset, row.bounds,
                                                                       row.contentHeight, row.top),
                   row.expected, row.name);
}

TEST(ZqWebRotation, SnapshotPlacementBeforeTheRotation)
{
    const double m = 568.0 * 568 / 256;
    struct Row {
        const char* name;
        ZqInterfaceOrientation to;
        bool dynamic;
        ZqWebViewState state;
        QRectF region;
        double contentHeight;
        ZqRotationSnapshotPlacement expected;
    } rows[] = {
        {"landscape dynamic pulled down", kLandscape, true, state({320, 504}, {320, 2000}, {0, -20}), {0, 0, 320, 504}, 2000,
         {{0, 20, 320, 504}, UIViewContentMode::Top, true}},
        {"landscape fixed width", kLandscape, false, state({320, 504}, {320, 2000}, {0, 50}), {0, 50, 320, 504}, 2000,
         {{0, 0, 320, 504}, UIViewContentMode::ScaleAspectFill, false}},
        {"portrait dynamic at the end", kPortrait, true, state({568, 256}, {568, 600}, {0, 100}), {0, 32, 568, 568}, 600,
         {{0, 0, 568, 568}, UIViewContentMode::BottomLeft, true}},
        {"portrait dynamic", kPortrait, true, state({568, 256}, {568, 2000}, {0, 100}), {0, 100, 568, 568}, 2000,
         {{0, 0, 568, 568}, UIViewContentMode::TopLeft, true}},
        {"portrait at the top", kPortrait, false, state({568, 256}, {568, 3000}, {0, 0}), {0, 0, 568, m}, 3000,
         {{0, 0, 568, m}, UIViewContentMode::ScaleAspectFill, false}},
        {"portrait just below the top", kPortrait, false, state({568, 256}, {568, 3000}, {0, 10}), {0, 0, 568, m}, 3000,
         {{0, -10, 568, m}, UIViewContentMode::ScaleAspectFill, false}},
        {"portrait in the middle", kPortrait, false, state({568, 256}, {568, 3000}, {0, 1000}), {0, 0, 568, m}, 3000,
         {{0, 128 - m / 2, 568, m}, UIViewContentMode::ScaleAspectFill, false}},
        {"portrait near the end", kPortrait, false, state({568, 256}, {568, 3000}, {0, 2500}), {0, 0, 568, m}, 3000,
         {{0, 3000 - 2500 - m, 568, m}, UIViewContentMode::ScaleAspectFill, false}},
    };
    for (const Row& row : rows) {
        const ZqRotationSnapshotPlacement placement = snapshotPlacementBeforeRotation(
            row.to, row.dynamic, row.state, row.region, row.region.size(), row.state.contentOffset.y(), row.contentHeight);
        expectRect(placement.frame, row.expected.frame, row.name);
        EXPECT_EQ(placement.contentMode, row.expected.contentMode) << row.name;
        EXPECT_EQ(placement.pageBackgroundBehind, row.expected.pageBackgroundBehind) << row.name;
    }
}

TEST(ZqWebRotation, SnapshotFrameDuringTheRotation)
{
    const QRectF portraitBounds(0, 0, 320, 504);
    const QRectF landscapeBounds(0, 0, 568, 256);
    const double tallPicture = 504.0 / 320 * 568; // a 320 x 504 picture shown 568 wide
    struct Row {
        const char* name;
        ZqInterfaceOrientation to;
        bool dynamic;
        ZqWebViewState state;
        QRectF bounds;
        QSizeF snapshot;
        QRectF expected;
    } rows[] = {
        {"dynamic to landscape, pulled down", kLandscape, true, state({320, 504}, {320, 2000}, {0, -20}), landscapeBounds,
         {320, 504}, {0, 20, 568, 256}},
        {"dynamic to landscape", kLandscape, true, state({320, 504}, {320, 2000}, {0, 300}), landscapeBounds, {320, 504},
         {0, 0, 568, 256}},
        {"dynamic to portrait, centred", kPortrait, true, state({568, 256}, {568, 2000}, {0, 100}), portraitBounds,
         {568, 568}, {160 - 284, 0, 320, 504}},
        {"fixed width at the top", kLandscape, false, state({320, 504}, {320, 3000}, {0, 0}), landscapeBounds, {320, 504},
         {0, 0, 568, tallPicture}},
        {"fixed width in the middle", kLandscape, false, state({320, 504}, {320, 3000}, {0, 1000}), landscapeBounds,
         {320, 504}, {0, 128 - tallPicture / 2, 568, tallPicture}},
        {"fixed width near the end", kLandscape, false, state({320, 504}, {320, 3000}, {0, 2900}), landscapeBounds,
         {320, 504}, {0, 256 - tallPicture, 568, tallPicture}},
        {"fixed width pulled down under an inset", kLandscape, false, state({320, 504}, {320, 3000}, {0, -10}, 20),
         landscapeBounds, {320, 504}, {0, 128 - tallPicture / 2 + 10 * 504.0 / 320, 568, tallPicture}},
        {"fixed width to portrait near the top", kPortrait, false, state({568, 256}, {568, 3000}, {0, 10}), portraitBounds,
         {568, 256}, {0, 0, 320, 256.0 / 568 * 320}},
    };
    for (const Row& row : rows)
        expectRect(snapshotFrameDuringRotation(row.to, row.dynamic, row.state, row.bounds, row.bounds, row.snapshot,
                                               row.bounds.width(), 0, 0),
                   row.expected, row.name);
}

TEST(ZqWebRotation, RestoredOffsetAndZoom)
{
    const double narrow = 320.0 / 568;
    const double wide = 568.0 / 320;
    struct Row {
        const char* name;
        bool dynamic;
        ZqWebViewState state;
        ZqRotatedPage page;
        QPointF expected;
    } rows[] = {
        {"dynamic keeps its offset", true, state({320, 504}, {320, 3000}, {0, 300}),
         {{568, 3000}, {0, 0, 568, 256}, 256, 0, 0, 0, false, 504}, {0, 300}},
        {"at the top stays at the top", false, state({320, 504}, {320, 3000}, {0, 0}),
         {{568, 5325}, {0, 0, 568, 256}, 256, 0, 0, 0, false, 894}, {0, 0}},
        {"to portrait in the middle", false, state({568, 256}, {568, 3000}, {0, 1000}),
         {{320, 3000 * narrow}, {0, 0, 320, 504}, 504, 0, 0, 0, true, 256},
         {0, 1000 * narrow - (252 - narrow * 128)}},
        {"to portrait near the end", false, state({568, 256}, {568, 3000}, {0, 2700}),
         {{320, 3000 * narrow}, {0, 0, 320, 504}, 504, 0, 0, 0, true, 256}, {0, 3000 * narrow - 504}},
        {"to landscape in the middle", false, state({320, 504}, {320, 3000}, {100, 1000}),
         {{568, 3000 * wide}, {0, 0, 568, 256}, 256, 0, 0, 0, false, 894.6},
         {0, 1000 * wide + (894.6 / 2 - 128)}},
        {"kept inside the page", true, state({320, 504}, {320, 3000}, {900, 2900}),
         {{568, 3000}, {0, 0, 568, 256}, 256, 0, 0, 0, false, 504}, {0, 2744}},
        {"a page never laid out gives numbers, not NaN", false, state({320, 504}, {0, 0}, {0, 100}),
         {{568, 800}, {0, 0, 568, 256}, 256, 0, 0, 0, false, 504}, {0, 100 + 252 - 128}},
    };
    for (const Row& row : rows) {
        const QPointF offset = restoredContentOffset(row.dynamic, row.state, row.page);
        EXPECT_NEAR(offset.x(), row.expected.x(), 1e-6) << row.name;
        EXPECT_NEAR(offset.y(), row.expected.y(), 1e-6) << row.name;
    }

    ZqWebViewState zoomed = state({320, 504}, {320, 3000}, {0, 0});
    zoomed.zoomScale = 2;
    zoomed.minimumZoomScale = 0.5;
    EXPECT_DOUBLE_EQ(restoredZoomScale(zoomed, 0.25), 1.0);
    zoomed.minimumZoomScale = 0;
    EXPECT_DOUBLE_EQ(restoredZoomScale(zoomed, 0.25), 0.25) << "no recorded minimum: the new minimum";
}

class ZqWebRotationTest : public BrowserTest {};

TEST_F(ZqWebRotationTest, APictureStandsInForThePageWhileTheRotationRuns)
{
    auto* shown = new ZqWebViewController(pages.url(QStringLiteral("/page")));
    auto decorator = std::make_unique<RecordingDecorator>(&events);
    decorator->setController(shown);
    shown->setDecoratorController(std::move(decorator));
    show(shown);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_TRUE(browser->shouldAutorotate());

    // The window keeps the phone upright, so the events come from the test.
    browser->willRotateToInterfaceOrientation(kLandscape, 0.3);
    UIImageView* snapshot = browser->webViewRotationSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_FALSE(browser->shouldAutorotate()) << "no second rotation while the picture is up";
    EXPECT_TRUE(browser->webView()->isHidden());
    const QList<UIView*> subviews = browser->view()->subviews();
    EXPECT_EQ(subviews.indexOf(snapshot), subviews.indexOf(browser->webView()) + 1) << "just above the web view";
    EXPECT_EQ(snapshot->frame().width(), browser->webView()->bounds().width());
    EXPECT_FALSE(snapshot->image().isNull());

    browser->willAnimateRotationToInterfaceOrientation(kLandscape, 0.3);
    EXPECT_TRUE(events.contains(QStringLiteral("d:rotate"))) << "the decorators hear of it first";
    EXPECT_EQ(snapshot->frame().width(), browser->webView()->bounds().width());

    browser->didRotateFromInterfaceOrientation(kPortrait);
    EXPECT_EQ(browser->webViewRotationSnapshot(), nullptr);
    EXPECT_FALSE(browser->webView()->isHidden());
    EXPECT_TRUE(browser->shouldAutorotate());
}

} // namespace
