#include "UIKitTestSupport.h"

#include "uikit/CAGradientLayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIImageCache.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <vector>

using namespace uikittest;

namespace {

class ViewDrawingTest : public UIKitTest {};

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

UIView* coloured(const QRectF& frame, const QColor& color)
{
    auto* v = new UIView(frame);
    v->setBackgroundColor(color);
    return v;
}

TEST_F(ViewDrawingTest, BackgroundsStackInSubviewOrder)
{
    window->addSubview(coloured(QRectF(10, 10, 100, 100), kRed));
    window->addSubview(coloured(QRectF(60, 60, 100, 100), kBlue));
    const QImage image = grabScreen();
    EXPECT_EQ(image.size(), QSize(320, 568) * image.devicePixelRatio());
    EXPECT_TRUE(sameColor(pixelAt(image, {20, 20}), kRed));
    EXPECT_TRUE(sameColor(pixelAt(image, {80, 80}), kBlue));
    EXPECT_TRUE(sameColor(pixelAt(image, {200, 300}), kWhite));
}

TEST_F(ViewDrawingTest, SubviewsStickOutUnlessTheSuperviewClips)
{
    auto* parent = coloured(QRectF(50, 50, 50, 50), kRed);
    window->addSubview(parent);
    parent->addSubview(coloured(QRectF(-20, 40, 30, 30), kBlue)); // sticks out left and below
    QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {35, 105}), kBlue)) << "outside the parent";
    EXPECT_TRUE(sameColor(pixelAt(image, {55, 95}), kBlue)) << "inside the parent";
    parent->setClipsToBounds(true);
    image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {35, 105}), kWhite));
    EXPECT_TRUE(sameColor(pixelAt(image, {55, 95}), kBlue));
}

TEST_F(ViewDrawingTest, CornerRadiusRoundsTheBackgroundAndClipsSubviews)
{
    auto* card = coloured(QRectF(40, 40, 100, 100), kRed);
    card->layer()->setCornerRadius(30);
    window->addSubview(card);
    QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {42, 42}), kWhite)) << "corner outside the arc";
    EXPECT_TRUE(sameColor(pixelAt(image, {90, 90}), kRed));
    EXPECT_TRUE(sameColor(pixelAt(image, {90, 41}), kRed)) << "edge middle stays";
    // A subview covering the card shows square corners until the card clips.
    card->addSubview(coloured(QRectF(0, 0, 100, 100), kBlue));
    image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {42, 42}), kBlue));
    card->setClipsToBounds(true);
    image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {42, 42}), kWhite));
    EXPECT_TRUE(sameColor(pixelAt(image, {90, 90}), kBlue));
    // The arc's edge is antialiased: some pixel along the diagonal is a blend.
    bool blended = false;
    for (qreal d = 40; d < 60 && !blended; d += 0.5) {
        const QColor c = pixelAt(image, {d, d});
        blended = c.red() > 20 && c.red() < 235; // between white and blue
    }
    EXPECT_TRUE(blended);
}

TEST_F(ViewDrawingTest, AlphaBlendsTheWholeSubtreeOnce)
{
    auto* group = coloured(QRectF(0, 0, 100, 100), kRed);
    group->addSubview(coloured(QRectF(0, 0, 50, 100), kRed)); // overlapping the same colour
    window->addSubview(group);
    group->setAlpha(0.5);
    const QImage image = grabScreen();
    // Group opacity: the overlap is not darker than the rest.
    EXPECT_TRUE(sameColor(pixelAt(image, {25, 50}), pixelAt(image, {75, 50}), 2));
    EXPECT_TRUE(sameColor(pixelAt(image, {75, 50}), QColor(255, 127, 127), 3));
}

TEST_F(ViewDrawingTest, TransformsScaleAndRotateAboutTheCentre)
{
    auto* view = coloured(QRectF(100, 100, 40, 40), kBlue);
    window->addSubview(view);
    view->setTransform(QTransform::fromScale(2, 2));
    QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {85, 85}), kBlue)) << "scaled past the frame";
    EXPECT_TRUE(sameColor(pixelAt(image, {75, 75}), kWhite));
    QTransform turn;
    turn.rotate(45);
    view->setTransform(turn);
    image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {120, 93}), kBlue)) << "the diamond's top";
    EXPECT_TRUE(sameColor(pixelAt(image, {102, 102}), kWhite)) << "the square's old corner";
}

