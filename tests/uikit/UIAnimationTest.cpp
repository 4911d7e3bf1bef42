#include "UIKitTestSupport.h"

#include "uikit/CAGradientLayer.h"
#include "uikit/UIView.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using namespace uikittest;
using std::chrono::milliseconds;

namespace {

class AnimationTest : public UIKitTest {
protected:
    UIView* addView(const QRectF& frame)
    {
        auto* v = new UIView(frame);
        v->setBackgroundColor(Qt::red);
        window->addSubview(v);
        return v;
    }
    QPointF shownCenter(UIView* v) { return v->layer()->presentationValue(QStringLiteral("position")).toPointF(); }
};

TEST_F(AnimationTest, ModelChangesAtOnceWhileTheScreenMovesOnTheClock)
{
    UIView* view = addView(QRectF(0, 100, 100, 100));
    int completions = 0;
    bool finishedFlag = false;
    UIView::animate(0.5, 0, UIViewAnimationOption::CurveLinear, [&] {
        view->setFrame(QRectF(200, 100, 100, 100));
        view->setAlpha(0);
    }, [&](bool finished) {
        ++completions;
        finishedFlag = finished;
    });
    EXPECT_EQ(view->frame(), QRectF(200, 100, 100, 100));
    EXPECT_EQ(view->alpha(), 0);
    advance(milliseconds(250));
    EXPECT_NEAR(shownCenter(view).x(), 150, 5);
    EXPECT_NEAR(view->layer()->presentationOpacity(), 0.5, 0.05);
    EXPECT_NEAR(view->geometry().x(), 100, 5) << "the widget follows the shown frame";
    EXPECT_EQ(completions, 0);
    advance(milliseconds(300));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finishedFlag);
    EXPECT_EQ(shownCenter(view), QPointF(250, 150));
    EXPECT_EQ(view->geometry().x(), 200);
}

TEST_F(AnimationTest, DelayHoldsTheOldValueAndCurvesShapeTheProgress)
{
    UIView* linear = addView(QRectF(0, 0, 10, 10));
    UIView* easeIn = addView(QRectF(0, 20, 10, 10));
    UIView::animate(1.0, 0.5, UIViewAnimationOption::CurveLinear, [&] { linear->setCenter(QPointF(105, 5)); });
    UIView::animate(1.0, 0.5, UIViewAnimationOption::CurveEaseIn, [&] { easeIn->setCenter(QPointF(105, 25)); });
    advance(milliseconds(400));
    EXPECT_EQ(shownCenter(linear).x(), 5) << "still waiting";
    advance(milliseconds(600)); // half-way through the motion
    EXPECT_NEAR(shownCenter(linear).x(), 55, 3);
    EXPECT_LT(shownCenter(easeIn).x(), 40) << "ease-in starts slowly";
}

TEST_F(AnimationTest, ReplacingAnAnimationReportsUnfinishedAndBeginFromCurrentState)
{
    UIView* view = addView(QRectF(0, 0, 10, 10));
    QList<bool> results;
    UIView::animate(1.0, 0, UIViewAnimationOption::CurveLinear, [&] { view->setCenter(QPointF(105, 5)); },
                    [&](bool f) { results << f; });
    advance(milliseconds(500));
    const qreal midway = shownCenter(view).x();
    UIView::animate(1.0, 0, UIViewAnimationOption::CurveLinear | UIViewAnimationOption::BeginFromCurrentState,
                    [&] { view->setCenter(QPointF(5, 5)); }, [&](bool f) { results << f; });
    EXPECT_EQ(results, QList<bool>{false});
    EXPECT_NEAR(shownCenter(view).x(), midway, 1) << "no jump";
    advance(milliseconds(1100));
    EXPECT_EQ(results, (QList<bool>{false, true}));
}

