// Custom transitions: a navigation delegate's or a transitioning delegate's animation object in
// place of the standard slide, driven by the clock or by a percent-driven interaction
// controller, and a gesture delegate that makes other recognizers wait for its own.
#include "ControllerTestSupport.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIPercentDrivenInteractiveTransition.h"
#include "uikit/UIViewControllerTransitioning.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

qreal shownCenterX(UIViewController* controller)
{
    return controller->view()->layer()->presentationValue(QStringLiteral("position")).toPointF().x();
}

// Slides the leaving screen out to the right, evenly over 0.4 s, over the arriving one.
class SlideOffAnimator : public UIViewControllerAnimatedTransitioning {
public:
    double transitionDuration(const UIViewControllerContextTransitioningPtr&) const override { return 0.4; }
    void animateTransition(const UIViewControllerContextTransitioningPtr& context) override
    {
        UIView* from = context->viewForKey(UITransitionContextKey::From);
        UIView* to = context->viewForKey(UITransitionContextKey::To);
        context->containerView()->addSubview(to);
        context->containerView()->sendSubviewToBack(to);
        const QRectF end =
            context->initialFrameForViewController(context->viewControllerForKey(UITransitionContextKey::From)).translated(320, 0);
        UIView::animate(
            0.4, 0, UIViewAnimationOption::CurveLinear, [from, end] { from->setFrame(end); },
            [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    }
    void animationEnded(bool completed) override { ended << completed; }

    QList<bool> ended;
};

class CustomNavigationDelegate : public RecordingNavigationDelegate {
public:
    using RecordingNavigationDelegate::RecordingNavigationDelegate;
    UIViewControllerAnimatedTransitioningPtr animationControllerForOperation(UINavigationController*, UINavigationControllerOperation,
                                                                             UIViewController*, UIViewController*) override
    {
        return animator;
    }
    UIViewControllerInteractiveTransitioningPtr interactionControllerForAnimationController(UINavigationController*,
                                                                                            const UIViewControllerAnimatedTransitioningPtr&) override
    {
        return interactive ? interaction : nullptr;
    }

    std::shared_ptr<SlideOffAnimator> animator = std::make_shared<SlideOffAnimator>();
    std::shared_ptr<UIPercentDrivenInteractiveTransition> interaction = std::make_shared<UIPercentDrivenInteractiveTransition>();
    bool interactive = true;
};

class CustomNavigationTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        nav = new Recording<UINavigationController>(QStringLiteral("N"), log);
        nav->setNavigationBarHidden(true);
        nav->pushViewController(controller(QStringLiteral("A")), false);
        nav->pushViewController(controller(QStringLiteral("B")), false);
        window->setRootViewController(nav);
        nav->setDelegate(&delegate);
        nav->viewControllers().first()->view();
        log.take();
    }
    void TearDown() override
    {
        if (nav)
            nav->setDelegate(nullptr);
        UIKitTest::TearDown();
    }
    RecordingController* controller(const QString& name) { return new RecordingController(name, log); }
    QStringList stackNames() const
    {
        QStringList names;
        for (UIViewController* c : nav->viewControllers())
            names << c->objectName();
        return names;
    }

    EventLog log;
    CustomNavigationDelegate delegate{log};
    QPointer<UINavigationController> nav; // owned by the window
};

const QStringList kPopStart = lines({"B willMoveToParent null", "delegate willShow A animated",
                                     "B viewWillDisappear animated [from parent]", "A viewWillAppear animated"});

struct InteractivePopCase {
    const char* name;
    bool finishes;
    QStringList events;
    QStringList stack;
};

void PrintTo(const InteractivePopCase& c, std::ostream* out)
{
    *out << c.name;
}

class InteractivePopTest : public CustomNavigationTest, public ::testing::WithParamInterface<InteractivePopCase> {};