TEST_F(ViewDrawingTest, BorderAndShadowDrawAroundTheView)
{
    auto* view = coloured(QRectF(100, 100, 60, 60), kWhite);
    view->layer()->setBorderWidth(4);
    view->layer()->setBorderColor(kRed);
    view->layer()->setShadowOpacity(1);
    view->layer()->setShadowOffset(QSizeF(0, 10));
    view->layer()->setShadowRadius(2);
    window->addSubview(view);
    const QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {101, 130}), kRed)) << "border";
    EXPECT_TRUE(sameColor(pixelAt(image, {130, 130}), kWhite)) << "inside";
    EXPECT_LT(pixelAt(image, {130, 165}).lightness(), 120) << "shadow below";
    EXPECT_TRUE(sameColor(pixelAt(image, {130, 95}), kWhite)) << "no shadow above";
}

TEST_F(ViewDrawingTest, ShadowPathShapesTheShadow)
{
    auto* view = coloured(QRectF(100, 100, 60, 60), kWhite);
    QPainterPath path;
    path.addRect(QRectF(0, 0, 60, 120)); // twice as tall as the view
    view->layer()->setShadowPath(path);
    view->layer()->setShadowOpacity(1);
    view->layer()->setShadowOffset(QSizeF(0, 0));
    view->layer()->setShadowRadius(0);
    window->addSubview(view);
    // Also at the phone's two pixels a point, where the shape must not shrink to half.
    for (const QImage& image : {grabScreen(), UIScreen::mainScreen()->snapshot(2)}) {
        EXPECT_LT(pixelAt(image, {130, 200}).lightness(), 60) << image.devicePixelRatio();
        EXPECT_LT(pixelAt(image, {155, 215}).lightness(), 60) << image.devicePixelRatio();
    }
}

TEST_F(ViewDrawingTest, GradientWithEqualLocationsHasAHardEdgeAndMasksClip)
{
    class MeterView : public UIView {
    public:
        MeterView() : UIView(QRectF(0, 200, 200, 40), std::make_unique<CAGradientLayer>()) {}
        CAGradientLayer* gradient() const { return static_cast<CAGradientLayer*>(layer()); }
    };
    auto* meter = new MeterView;
    meter->gradient()->setColors({kRed, kBlue});
    meter->gradient()->setStartPoint(QPointF(0, 0.5));
    meter->gradient()->setEndPoint(QPointF(1, 0.5));
    meter->gradient()->setLocations({0.25, 0.25});
    window->addSubview(meter);
    QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {48, 220}), kRed));
    EXPECT_TRUE(sameColor(pixelAt(image, {52, 220}), kBlue));
    // A path mask keeps only a circle at the left.
    auto mask = std::make_unique<CAShapeLayer>();
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 40, 40));
    mask->setPath(circle);
    meter->layer()->setMask(std::move(mask));
    image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {20, 220}), kRed));
    EXPECT_TRUE(sameColor(pixelAt(image, {100, 220}), kWhite));
}

TEST_F(ViewDrawingTest, SublayersDrawOverTheBackground)
{
    auto* view = coloured(QRectF(0, 0, 100, 100), kWhite);
    auto sub = std::make_unique<CALayer>();
    sub->setFrame(QRectF(10, 10, 20, 20));
    sub->setBackgroundColor(kRed);
    view->layer()->addSublayer(std::move(sub));
    window->addSubview(view);
    const QImage image = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(image, {20, 20}), kRed));
    EXPECT_TRUE(sameColor(pixelAt(image, {40, 40}), kWhite));
}

// A view that counts how often its content is drawn.
class CountingView : public UIView {
public:
    using UIView::UIView;
    int draws = 0;
    void drawRect(QPainter& painter, const QRectF& rect) override
    {
        ++draws;
        UIView::drawRect(painter, rect);
    }
};

// A band at alpha 0.5 (composited) with a blue subview on its left, on a strip that slides.
struct SlidingBand {
    UIView* strip = nullptr;
    CountingView* band = nullptr;
    UIView* inner = nullptr;