TEST_F(AnimationTest, NestedBlocksInheritDurationUnlessOverridden)
{
    UIView* outer = addView(QRectF(0, 0, 10, 10));
    UIView* inner = addView(QRectF(0, 20, 10, 10));
    UIView* own = addView(QRectF(0, 40, 10, 10));
    UIView::animate(1.0, 0, UIViewAnimationOption::CurveLinear, [&] {
        outer->setCenter(QPointF(105, 5));
        UIView::animate(0.1, [&] { inner->setCenter(QPointF(105, 25)); });
        UIView::animate(0.1, 0, UIViewAnimationOption::OverrideInheritedDuration, [&] { own->setCenter(QPointF(105, 45)); });
    });
    advance(milliseconds(500));
    EXPECT_NEAR(shownCenter(inner).x(), 55, 3);
    EXPECT_EQ(shownCenter(own).x(), 105);
}

TEST_F(AnimationTest, AnimatingViewsIgnoreTouchesUnlessAllowed)
{
    UIView* view = addView(QRectF(100, 100, 100, 100));
    UIView::animate(1.0, [&] { view->setAlpha(0.5); });
    EXPECT_NE(window->hitTest(QPointF(150, 150), nullptr), view);
    advance(milliseconds(1100));
    EXPECT_EQ(window->hitTest(QPointF(150, 150), nullptr), view);
    UIView::animate(1.0, 0, UIViewAnimationOption::AllowUserInteraction, [&] { view->setAlpha(1); });
    EXPECT_EQ(window->hitTest(QPointF(150, 150), nullptr), view);
}

TEST_F(AnimationTest, NothingToAnimateStillCompletes)
{
    bool done = false;
    UIView::animate(0.3, [] {}, [&](bool f) { done = f; });
    EXPECT_FALSE(done);
    clock->advance(milliseconds(0));
    EXPECT_TRUE(done);
}

TEST_F(AnimationTest, CumulativeRotationRepeatsHalfTurns)
{
    UIView* spinner = addView(QRectF(100, 100, 40, 40));
    auto spin = std::make_shared<CABasicAnimation>(QStringLiteral("transform"));
    QTransform half;
    half.rotateRadians(M_PI);
    spin->toValue = QVariant::fromValue(half);
    spin->duration = 0.5;
    spin->cumulative = true;
    spin->repeatCount = CAAnimation::HUGE_REPEAT;
    spin->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    spinner->layer()->addAnimation(spin, QStringLiteral("animation"));
    auto angle = [&] {
        const QTransform t = spinner->layer()->presentationTransform();
        return std::atan2(t.m12(), t.m11());
    };
    advance(milliseconds(250));
    EXPECT_NEAR(angle(), M_PI / 2, 0.1);
    advance(milliseconds(500)); // 0.75 s: one and a half half-turns
    EXPECT_NEAR(angle(), -M_PI / 2, 0.1) << "a three-quarter turn";
    EXPECT_TRUE(spinner->graphicsEffect() != nullptr);
    spinner->layer()->removeAllAnimations();
    EXPECT_TRUE(spinner->layer()->presentationTransform().isIdentity());
    EXPECT_EQ(spinner->graphicsEffect(), nullptr);
}

TEST_F(AnimationTest, KeyedOpacityWithRepeatsAndAutoreverse)
{
    UIView* view = addView(QRectF(0, 0, 10, 10));
    auto fade = std::make_shared<CABasicAnimation>(QStringLiteral("opacity"));
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    fade->duration = 0.2;
    fade->autoreverses = true;
    fade->repeatCount = 2;
    fade->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    bool stopped = false;
    fade->didStop = [&](bool finished) { stopped = finished; };
    view->layer()->addAnimation(fade);
    advance(milliseconds(200));
    EXPECT_NEAR(view->layer()->presentationOpacity(), 0, 0.1);
    advance(milliseconds(200));
    EXPECT_NEAR(view->layer()->presentationOpacity(), 1, 0.1);
    EXPECT_FALSE(stopped);
    advance(milliseconds(450));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(view->layer()->presentationOpacity(), 1.0f);
}

