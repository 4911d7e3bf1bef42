#include "UIKitTestSupport.h"

#include "uikit/CAGradientLayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

#include <gtest/gtest.h>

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

} // namespace
