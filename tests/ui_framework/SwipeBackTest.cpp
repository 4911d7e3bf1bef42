// The swipe kit: the two back animations, the edge pan that drags a screen away (popped from a
// navigation stack, dismissed otherwise) and what a finger's release decides.
#include "UiFrameworkTest.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/transition/FadeOutAnimation.h"
#include "ui_framework/transition/NormalDismissAnimation.h"
#include "ui_framework/transition/SwipeUpInteractiveTransition.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace uikittest;
using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

static_assert(std::is_abstract_v<BaseInteractionController>, "a subclass says how it is wired to its screen");

class ClosingScreen : public ZqBaseViewController {
public:
    void prepareDismissViewController() override { ++prepared; }
    int prepared = 0;
};

// What a container installs: an animation for going back and the swipe while it drags.
class SwipeKit : public UINavigationControllerDelegate, public UIViewControllerTransitioningDelegate {
public:
    UIViewControllerAnimatedTransitioningPtr animationControllerForOperation(UINavigationController*, UINavigationControllerOperation operation,
                                                                             UIViewController*, UIViewController*) override
    {
        return operation == UINavigationControllerOperation::Pop ? animation : nullptr;
    }
    UIViewControllerInteractiveTransitioningPtr interactionControllerForAnimationController(UINavigationController*,
                                                                                            const UIViewControllerAnimatedTransitioningPtr&) override
    {
        return swipe->interacting() ? swipe : nullptr;
    }
    UIViewControllerAnimatedTransitioningPtr animationControllerForDismissedController(UIViewController*) override { return animation; }
    UIViewControllerInteractiveTransitioningPtr interactionControllerForDismissal(const UIViewControllerAnimatedTransitioningPtr&) override
    {
        return swipe->interacting() ? swipe : nullptr;
    }

    std::shared_ptr<BaseReversibleAnimation> animation = std::make_shared<FadeOutAnimation>();
    std::shared_ptr<SwipeUpInteractiveTransition> swipe = std::make_shared<SwipeUpInteractiveTransition>();
};

QRectF frameInWindow(UIViewController* controller)
{
    UIView* view = controller->view();
    return view->convertRectToView(view->bounds(), nullptr);
}

qreal shownLeft(UIView* view)
{
    return view->layer()->presentationValue(QStringLiteral("position")).toPointF().x() - view->bounds().width() / 2;
}

class SwipeBackTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        navigation = showNavigation(&root);
        screen = ZqBaseViewController::create<ClosingScreen>();
        navigation->pushViewController(screen, false);
        navigation->setDelegate(&kit);
        kit.swipe->wireToViewController(screen);
    }
    void TearDown() override
    {
        if (navigation)
            navigation->setDelegate(nullptr);
        UiFrameworkTest::TearDown();
    }
    // A finger down at the left edge, moved right in steps to `x` (then, when given, back to
    // `backTo`), resting before it lifts unless `lift` is false.
    void dragFromEdge(qreal x, std::optional<qreal> backTo = {}, bool lift = true)
    {
        QPointF at(kEdgeX, 300);
        touchDown(at);
        while (at.x() < x) {
            advance(16ms);
            at.setX(std::min(x, at.x() + 12));
            touchMove(at);
        }
        if (backTo) {
            advance(16ms);
            at.setX(*backTo);
            touchMove(at);
        }
        advance(200ms);
        if (lift)
            touchUp(at);
    }

    static constexpr qreal kEdgeX = 4;
    UIViewController* root = nullptr;
    QPointer<UINavigationController> navigation;
    QPointer<ClosingScreen> screen;
    SwipeKit kit;
};

struct ReleaseCase {
    const char* name;
    qreal fraction;              // of the width, where the finger lifts
    std::optional<qreal> backTo; // then dragged back to this x before lifting
    bool cancelled;              // the gesture is cancelled instead of ending
    bool closes;
};