TEST_F(AnimationTest, GradientLocationsAnimateAndRedraw)
{
    class Meter : public UIView {
    public:
        Meter() : UIView(QRectF(0, 100, 200, 20), std::make_unique<CAGradientLayer>()) {}
        CAGradientLayer* gradient() const { return static_cast<CAGradientLayer*>(layer()); }
    };
    auto* meter = new Meter;
    window->addSubview(meter);
    meter->gradient()->setColors({Qt::green, Qt::lightGray});
    meter->gradient()->setStartPoint(QPointF(0, 0.5));
    meter->gradient()->setEndPoint(QPointF(1, 0.5));
    meter->gradient()->setLocations({0, 0});
    auto move = std::make_shared<CABasicAnimation>(QStringLiteral("locations"));
    move->toValue = QVariantList{0.5, 0.5};
    move->duration = 0.5;
    move->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    // From the shown locations (taken when added) to the new model value.
    meter->layer()->addAnimation(move, QStringLiteral("animateLocations"));
    meter->gradient()->setLocations({0.5, 0.5});
    advance(milliseconds(250));
    const QImage halfway = grabScreen();
    EXPECT_EQ(pixelAt(halfway, {40, 110}).green(), 255) << "green up to a quarter";
    EXPECT_NE(pixelAt(halfway, {60, 110}).green(), 255);
    advance(milliseconds(300));
    EXPECT_EQ(pixelAt(grabScreen(), {90, 110}).green(), 255);
}

// A ring whose "current" value animates; it counts the frames it draws.
class RingLayer : public CALayer {
public:
    int draws = 0;
    double lastDrawn = -1;
    void drawInContext(QPainter& painter) override
    {
        ++draws;
        lastDrawn = presentationValue(QStringLiteral("current")).toDouble();
        painter.setPen(QPen(Qt::blue, 4));
        painter.drawArc(bounds().adjusted(4, 4, -4, -4), 90 * 16, int(-lastDrawn * 360 * 16));
    }
};

class RingView : public UIView {
public:
    RingView() : UIView(QRectF(100, 100, 100, 100), std::make_unique<RingLayer>()) {}
    RingLayer* ring() const { return static_cast<RingLayer*>(layer()); }
};

TEST_F(AnimationTest, CustomLayerPropertiesRedrawEveryFrame)
{
    auto* view = new RingView;
    window->addSubview(view);
    view->layer()->setValue(QStringLiteral("current"), 0.0);
    grabScreen();
    auto grow = std::make_shared<CABasicAnimation>(QStringLiteral("current"));
    grow->fromValue = 0.0;
    grow->toValue = 1.0;
    grow->duration = 1.0;
    grow->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    view->layer()->setValue(QStringLiteral("current"), 1.0);
    view->layer()->addAnimation(grow, QStringLiteral("currentAnimation"));
    advance(milliseconds(500));
    grabScreen();
    EXPECT_NEAR(view->ring()->lastDrawn, 0.5, 0.05);
    advance(milliseconds(600));
    grabScreen();
    EXPECT_EQ(view->ring()->lastDrawn, 1.0);
}

TEST_F(AnimationTest, PushTransitionSlidesTheOldContentOut)
{
    UIView* content = addView(QRectF(0, 0, 320, 568));
    content->setBackgroundColor(Qt::red);
    auto push = std::make_shared<CATransition>();
    push->type = CATransition::Type::Push;
    push->subtype = CATransition::Subtype::FromRight;
    push->duration = 0.3;
    push->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    bool done = false;
    push->didStop = [&](bool finished) { done = finished; };
    window->layer()->addAnimation(push);
    content->setBackgroundColor(Qt::blue); // the new content
    advance(milliseconds(150));
    QImage mid = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(mid, {50, 300}), Qt::red)) << "old content still on the left half";
    EXPECT_TRUE(sameColor(pixelAt(mid, {270, 300}), Qt::blue)) << "new content coming from the right";
    advance(milliseconds(200));
    EXPECT_TRUE(done);
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {50, 300}), Qt::blue));
}

} // namespace
