#include "UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIPinchGestureRecognizer.h"
#include "uikit/UIRotationGestureRecognizer.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

using namespace uikittest;

namespace {

using S = UIGestureRecognizerState;

class GestureTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        pad = new UIView(QRectF(0, 100, 320, 300));
        window->addSubview(pad);
    }
    // Records the states a recognizer reports to its action.
    template<typename R>
    R* add(QList<S>* states, UIView* view = nullptr)
    {
        auto* r = new R([states](UIGestureRecognizer* g) { states->append(g->state()); });
        (view ? view : pad)->addGestureRecognizer(r);
        return r;
    }
    UIView* pad = nullptr;
};

TEST_F(GestureTest, SingleTapRecognizesOnLift)
{
    QList<S> states;
    add<UITapGestureRecognizer>(&states);
    tap({100, 200});
    EXPECT_EQ(states, QList<S>{S::Recognized});
    drag({100, 200}, {150, 200}); // moving fails a tap
    EXPECT_EQ(states.size(), 1);
}

TEST_F(GestureTest, DisablingStopsRecognitionUntilEnabledAgainIdleOrMidTouch)
{
    QList<S> states;
    auto* recognizer = add<UITapGestureRecognizer>(&states);
    recognizer->setEnabled(false);
    tap({100, 200});
    EXPECT_TRUE(states.isEmpty());
    recognizer->setEnabled(true);
    tap({100, 200});
    EXPECT_EQ(states, QList<S>{S::Recognized}) << "disabled while idle";

    touchDown({100, 200});
    recognizer->setEnabled(false);
    touchUp({100, 200});
    recognizer->setEnabled(true);
    tap({100, 200});
    EXPECT_EQ(states, (QList<S>{S::Recognized, S::Recognized})) << "disabled with a finger down";
}

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail)
{
    QList<S> singles, doubles;
    auto* single = add<UITapGestureRecognizer>(&singles);
    auto* twice = add<UITapGestureRecognizer>(&doubles);
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);

    QPointF where;
    single->addTarget(nullptr, [&](UIGestureRecognizer* g) { where = g->locationInView(pad); });
    tap({100, 200});
    EXPECT_TRUE(singles.isEmpty()) << "waits while a second tap may come";
    clock->advance(std::chrono::milliseconds(400));
    EXPECT_EQ(singles, QList<S>{S::Recognized});
    EXPECT_EQ(where, QPointF(100, 100)) << "where the finger was, in the pad";
    EXPECT_TRUE(doubles.isEmpty());

    singles.clear();
    tap({100, 200});
    clock->advance(std::chrono::milliseconds(100));
    tap({102, 201});
    EXPECT_EQ(doubles, QList<S>{S::Recognized});
    clock->advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(singles.isEmpty()) << "the double tap won";
}

TEST_F(GestureTest, LongPressBeginsAfterHalfASecondAndFollowsTheFinger)
{
    QList<S> states;
    add<UILongPressGestureRecognizer>(&states);
    touchDown({100, 200});
    clock->advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(states.isEmpty());
    clock->advance(std::chrono::milliseconds(150));
    EXPECT_EQ(states, QList<S>{S::Began});
    touchMove({140, 220});
    touchUp({140, 220});
    EXPECT_EQ(states, (QList<S>{S::Began, S::Changed, S::Ended}));
    // Lifting early fails it.
    states.clear();
    tap({100, 200});
    clock->advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity)
{
    QList<S> states;
    QPointF translation, velocity;
    auto* pan = add<UIPanGestureRecognizer>(&states);
    pan->addTarget(nullptr, [&](UIGestureRecognizer* g) {
        auto* p = static_cast<UIPanGestureRecognizer*>(g);
        translation = p->translationInView(pad);
        velocity = p->velocityInView(pad);
    });
    touchDown({50, 200});
    for (int i = 1; i <= 10; ++i) {
        clock->advance(std::chrono::milliseconds(10));
        touchMove({50 + 10.0 * i, 200});
    }
    EXPECT_EQ(translation, QPointF(100, 0));
    EXPECT_NEAR(velocity.x(), 1000, 50) << "10 points every 10 ms";
    pan->setTranslation(QPointF(), pad);
    touchMove({160, 210});
    EXPECT_EQ(translation, QPointF(10, 10));
    touchUp({160, 210});
    EXPECT_EQ(states.first(), S::Began);
    EXPECT_EQ(states.last(), S::Ended);
}