    explicit SlidingBand(UIWindow& window)
    {
        strip = coloured(QRectF(0, 100, 320, 100), kWhite);
        band = new CountingView(QRectF(10, 10, 100, 40));
        band->setBackgroundColor(kRed);
        band->setAlpha(0.5);
        inner = coloured(QRectF(0, 0, 20, 40), kBlue);
        band->addSubview(inner);
        strip->addSubview(band);
        window.addSubview(strip);
    }
    // A point of the band, in the window.
    QPointF at(const QPointF& inBand) const { return band->convertPointToView(inBand, nullptr); }
};

const QColor kHalfRed(255, 127, 127);
const QColor kHalfBlue(127, 127, 255);

TEST_F(ViewDrawingTest, ACompositedViewMovedWithItsSuperviewIsNotTakenAgain)
{
    SlidingBand sliding(*window);
    grabScreen();
    ASSERT_GT(sliding.band->draws, 0);
    // A view drawn once keeps no copy of itself: its picture is kept from the second draw.
    sliding.strip->setFrame(QRectF(3, 100, 320, 100));
    grabScreen();
    const int drawn = sliding.band->draws;
    for (int step = 1; step <= 3; ++step) {
        sliding.strip->setFrame(QRectF(7 * step, 100, 320, 100));
        const QImage image = grabScreen();
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({60, 20})), kHalfRed, 3)) << "step " << step;
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({10, 20})), kHalfBlue, 3)) << "step " << step;
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({-3, 20})), kWhite)) << "step " << step;
    }
    EXPECT_EQ(sliding.band->draws, drawn) << "the band was drawn again though only its strip moved";

    // Let go of when the program goes quiet, the picture is taken again at the next draw.
    uikit::releaseKeptDrawings();
    sliding.strip->setFrame(QRectF(40, 100, 320, 100));
    const QImage image = grabScreen();
    EXPECT_EQ(sliding.band->draws, drawn + 1);
    EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({60, 20})), kHalfRed, 3));
}

// Whatever changes inside a composited view shows at the next draw.
TEST_F(ViewDrawingTest, ACompositedViewIsTakenAgainWhenSomethingInItChanges)
{
    struct Change {
        const char* name;
        std::function<void(SlidingBand&)> make;
        QPointF probe; // in the band
        QColor expected;
    };
    const std::vector<Change> changes = {
        {"its own drawing asked for", [](SlidingBand& s) { s.band->setNeedsDisplay(); }, {60, 20}, kHalfRed},
        {"its background", [](SlidingBand& s) { s.band->setBackgroundColor(kBlue); }, {60, 20}, kHalfBlue},
        {"its size", [](SlidingBand& s) { s.band->setFrame(QRectF(10, 10, 150, 40)); }, {130, 20}, kHalfRed},
        {"a subview's colour", [](SlidingBand& s) { s.inner->setBackgroundColor(kRed); }, {10, 20}, kHalfRed},
        {"a subview moved", [](SlidingBand& s) { s.inner->setFrame(QRectF(70, 0, 20, 40)); }, {80, 20}, kHalfBlue},
        {"a subview hidden", [](SlidingBand& s) { s.inner->setHidden(true); }, {10, 20}, kHalfRed},
        {"a subview added", [](SlidingBand& s) { s.band->addSubview(coloured(QRectF(40, 0, 20, 40), kBlue)); }, {50, 20}, kHalfBlue},
        {"a subview removed", [](SlidingBand& s) { delete s.inner; }, {10, 20}, kHalfRed},
        {"a subview's own subview added",
         [](SlidingBand& s) { s.inner->addSubview(coloured(QRectF(0, 20, 20, 20), kRed)); }, {10, 30}, kHalfRed},
    };
    for (const Change& change : changes) {
        SlidingBand sliding(*window);
        grabScreen();
        sliding.strip->setFrame(QRectF(5, 100, 320, 100));
        grabScreen();
        change.make(sliding);
        const QImage image = grabScreen();
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at(change.probe)), change.expected, 3))
            << change.name << ": " << pixelAt(image, sliding.at(change.probe)).name().toStdString();
        delete sliding.strip;
    }
}

// A Qt widget that is no view repaints unheard of: a composited view holding one is taken at
// every draw.
TEST_F(ViewDrawingTest, ACompositedViewHoldingAPlainWidgetIsTakenAtEveryDraw)
{
    SlidingBand sliding(*window);
    auto* plain = new QWidget(sliding.inner);
    plain->setGeometry(0, 0, 5, 5);
    plain->show();
    grabScreen();
    const int drawn = sliding.band->draws;
    sliding.strip->setFrame(QRectF(9, 100, 320, 100));
    grabScreen();
    EXPECT_GT(sliding.band->draws, drawn);
}