void PrintTo(const ReleaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwipeReleaseTest : public SwipeBackTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SwipeReleaseTest, ClosesOnlyPastAThirdOfTheWidth)
{
    const ReleaseCase& c = GetParam();
    const qreal width = screen->view()->bounds().width();
    dragFromEdge(kEdgeX + c.fraction * width, c.backTo, !c.cancelled);
    if (c.cancelled) {
        kit.swipe->screenEdgePanGesture()->setEnabled(false);
        touchUp(QPointF(kEdgeX + c.fraction * width, 300));
    }
    EXPECT_FALSE(kit.swipe->interacting());
    advance(800ms);
    EXPECT_EQ(navigation->topViewController() == screen, !c.closes);
    EXPECT_EQ(navigation->viewControllers().size(), c.closes ? 1 : 2);
    EXPECT_EQ(screen ? screen->prepared : 1, c.closes ? 1 : 0);
    UIViewController* top = navigation->topViewController();
    EXPECT_EQ(frameInWindow(top), window->bounds());
    EXPECT_EQ(top->view()->superview(), navigation->view());
}

INSTANTIATE_TEST_SUITE_P(
    SwipeBack, SwipeReleaseTest,
    ::testing::Values(ReleaseCase{"at_a_third", 0.33, {}, false, false}, ReleaseCase{"just_past_a_third", 0.34, {}, false, true},
                      ReleaseCase{"all_the_way", 1.0, {}, false, true},
                      ReleaseCase{"dragged_back_left", 0.5, 0.0, false, false},
                      ReleaseCase{"cancelled_past_a_third", 0.6, {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeBackTest, TheScreenFollowsTheFingerWithTheFadeOut)
{
    // Something to see on both screens.
    root->view()->setBackgroundColor(QColor(200, 225, 245));
    auto* below = new UILabel(QRectF(20, 200, 280, 40));
    below->setText(QStringLiteral("下面的页面"));
    root->view()->addSubview(below);
    screen->navigationHeader()->setupTitle(QStringLiteral("滑动返回"));
    const qreal width = screen->view()->bounds().width();
    dragFromEdge(kEdgeX + width / 2, {}, false);
    EXPECT_TRUE(kit.swipe->interacting());
    EXPECT_TRUE(kit.swipe->shouldComplete());
    EXPECT_NEAR(kit.swipe->percentComplete(), 0.5, 0.01);
    EXPECT_NEAR(kit.swipe->completionSpeed(), 0.5, 0.01) << "the rest runs as fast as the part dragged";
    EXPECT_NEAR(shownLeft(screen->view()), width / 2, 1);
    const qreal scale = root->view()->layer()->presentationTransform().m11();
    EXPECT_GT(scale, 0.95);
    EXPECT_LT(scale, 1.0);
    EXPECT_EQ(screen->view()->layer()->shadowOpacity(), 1.0f);
    EXPECT_EQ(screen->view()->layer()->shadowOffset(), QSizeF(1, 1));
    EXPECT_EQ(screen->view()->layer()->shadowRadius(), 5);
    saveGalleryImage(QStringLiteral("ui_framework_swipe_half_width.png"));
    touchUp(QPointF(kEdgeX + width / 2, 300));
    advance(800ms);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(SwipeBackTest, NormalDismissBringsTheScreenBelowBackFromHalfAScreenLeft)
{
    kit.animation = std::make_shared<NormalDismissAnimation>();
    const qreal width = screen->view()->bounds().width();
    dragFromEdge(kEdgeX + width / 2, {}, false);
    EXPECT_NEAR(shownLeft(screen->view()), width / 2, 1);
    EXPECT_NEAR(shownLeft(root->view()), -width / 4, 1);
    touchUp(QPointF(kEdgeX + width / 2, 300));
    advance(800ms);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(frameInWindow(root), window->bounds());
}

TEST_F(SwipeBackTest, AScreenOutsideANavigationStackIsDismissed)
{
    auto* presented = ZqBaseViewController::create<ClosingScreen>();
    QPointer<ClosingScreen> watch = presented;
    navigation->presentViewController(presented, false);
    presented->setTransitioningDelegate(&kit);
    kit.swipe->wireToViewController(presented);
    dragFromEdge(kEdgeX + 0.5 * presented->view()->bounds().width());
    advance(800ms);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->view()->window(), window.get());
    EXPECT_EQ(navigation->topViewController(), screen) << "the stack below is untouched";
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->prepared, 1);
}

TEST_F(SwipeBackTest, ARootScreensSwipeClosesAndTearsDownNothing)
{
    auto* lone = ZqBaseViewController::create<ClosingScreen>();
    QPointer<ClosingScreen> watch = lone;
    auto* stack = new UINavigationController(lone);
    stack->setNavigationBarHidden(true);
    stack->setDelegate(&kit);
    window->setRootViewController(stack);
    kit.swipe->wireToViewController(lone);
    dragFromEdge(200);
    advance(800ms);
    ASSERT_TRUE(watch);
    EXPECT_EQ(stack->topViewController(), lone);
    EXPECT_EQ(watch->prepared, 0);
    EXPECT_FALSE(kit.swipe->interacting());
    stack->setDelegate(nullptr);
}

TEST_F(SwipeBackTest, PreparingTwiceLeavesOneEdgePan)
{
    UIView* view = screen->view();
    auto* foreign = new UIScreenEdgePanGestureRecognizer;
    view->addGestureRecognizer(foreign);
    auto* tap = new UIPanGestureRecognizer;
    view->addGestureRecognizer(tap);
    kit.swipe->prepareGestureRecongnizerInView(view);
    kit.swipe->prepareGestureRecongnizerInView(view);
    int edgePans = 0;
    for (UIGestureRecognizer* r : view->gestureRecognizers())
        edgePans += dynamic_cast<UIScreenEdgePanGestureRecognizer*>(r) ? 1 : 0;
    EXPECT_EQ(edgePans, 1);
    EXPECT_TRUE(view->gestureRecognizers().contains(kit.swipe->screenEdgePanGesture()));
    EXPECT_TRUE(view->gestureRecognizers().contains(tap)) << "other recognizers stay";
    EXPECT_EQ(kit.swipe->screenEdgePanGesture()->edges(), UIRectEdge::Left);

    // Gone with its controller.
    kit.swipe.reset();
    for (UIGestureRecognizer* r : view->gestureRecognizers())
        EXPECT_FALSE(dynamic_cast<UIScreenEdgePanGestureRecognizer*>(r));
}

TEST_F(SwipeBackTest, TheScreensOwnGesturesWaitForTheEdgePan)
{
    UIView* view = screen->view();
    auto* inner = new UIView(QRectF(0, 100, 320, 200));
    view->addSubview(inner);
    auto* innerPan = new UIPanGestureRecognizer;
    inner->addGestureRecognizer(innerPan);
    auto* ownPan = new UIPanGestureRecognizer;
    view->addGestureRecognizer(ownPan);
    UIGestureRecognizer* edge = kit.swipe->screenEdgePanGesture();
    struct Case {
        UIGestureRecognizer* asking;
        UIGestureRecognizer* other;
        bool waits;
    };
    for (const Case& c : {Case{edge, innerPan, true}, Case{edge, ownPan, true},
                          Case{edge, navigation->interactivePopGestureRecognizer(), false}, Case{innerPan, ownPan, false}})
        EXPECT_EQ(kit.swipe->gestureRecognizerShouldBeRequiredToFailBy(c.asking, c.other), c.waits);

    // A drag away from the edge is the inner view's; one from the edge closes the screen and
    // the inner pan never begins.
    bool innerBegan = false;
    innerPan->addTarget(nullptr, [&](UIGestureRecognizer* r) { innerBegan |= r->state() == UIGestureRecognizerState::Began; });
    drag(QPointF(100, 200), QPointF(200, 200));
    advance(800ms);
    EXPECT_TRUE(innerBegan);
    EXPECT_EQ(navigation->topViewController(), screen);
    innerBegan = false;
    dragFromEdge(200);
    advance(800ms);
    EXPECT_FALSE(innerBegan);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST(ReversibleAnimationTest, AnswersItsDurationAndSnapshotsAView)
{
    FadeOutAnimation animation;
    EXPECT_EQ(animation.transitionDuration(nullptr), 0.4);
    animation.setDuration(0.25);
    EXPECT_EQ(animation.transitionDuration(nullptr), 0.25);

    UIView view(QRectF(30, 40, 100, 50));
    view.setBackgroundColor(Qt::red);
    const std::unique_ptr<UIView> snapshot = BaseReversibleAnimation::createSnapshots(&view, true, 0.5);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->frame(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(snapshot->alpha(), 0.5);
    auto* pictureView = dynamic_cast<UIImageView*>(snapshot.get());
    ASSERT_TRUE(pictureView);
    const QImage picture = pictureView->image().image();
    EXPECT_EQ(picture.size(), QSize(200, 100)) << "two pixels a point";
    EXPECT_TRUE(sameColor(picture.pixelColor(100, 50), Qt::red)) << picture.pixelColor(100, 50).name().toStdString();
}

} // namespace