TEST_P(InteractivePopTest, FollowsTheFractionThenFinishesOrGoesBack)
{
    const InteractivePopCase& c = GetParam();
    UIViewController* a = nav->viewControllers().at(0);
    UIViewController* b = nav->viewControllers().at(1);
    nav->popViewControllerAnimated(true);
    // Nothing moves on its own while the transition waits for the hand.
    advance(300ms);
    EXPECT_NEAR(shownCenterX(b), 160, 0.5);
    delegate.interaction->updateInteractiveTransition(0.5);
    EXPECT_NEAR(shownCenterX(b), 320, 0.5) << "half way, at once";
    EXPECT_EQ(a->view()->superview(), b->view()->superview()) << "both in the container view";
    EXPECT_NE(b->view()->superview(), nav->view());
    EXPECT_EQ(log.take(), kPopStart);

    if (c.finishes)
        delegate.interaction->finishInteractiveTransition();
    else
        delegate.interaction->cancelInteractiveTransition();
    advance(100ms);
    EXPECT_NEAR(shownCenterX(b), c.finishes ? 400 : 240, 8) << "runs on from where the hand left it";
    advance(400ms);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(stackNames(), c.stack);
    EXPECT_EQ(delegate.animator->ended, QList<bool>({c.finishes}));
    UIViewController* top = nav->topViewController();
    EXPECT_EQ(top->view()->superview(), nav->view()) << "the container view is gone";
    EXPECT_EQ(nav->view()->subviews().size(), 2) << "the bar and the top screen";
    EXPECT_EQ(screenFrame(top), window->bounds());
    // The hand has no say any more.
    delegate.interaction->updateInteractiveTransition(0.8);
    EXPECT_EQ(screenFrame(top), window->bounds());
}