// A picture drawn at a scale is kept scaled from its second draw on: it must show the same pixels
// as when drawn in place, wherever the view moves by whole pixels, and its new picture once it
// has another.
TEST_F(ViewDrawingTest, AScaledPictureDrawnAgainShowsTheSamePixelsAndItsNextPicture)
{
    for (const bool translucent : {true, false}) {
        SCOPED_TRACE(translucent ? "a translucent picture" : "an opaque picture");
        QImage small(20, 20, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x)
                small.setPixelColor(x, y, QColor(x * 12, y * 12, 200, translucent ? 128 + x * 6 : 255));
        }
        auto* picture = new UIView(QRectF(30, 40, 65, 65));
        picture->layer()->setContents(UIImage(small));
        window->addSubview(picture);
        const QImage inPlace = grabScreen();
        const int ratio = int(inPlace.devicePixelRatio());
        const QRect area(QRect(20, 30, 90, 90).topLeft() * ratio, QSize(90, 90) * ratio);
        for (int draw = 2; draw <= 3; ++draw) {
            const QImage again = grabScreen();
            EXPECT_EQ(again.copy(area), inPlace.copy(area)) << "draw " << draw;
        }
        picture->setFrame(QRectF(130, 40, 65, 65));
        const QImage moved = grabScreen();
        EXPECT_EQ(moved.copy(area.translated(100 * ratio, 0)), inPlace.copy(area));

        // At a fraction of a pixel the picture is filtered for that place.
        picture->setFrame(QRectF(30.5, 40, 65, 65));
        const QImage atAFraction = grabScreen();
        EXPECT_EQ(grabScreen().copy(area), atAFraction.copy(area));

        QImage other(small.size(), QImage::Format_ARGB32_Premultiplied);
        other.fill(kRed);
        picture->layer()->setContents(UIImage(other));
        EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {60, 70}), kRed));
        delete picture;
    }
}

// An entry of a marquee moves by itself and changes seldom: rasterized, its picture is copied
// wherever it moves, and taken again once something in it changes.
TEST_F(ViewDrawingTest, ARasterizedViewMovingByItselfIsNotDrawnAgainUntilItChanges)
{
    SlidingBand sliding(*window);
    sliding.band->setAlpha(1);
    sliding.band->layer()->setShouldRasterize(true);
    grabScreen();
    sliding.band->setFrame(QRectF(12, 10, 100, 40));
    grabScreen();
    const int drawn = sliding.band->draws;
    for (int step = 1; step <= 3; ++step) {
        sliding.band->setFrame(QRectF(12 + 2 * step, 10, 100, 40));
        const QImage image = grabScreen();
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({60, 20})), kRed)) << "step " << step;
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({10, 20})), kBlue)) << "step " << step;
        EXPECT_TRUE(sameColor(pixelAt(image, sliding.at({-1, 20})), kWhite)) << "step " << step;
    }
    EXPECT_EQ(sliding.band->draws, drawn) << "the band was drawn again though it only moved";

    sliding.inner->setBackgroundColor(kRed);
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), sliding.at({10, 20})), kRed));
    sliding.band->layer()->setShouldRasterize(false);
    EXPECT_EQ(sliding.band->graphicsEffect(), nullptr) << "no longer composited";
}

QImage filledPicture(const QColor& color)
{
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(color);
    return picture;
}