TEST_F(GestureTest, PanCancelsTheButtonUnderTheFinger)
{
    auto* button = new UIButton(UIButtonType::System, QRectF(20, 20, 200, 60));
    pad->addSubview(button);
    QStringList events;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { events << QStringLiteral("up"); });
    button->addAction(UIControlEvent::TouchCancel, [&](UIControl*, UIEvent*) { events << QStringLiteral("cancel"); });
    QList<S> states;
    add<UIPanGestureRecognizer>(&states);
    drag({40, 140}, {100, 150});
    EXPECT_EQ(events, QStringList{QStringLiteral("cancel")});
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(GestureTest, ButtonKeepsItsTapFromASuperviewTapRecognizer)
{
    auto* button = new UIButton(UIButtonType::System, QRectF(20, 20, 100, 40));
    pad->addSubview(button);
    int pressed = 0;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++pressed; });
    QList<S> states;
    add<UITapGestureRecognizer>(&states);
    tap({50, 140});
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(states.isEmpty());
    tap({250, 300}); // elsewhere the recognizer takes the tap
    EXPECT_EQ(states, QList<S>{S::Recognized});
}

TEST_F(GestureTest, PinchAndRotationFollowTwoFingers)
{
    QList<S> pinchStates, rotationStates;
    auto* pinch = add<UIPinchGestureRecognizer>(&pinchStates);
    qreal scale = 0;
    pinch->addTarget(nullptr, [&](UIGestureRecognizer*) { scale = pinch->scale(); });
    twoFingers({110, 250}, {210, 250}, {60, 250}, {260, 250});
    EXPECT_NEAR(scale, 2.0, 0.01);
    EXPECT_EQ(pinchStates.last(), S::Ended);

    pad->removeGestureRecognizer(pinch);
    auto* rotation = add<UIRotationGestureRecognizer>(&rotationStates);
    qreal angle = 0;
    rotation->addTarget(nullptr, [&](UIGestureRecognizer*) { angle = rotation->rotation(); });
    // A quarter turn clockwise about (160, 250).
    twoFingers({110, 250}, {210, 250}, {160, 200}, {160, 300});
    EXPECT_NEAR(angle, M_PI / 2, 0.02);
    EXPECT_EQ(rotationStates.first(), S::Began);
}

TEST_F(GestureTest, TwoFingerGesturesWaitForTheirThreshold)
{
    QList<S> pinchStates;
    auto* pinch = add<UIPinchGestureRecognizer>(&pinchStates);
    twoFingers({110, 250}, {210, 250}, {109, 250}, {211, 250}); // 2 points wider
    EXPECT_TRUE(pinchStates.isEmpty());
    pad->removeGestureRecognizer(pinch);

    QList<S> rotationStates;
    add<UIRotationGestureRecognizer>(&rotationStates);
    twoFingers({110, 250}, {210, 250}, {110, 250}, {210, 252}); // about 0.02 rad
    EXPECT_TRUE(rotationStates.isEmpty());
}