INSTANTIATE_TEST_SUITE_P(
    CustomTransition, InteractivePopTest,
    ::testing::Values(InteractivePopCase{"finished", true,
                                         lines({"B viewDidDisappear animated [from parent]", "A viewDidAppear animated",
                                                "B didMoveToParent null", "delegate didShow A animated"}),
                                         {QStringLiteral("A")}},
                      InteractivePopCase{"cancelled", false,
                                         lines({"A viewWillDisappear animated", "A viewDidDisappear animated",
                                                "B viewWillAppear animated", "B viewDidAppear animated", "B didMoveToParent N"}),
                                         {QStringLiteral("A"), QStringLiteral("B")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomNavigationTest, WithoutAnInteractionControllerTheAnimationRunsOnTheClock)
{
    delegate.interactive = false;
    UIViewController* b = nav->topViewController();
    nav->popViewControllerAnimated(true);
    advance(200ms);
    EXPECT_NEAR(shownCenterX(b), 320, 8);
    advance(300ms);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(delegate.animator->ended, QList<bool>({true}));

    auto* c = controller(QStringLiteral("C"));
    nav->pushViewController(c, true);
    advance(500ms);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(c->view()->superview(), nav->view());
    EXPECT_EQ(screenFrame(c), window->bounds());
}

TEST_F(CustomNavigationTest, ATransitionAskedForWhileTheHandHoldsOneCancelsIt)
{
    nav->popViewControllerAnimated(true);
    delegate.interaction->updateInteractiveTransition(0.6);
    nav->pushViewController(controller(QStringLiteral("C")), false);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(delegate.animator->ended, QList<bool>({false}));
}

TEST_F(CustomNavigationTest, NoSpeedLeftEndsTheTransitionAtOnce)
{
    delegate.interaction->setCompletionSpeed(0);
    nav->popViewControllerAnimated(true);
    delegate.interaction->updateInteractiveTransition(1);
    delegate.interaction->finishInteractiveTransition();
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A")}));
}

TEST_F(UIKitTest, ATabBarComingBackWithACustomPopShowsFromTheStart)
{
    EventLog log;
    CustomNavigationDelegate delegate(log);
    auto* tabs = new UITabBarController;
    auto* nav = new UINavigationController(new UIViewController);
    nav->setNavigationBarHidden(true);
    tabs->setViewControllers({nav, new UIViewController});
    window->setRootViewController(tabs);
    auto* pushed = new UIViewController;
    pushed->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(pushed, false);
    ASSERT_TRUE(tabs->tabBar()->isHidden());
    nav->setDelegate(&delegate);

    nav->popViewControllerAnimated(true);
    delegate.interaction->updateInteractiveTransition(0.3);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(tabs->tabBar()->frame().left(), 0) << "in its place, not shifted with a slide";
    delegate.interaction->cancelInteractiveTransition();
    advance(500ms);
    EXPECT_TRUE(tabs->tabBar()->isHidden()) << "hidden again with the pushed screen back on top";
    nav->setDelegate(nullptr);
}

// MARK: dismissal

class CustomDismissalDelegate : public UIViewControllerTransitioningDelegate {
public:
    UIViewControllerAnimatedTransitioningPtr animationControllerForDismissedController(UIViewController*) override { return animator; }
    UIViewControllerInteractiveTransitioningPtr interactionControllerForDismissal(const UIViewControllerAnimatedTransitioningPtr&) override
    {
        return interaction;
    }

    std::shared_ptr<SlideOffAnimator> animator = std::make_shared<SlideOffAnimator>();
    std::shared_ptr<UIPercentDrivenInteractiveTransition> interaction = std::make_shared<UIPercentDrivenInteractiveTransition>();
};

struct DismissalCase {
    const char* name;
    bool finishes;
    QStringList events;
};

void PrintTo(const DismissalCase& c, std::ostream* out)
{
    *out << c.name;
}

class CustomDismissalTest : public UIKitTest, public ::testing::WithParamInterface<DismissalCase> {
protected:
    EventLog log;
    CustomDismissalDelegate transitioning;
};

TEST_P(CustomDismissalTest, FollowsTheFractionThenFinishesOrStaysPresented)
{
    const DismissalCase& c = GetParam();
    auto* root = new RecordingController(QStringLiteral("A"), log);
    window->setRootViewController(root);
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    root->presentViewController(presented, false);
    presented->setTransitioningDelegate(&transitioning);
    log.take();

    int completions = 0;
    presented->dismissViewControllerAnimated(true, [&] { ++completions; });
    transitioning.interaction->updateInteractiveTransition(0.5);
    EXPECT_NEAR(shownCenterX(presented), 320, 0.5);
    EXPECT_EQ(root->view()->window(), window.get()) << "the covered screen shows beneath";
    if (c.finishes)
        transitioning.interaction->finishInteractiveTransition();
    else
        transitioning.interaction->cancelInteractiveTransition();
    advance(500ms);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(completions, c.finishes ? 1 : 0);
    EXPECT_EQ(root->presentedViewController(), c.finishes ? nullptr : presented);
    EXPECT_EQ(root->view()->window() != nullptr, c.finishes);
    if (c.finishes) {
        EXPECT_EQ(root->view()->superview(), window.get());
        EXPECT_EQ(root->view()->frame(), window->bounds());
    } else {
        EXPECT_EQ(presented->view()->superview(), window.get());
        EXPECT_EQ(screenFrame(presented), window->bounds());
        // It can still be dismissed, the standard way this time.
        presented->setTransitioningDelegate(nullptr);
        presented->dismissViewControllerAnimated(false, [&] { ++completions; });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(root->view()->superview(), window.get());
    }
}

INSTANTIATE_TEST_SUITE_P(CustomTransition, CustomDismissalTest,
                         ::testing::Values(DismissalCase{"finished", true,
                                                         lines({"M viewWillDisappear animated [dismissed]", "A viewWillAppear animated",
                                                                "A viewDidAppear animated", "M viewDidDisappear animated [dismissed]"})},
                                           DismissalCase{"cancelled", false,
                                                         lines({"M viewWillDisappear animated [dismissed]", "A viewWillAppear animated",
                                                                "A viewWillDisappear animated", "A viewDidDisappear animated",
                                                                "M viewWillAppear animated", "M viewDidAppear animated"})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIKitTest, AContainerGoneMidTransitionLeavesNothingInTheWindow)
{
    CustomDismissalDelegate transitioning;
    QPointer<UIViewController> root = new UIViewController;
    window->setRootViewController(root);
    auto* presented = new UIViewController;
    root->presentViewController(presented, false);
    presented->setTransitioningDelegate(&transitioning);
    presented->dismissViewControllerAnimated(true);
    transitioning.interaction->updateInteractiveTransition(0.5);

    auto* next = new UIViewController;
    window->setRootViewController(next);
    QCoreApplication::processEvents();
    ASSERT_FALSE(root) << "the old root went";
    EXPECT_EQ(window->subviews(), QList<UIView*>({next->view()})) << "no container view left to swallow touches";
    transitioning.interaction->finishInteractiveTransition();
    advance(500ms);
    EXPECT_EQ(window->subviews(), QList<UIView*>({next->view()}));
}

TEST(TransitionContextTest, CompletesOnceAndAnswersItsParticipants)
{
    UIViewController from;
    UIViewController to;
    UIViewControllerContextTransitioning::Setup setup;
    setup.from = {&from, nullptr, QRectF(0, 0, 320, 568), {}};
    setup.to = {&to, nullptr, {}, QRectF(0, 64, 320, 504)};
    QList<bool> completions;
    UIViewControllerContextTransitioning context(setup, [&](bool done) { completions << done; });
    EXPECT_EQ(context.viewControllerForKey(UITransitionContextKey::From), &from);
    EXPECT_EQ(context.viewControllerForKey(UITransitionContextKey::To), &to);
    EXPECT_EQ(context.initialFrameForViewController(&from), QRectF(0, 0, 320, 568));
    EXPECT_EQ(context.finalFrameForViewController(&to), QRectF(0, 64, 320, 504));
    EXPECT_TRUE(context.initialFrameForViewController(&to).isNull());
    context.cancelInteractiveTransition();
    context.finishInteractiveTransition();
    EXPECT_TRUE(context.transitionWasCancelled()) << "the first answer of the hand holds";
    context.completeTransition(false);
    context.completeTransition(true);
    EXPECT_EQ(completions, QList<bool>({false}));
}

// MARK: waiting for another recognizer's failure

class RequiredFirst : public UIGestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldBeRequiredToFailBy(UIGestureRecognizer*, UIGestureRecognizer*) override { return asks; }
    bool asks = false;
};

TEST_F(UIKitTest, ADelegateMakesTheRecognizersBelowWaitForItsFailure)
{
    for (bool asks : {false, true}) {
        auto* outer = new UIView(window->bounds());
        auto* inner = new UIView(QRectF(0, 0, 320, 400));
        outer->addSubview(inner);
        window->addSubview(outer);
        RequiredFirst delegate;
        delegate.asks = asks;
        auto* outerPan = new UIPanGestureRecognizer;
        outerPan->setDelegate(&delegate);
        outer->addGestureRecognizer(outerPan);
        auto* innerPan = new UIPanGestureRecognizer;
        inner->addGestureRecognizer(innerPan);
        QStringList began;
        outerPan->addTarget(nullptr, [&](UIGestureRecognizer* r) {
            if (r->state() == UIGestureRecognizerState::Began)
                began << QStringLiteral("outer");
        });
        innerPan->addTarget(nullptr, [&](UIGestureRecognizer* r) {
            if (r->state() == UIGestureRecognizerState::Began)
                began << QStringLiteral("inner");
        });
        drag(QPointF(100, 200), QPointF(200, 200));
        EXPECT_EQ(began, QStringList({asks ? QStringLiteral("outer") : QStringLiteral("inner")})) << asks;
        outerPan->setDelegate(nullptr);
        delete outer;
    }
}

TEST_F(UIKitTest, AnEdgePanStartedAwayFromTheEdgeFailsAtOnceAndLetsTheWaitingOnesGo)
{
    auto* outer = new UIView(window->bounds());
    auto* inner = new UIView(QRectF(0, 0, 320, 400));
    outer->addSubview(inner);
    window->addSubview(outer);
    RequiredFirst delegate;
    delegate.asks = true;
    auto* edgePan = new UIScreenEdgePanGestureRecognizer;
    edgePan->setEdges(UIRectEdge::Left);
    edgePan->setDelegate(&delegate);
    outer->addGestureRecognizer(edgePan);
    auto* innerPan = new UIPanGestureRecognizer;
    inner->addGestureRecognizer(innerPan);
    QStringList changes;
    innerPan->addTarget(nullptr, [&](UIGestureRecognizer* r) {
        if (r->state() == UIGestureRecognizerState::Began || r->state() == UIGestureRecognizerState::Changed)
            changes << QStringLiteral("inner");
    });
    touchDown(QPointF(100, 200));
    EXPECT_EQ(edgePan->state(), UIGestureRecognizerState::Failed);
    for (qreal x = 110; x <= 160; x += 10)
        touchMove(QPointF(x, 200));
    EXPECT_FALSE(changes.isEmpty()) << "the inner pan follows the finger before it lifts";
    touchUp(QPointF(160, 200));
    edgePan->setDelegate(nullptr);
}

} // namespace