// A view tells Qt it covers its whole widget, so that Qt draws nothing under it and moves its
// pixels when it moves, exactly when every pixel of the widget is painted opaque by it.
TEST_F(ViewDrawingTest, AViewIsOpaqueToQtExactlyWhenItPaintsEveryPixelOfItsWidgetOpaque)
{
    QImage withAHole = filledPicture(kRed);
    withAHole.setPixelColor(3, 3, Qt::transparent);
    const struct {
        const char* view;
        std::function<void(UIView*)> make;
        bool opaque;
    } cases[] = {
        {"an opaque background", [](UIView* v) { v->setBackgroundColor(kRed); }, true},
        {"a background at alpha 254", [](UIView* v) { v->setBackgroundColor(QColor(255, 0, 0, 254)); }, false},
        {"an opaque background with rounded corners",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->layer()->setCornerRadius(4);
         },
         false},
        {"an opaque background at a fraction of a point",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->setFrame(QRectF(20.5, 30, 100, 50));
         },
         false},
        {"an opaque background with a subview sticking out",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->addSubview(coloured(QRectF(90, 40, 20, 20), kBlue));
         },
         false},
        {"the same, clipping its subviews",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->addSubview(coloured(QRectF(90, 40, 20, 20), kBlue));
             v->setClipsToBounds(true);
         },
         true},
        {"an opaque picture stretched to its bounds", [](UIView* v) { v->layer()->setContents(UIImage(filledPicture(kRed))); }, true},
        {"an opaque picture fitted inside its bounds",
         [](UIView* v) {
             v->layer()->setContents(UIImage(filledPicture(kRed)));
             v->layer()->setContentsGravity(UIViewContentMode::ScaleAspectFit);
             v->setFrame(QRectF(20, 30, 100, 80)); // bands above and below the picture
         },
         false},
        {"a picture with one transparent pixel", [=](UIView* v) { v->layer()->setContents(UIImage(withAHole)); }, false},
        {"an opaque background inside a view at alpha 0.5",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->superview()->setAlpha(0.5);
         },
         false},
        {"an opaque background made clear again",
         [](UIView* v) {
             v->setBackgroundColor(kRed);
             v->setBackgroundColor(Qt::transparent);
         },
         false},
    };
    for (const auto& each : cases) {
        auto* holder = new UIView(QRectF(0, 0, 320, 200));
        auto* view = new UIView(QRectF(20, 30, 100, 50));
        holder->addSubview(view);
        window->addSubview(holder);
        each.make(view);
        EXPECT_EQ(view->testAttribute(Qt::WA_OpaquePaintEvent), each.opaque) << each.view;
        delete holder;
    }
}

// A strip of opaque pictures is seen where it shows, though Qt counts it as covered by them.
TEST_F(ViewDrawingTest, AViewIsSeenOnTheWindowUnlessHiddenClippedAwayOrCoveredByAnOpaqueView)
{
    const struct {
        const char* place;
        std::function<void(UIView* clip, UIView* strip)> make;
        bool seen;
    } cases[] = {
        {"filled with opaque pictures", [](UIView*, UIView*) {}, true},
        {"under a translucent view",
         [](UIView* clip, UIView*) { clip->addSubview(coloured(QRectF(0, 0, 200, 100), QColor(0, 0, 255, 128))); }, true},
        {"half under an opaque view", [](UIView* clip, UIView*) { clip->addSubview(coloured(QRectF(0, 0, 100, 100), kBlue)); }, true},
        {"under an opaque view", [](UIView* clip, UIView*) { clip->addSubview(coloured(QRectF(0, 0, 200, 100), kBlue)); }, false},
        {"under a view holding an opaque one",
         [](UIView* clip, UIView*) {
             auto* holder = new UIView(QRectF(0, 0, 200, 100));
             holder->addSubview(coloured(QRectF(0, 0, 200, 100), kBlue));
             clip->addSubview(holder);
         },
         false},
        {"its superview covered on the window",
         [](UIView* clip, UIView*) { clip->window()->addSubview(coloured(QRectF(0, 0, 320, 568), kBlue)); }, false},
        {"moved out of its clipping superview", [](UIView*, UIView* strip) { strip->setFrame(QRectF(0, 150, 200, 100)); }, false},
        {"in a hidden superview", [](UIView* clip, UIView*) { clip->setHidden(true); }, false},
    };
    const QList<UIView*> fixtureViews = window->subviews();
    for (const auto& each : cases) {
        auto* clip = new UIView(QRectF(60, 100, 200, 100));
        clip->setClipsToBounds(true);
        auto* strip = new UIView(QRectF(0, 0, 200, 100));
        for (int page = 0; page < 2; ++page) {
            auto* picture = new UIView(QRectF(100 * page, 0, 100, 100));
            picture->layer()->setContents(UIImage(filledPicture(kRed)));
            strip->addSubview(picture);
        }
        clip->addSubview(strip);
        window->addSubview(clip);
        each.make(clip, strip);
        grabScreen();
        EXPECT_EQ(strip->isSeenOnWindow(), each.seen) << each.place;
        for (UIView* view : QList<UIView*>(window->subviews())) {
            if (!fixtureViews.contains(view))
                delete view;
        }
    }
}

} // namespace