// A set value moves the start: a screen already zoomed to 3 sets that scale as the pinch
// begins and reads on from there; a handler taking a rotation step by step sets it back to 0
// after each report, and the steps add up to the whole turn.
TEST_F(GestureTest, TwoFingerGesturesCountOnFromASetValue)
{
    QList<S> states;
    auto* pinch = add<UIPinchGestureRecognizer>(&states);
    qreal spreadAtBegin = 0, scale = 0;
    pinch->addTarget(nullptr, [&](UIGestureRecognizer* g) {
        if (g->state() == S::Began) {
            spreadAtBegin = QLineF(g->locationOfTouch(0, nullptr), g->locationOfTouch(1, nullptr)).length();
            pinch->setScale(3);
        }
        scale = pinch->scale();
    });
    twoFingers({110, 250}, {210, 250}, {60, 250}, {260, 250});
    ASSERT_GT(spreadAtBegin, 100);
    EXPECT_NEAR(scale, 3 * 200 / spreadAtBegin, 0.01);
    pad->removeGestureRecognizer(pinch);

    auto* rotation = add<UIRotationGestureRecognizer>(&states);
    qreal angle = 0;
    rotation->addTarget(nullptr, [&](UIGestureRecognizer*) {
        angle += rotation->rotation();
        rotation->setRotation(0);
    });
    twoFingers({110, 250}, {210, 250}, {160, 200}, {160, 300});
    EXPECT_NEAR(angle, M_PI / 2, 0.02);
}

TEST_F(GestureTest, SimultaneousRecognitionNeedsTheDelegate)
{
    struct Together : UIGestureRecognizerDelegate {
        bool allow = false;
        bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) override { return allow; }
    } delegate;
    QList<S> pinchStates, rotationStates;
    auto* pinch = add<UIPinchGestureRecognizer>(&pinchStates);
    auto* rotation = add<UIRotationGestureRecognizer>(&rotationStates);
    pinch->setDelegate(&delegate);
    // Spread and turn at once.
    twoFingers({130, 250}, {190, 250}, {160, 180}, {160, 320});
    EXPECT_NE(pinchStates.isEmpty(), rotationStates.isEmpty()) << "only one wins";
    pinchStates.clear();
    rotationStates.clear();
    delegate.allow = true;
    twoFingers({130, 250}, {190, 250}, {160, 180}, {160, 320});
    EXPECT_FALSE(pinchStates.isEmpty());
    EXPECT_FALSE(rotationStates.isEmpty());
    pinch->setDelegate(nullptr);
    Q_UNUSED(rotation);
}

TEST_F(GestureTest, DelegatesRefuseTouchesAndBeginnings)
{
    struct Gate : UIGestureRecognizerDelegate {
        bool receive = true;
        bool begin = true;
        bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch*) override { return receive; }
        bool gestureRecognizerShouldBegin(UIGestureRecognizer*) override { return begin; }
    } gate;
    QList<S> states;
    auto* tapRecognizer = add<UITapGestureRecognizer>(&states);
    tapRecognizer->setDelegate(&gate);
    gate.receive = false;
    tap({100, 200});
    gate.receive = true;
    gate.begin = false;
    tap({100, 200});
    EXPECT_TRUE(states.isEmpty());
    gate.begin = true;
    tap({100, 200});
    EXPECT_EQ(states, QList<S>{S::Recognized});
    tapRecognizer->setDelegate(nullptr);
}

struct SwipeCase {
    const char* name;
    QPointF to;
    bool recognized;
};

class SwipeTest : public GestureTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, RecognizesOnlyItsDirection)
{
    QList<S> states;
    auto* swipe = add<UISwipeGestureRecognizer>(&states);
    swipe->setDirection(UISwipeGestureRecognizerDirectionFlag::Left | UISwipeGestureRecognizerDirectionFlag::Up);
    drag({160, 250}, GetParam().to, 5);
    EXPECT_EQ(!states.isEmpty(), GetParam().recognized) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeTest,
                         ::testing::Values(SwipeCase{"left", {60, 255}, true}, SwipeCase{"up", {165, 150}, true},
                                           SwipeCase{"right", {260, 250}, false}, SwipeCase{"too short", {130, 250}, false},
                                           SwipeCase{"diagonal", {100, 190}, false}));

TEST_F(GestureTest, ScreenEdgePanStartsOnlyAtItsEdge)
{
    QList<S> states;
    auto* edge = add<UIScreenEdgePanGestureRecognizer>(&states, window.get());
    edge->setEdges(UIRectEdge::Left);
    drag({100, 300}, {200, 300});
    EXPECT_TRUE(states.isEmpty());
    drag({5, 300}, {150, 300});
    EXPECT_EQ(states.first(), S::Began);
    EXPECT_EQ(states.last(), S::Ended);
}

} // namespace
