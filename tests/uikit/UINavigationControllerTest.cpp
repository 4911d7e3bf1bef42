// The navigation stack: the order of events of each change, the bar, transitions on the
// clock and the edge swipe.
#include "ControllerTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIPanGestureRecognizer.h"

#include "platform/SoftAssert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

using namespace uikittest;

namespace {

using namespace std::chrono_literals;

class NavigationTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        nav = new Recording<UINavigationController>(QStringLiteral("N"), log);
        nav->setDelegate(&delegate);
        // As the application's screens have it: they draw their own header.
        nav->setNavigationBarHidden(true);
        nav->pushViewController(controller(QStringLiteral("A")), false);
        window->setRootViewController(nav);
        log.take();
    }
    void TearDown() override
    {
        if (nav)
            nav->setDelegate(nullptr);
        UIKitTest::TearDown();
    }
    RecordingController* controller(const QString& name)
    {
        return new RecordingController(name, log, QColor::fromHsv(int(qHash(name) % 360), 60, 240));
    }
    // Pushes screens without animation and forgets their events.
    void pushNamed(const QStringList& names)
    {
        for (const QString& name : names)
            nav->pushViewController(controller(name), false);
        log.take();
    }
    QStringList stackNames() const
    {
        QStringList names;
        for (UIViewController* c : nav->viewControllers())
            names << c->objectName();
        return names;
    }
    UIViewController* named(const QString& name) const
    {
        for (UIViewController* c : nav->viewControllers()) {
            if (c->objectName() == name)
                return c;
        }
        return nullptr;
    }
    // A finger from the left edge to the right: `steps` moves of `stepPoints`, `stepTime`
    // apart, then a rest before it lifts.
    void edgeSwipe(qreal stepPoints, int steps, std::chrono::milliseconds stepTime, std::chrono::milliseconds rest)
    {
        QPointF at(4, 300);
        touchDown(at);
        for (int i = 0; i < steps; ++i) {
            clock->advance(stepTime);
            at += QPointF(stepPoints, 0);
            touchMove(at);
        }
        clock->advance(rest);
        touchUp(at);
    }

    EventLog log;
    RecordingNavigationDelegate delegate{log};
    QPointer<UINavigationController> nav; // owned by the window
};

struct StackCase {
    const char* name;
    QStringList before;                                   // pushed over the root A first
    std::function<void(UINavigationController*)> change;
    QStringList events;
    QStringList after;
};

void PrintTo(const StackCase& c, std::ostream* out)
{
    *out << c.name;
}

class StackOrderTest : public NavigationTest, public ::testing::WithParamInterface<StackCase> {
public:
};

TEST_P(StackOrderTest, EventsComeInThePlatformsOrder)
{
    const StackCase& c = GetParam();
    pushNamed(c.before);
    c.change(nav);
    advance(500ms);
    EXPECT_EQ(log.take(), c.events);
    EXPECT_EQ(stackNames(), c.after);
    // Only the top screen's view stays in the navigation controller, filling it.
    UIViewController* top = nav->topViewController();
    EXPECT_EQ(top->view()->superview(), nav->view());
    EXPECT_EQ(top->view()->frame(), nav->view()->bounds());
    for (UIViewController* other : nav->viewControllers()) {
        if (other != top) {
            EXPECT_FALSE(other->isViewLoaded() && other->view()->superview()) << other->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, StackOrderTest,
    ::testing::Values(
        StackCase{"pop_animated", {QStringLiteral("B")},
                  [](UINavigationController* n) { n->popViewControllerAnimated(true); },
                  lines({"B willMoveToParent null", "delegate willShow A animated",
                         "B viewWillDisappear animated [from parent]", "A viewWillAppear animated",
                         "B viewDidDisappear animated [from parent]", "A viewDidAppear animated", "B didMoveToParent null",
                         "delegate didShow A animated"}),
                  lines({"A"})},
        StackCase{"pop_instant", {QStringLiteral("B")},
                  [](UINavigationController* n) { n->popViewControllerAnimated(false); },
                  lines({"B willMoveToParent null", "delegate willShow A", "B viewWillDisappear [from parent]",
                         "A viewWillAppear", "B viewDidDisappear [from parent]", "A viewDidAppear", "B didMoveToParent null",
                         "delegate didShow A"}),
                  lines({"A"})},
        StackCase{"pop_to_root_animated", {QStringLiteral("B"), QStringLiteral("C")},
                  [](UINavigationController* n) { n->popToRootViewControllerAnimated(true); },
                  lines({"B willMoveToParent null", "C willMoveToParent null", "delegate willShow A animated",
                         "C viewWillDisappear animated [from parent]", "A viewWillAppear animated",
                         "C viewDidDisappear animated [from parent]", "A viewDidAppear animated", "B didMoveToParent null",
                         "C didMoveToParent null", "delegate didShow A animated"}),
                  lines({"A"})},
        StackCase{"pop_to_middle_instant", {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                  [](UINavigationController* n) { n->popToViewController(n->viewControllers()[1], false); },
                  lines({"C willMoveToParent null", "D willMoveToParent null", "delegate willShow B",
                         "D viewWillDisappear [from parent]", "B viewWillAppear", "D viewDidDisappear [from parent]",
                         "B viewDidAppear", "C didMoveToParent null", "D didMoveToParent null", "delegate didShow B"}),
                  lines({"A", "B"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, PushEventsComeInThePlatformsOrder)
{
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "instant");
        const QString a = animated ? QStringLiteral(" animated") : QString();
        const QString name = animated ? QStringLiteral("B") : QStringLiteral("C");
        const QString below = animated ? QStringLiteral("A") : QStringLiteral("B");
        nav->pushViewController(controller(name), animated);
        advance(500ms);
        EXPECT_EQ(log.take(), QStringList({name + u" willMoveToParent N", name + u" viewDidLoad",
                                           u"delegate willShow " + name + a, below + u" viewWillDisappear" + a,
                                           name + u" viewWillAppear" + a + u" [to parent]", below + u" viewDidDisappear" + a,
                                           name + u" viewDidAppear" + a + u" [to parent]", name + u" didMoveToParent N",
                                           u"delegate didShow " + name + a}));
    }
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(NavigationTest, PushSlidesTheNewScreenOverTheOldOnTheClock)
{
    UIViewController* a = nav->topViewController();
    auto* b = controller(QStringLiteral("B"));
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b) << "the stack changes at once";
    advance(170ms);
    const qreal bX = b->view()->layer()->presentationValue(QStringLiteral("position")).toPointF().x() - 160;
    const qreal aX = a->view()->layer()->presentationValue(QStringLiteral("position")).toPointF().x() - 160;
    EXPECT_GT(bX, 0);
    EXPECT_LT(bX, 320);
    EXPECT_LT(aX, 0) << "the old screen moves a little the other way";
    EXPECT_GT(aX, -0.3 * 320 - 1);
    advance(300ms);
    EXPECT_FALSE(a->view()->superview());
    EXPECT_EQ(b->view()->frame(), nav->view()->bounds());
}

TEST_F(NavigationTest, TransitionAskedForDuringAnotherCompletesTheFirst)
{
    nav->pushViewController(controller(QStringLiteral("B")), true);
    advance(100ms);
    log.take();
    nav->pushViewController(controller(QStringLiteral("C")), true);
    const QStringList events = log.take();
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.mid(0, 3), QStringList({QStringLiteral("A viewDidDisappear animated"),
                                             QStringLiteral("B viewDidAppear animated [to parent]"),
                                             QStringLiteral("B didMoveToParent N")}));
    advance(500ms);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(named(QStringLiteral("C"))->view()->frame(), nav->view()->bounds());
    EXPECT_FALSE(named(QStringLiteral("B"))->view()->superview());
}

TEST_F(NavigationTest, PoppedScreensAreDeletedOnTheNextTurn)
{
    pushNamed({QStringLiteral("B"), QStringLiteral("C")});
    QPointer<UIViewController> c = nav->topViewController();
    EXPECT_EQ(nav->popViewControllerAnimated(false), c.data());
    const QList<UIViewController*> popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 1);
    QPointer<UIViewController> b = popped.first();
    EXPECT_TRUE(c && b) << "still alive for whoever popped them";
    QCoreApplication::processEvents();
    EXPECT_FALSE(c);
    EXPECT_FALSE(b);
}

TEST_F(NavigationTest, PopsThatCannotHappenChangeNothing)
{
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr) << "the root stays";
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(true).isEmpty());
    platform::setSoftAssertStops(false);
    RecordingController stranger(QStringLiteral("X"), log);
    EXPECT_TRUE(nav->popToViewController(&stranger, true).isEmpty());
    nav->pushViewController(nav->topViewController(), false);
    platform::setSoftAssertStops(true);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A")}));
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(NavigationTest, TopAndVisibleController)
{
    pushNamed({QStringLiteral("B")});
    EXPECT_EQ(nav->topViewController(), named(QStringLiteral("B")));
    EXPECT_EQ(nav->visibleViewController(), named(QStringLiteral("B")));
    auto* modal = controller(QStringLiteral("M"));
    nav->topViewController()->presentViewController(modal, false);
    EXPECT_EQ(nav->topViewController(), named(QStringLiteral("B")));
    EXPECT_EQ(nav->visibleViewController(), modal);
    EXPECT_EQ(named(QStringLiteral("B"))->navigationController(), nav);
}

TEST_F(NavigationTest, SetViewControllersReplacesTheStack)
{
    pushNamed({QStringLiteral("B")});
    auto* x = controller(QStringLiteral("X"));
    auto* y = controller(QStringLiteral("Y"));
    nav->setViewControllers({named(QStringLiteral("A")), x, y});
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("Y")}));
    const QStringList events = log.take();
    EXPECT_TRUE(events.contains(QStringLiteral("B viewDidDisappear [from parent]")));
    EXPECT_TRUE(events.contains(QStringLiteral("Y viewDidAppear [to parent]")));
    EXPECT_TRUE(events.contains(QStringLiteral("X didMoveToParent N")));
    EXPECT_FALSE(x->isViewLoaded()) << "a screen under the top is not loaded";
}

TEST_F(NavigationTest, AStackPresentedOverAnotherScreenKeepsItsOwnScreensWhenReset)
{
    // As the main tabs over the login screen: every screen of the presented stack answers the
    // presenter, which does not make it presented on its own.
    auto* presenter = controller(QStringLiteral("P"));
    window->setRootViewController(presenter);
    auto* shown = new UINavigationController(controller(QStringLiteral("R")));
    shown->setNavigationBarHidden(true);
    shown->pushViewController(controller(QStringLiteral("C")), false);
    presenter->presentViewController(shown, false);
    advance(500ms);
    UIViewController* root = shown->viewControllers().first();
    ASSERT_EQ(root->presentingViewController(), presenter);

    auto* replacement = controller(QStringLiteral("G"));
    shown->setViewControllers({root, replacement}, true);
    advance(500ms);
    EXPECT_EQ(shown->viewControllers(), (QList<UIViewController*>{root, replacement}));
    EXPECT_EQ(shown->topViewController(), replacement);
}

TEST_F(NavigationTest, BarShowsTitlesAndItsBackButtonPops)
{
    nav->setNavigationBarHidden(false);
    pushNamed({QStringLiteral("B")});
    UINavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->titleText(), QStringLiteral("B"));
    EXPECT_EQ(bar->frame(), QRectF(0, 20, 320, 44)) << "below the status bar";
    EXPECT_EQ(screenFrame(nav->topViewController()), QRectF(0, 64, 320, 504)) << "the screen starts under the bar";
    ASSERT_TRUE(bar->backButton());
    EXPECT_EQ(bar->backButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("A"));
    window->layoutIfNeeded();
    EXPECT_LT(bar->backButton()->frame().right(), 160) << "on the left";
    tap(bar->backButton()->convertPointToView(bar->backButton()->bounds().center(), nullptr));
    advance(500ms);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(bar->titleText(), QStringLiteral("A"));
    EXPECT_FALSE(bar->backButton()) << "the root has no back button";
}

TEST_F(NavigationTest, BarItemsOfTheTopScreen)
{
    nav->setNavigationBarHidden(false);
    auto* b = controller(QStringLiteral("B"));
    int done = 0;
    b->navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Done, [&done](UIBarButtonItem*) { ++done; }));
    b->navigationItem()->setBackBarButtonItem(
        std::make_shared<UIBarButtonItem>(QStringLiteral("返回B"), UIBarButtonItemStyle::Plain));
    nav->pushViewController(b, false);
    UINavigationBar* bar = nav->navigationBar();
    UIView* right = bar->viewForItem(b->navigationItem()->rightBarButtonItem().get());
    ASSERT_TRUE(right);
    window->layoutIfNeeded();
    EXPECT_GT(right->frame().left(), 200) << "on the right";
    tap(right->convertPointToView(right->bounds().center(), nullptr));
    EXPECT_EQ(done, 1);
    nav->pushViewController(controller(QStringLiteral("C")), false);
    EXPECT_EQ(bar->backButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("返回B"))
        << "the screen below names the back button";
    nav->topViewController()->navigationItem()->setHidesBackButton(true);
    EXPECT_FALSE(bar->backButton());
}

TEST_F(NavigationTest, ReplacingTheShownItemsLetsTheBarDropTheOldOnes)
{
    // The bar holds the shown items' views until it rebuilds; the items it let go of must live
    // until then (the sanitizers catch a bar reading a released item).
    nav->setNavigationBarHidden(false);
    auto* b = controller(QStringLiteral("B"));
    nav->pushViewController(b, false);
    UINavigationBar* bar = nav->navigationBar();
    for (int round = 0; round < 3; ++round) {
        auto left = std::make_shared<UIBarButtonItem>(new UIButton(UIButtonType::Custom, QRectF(0, 0, 40, 30)));
        auto right = std::make_shared<UIBarButtonItem>(QStringLiteral("右%1").arg(round), UIBarButtonItemStyle::Plain);
        b->navigationItem()->setLeftBarButtonItems({left});
        b->navigationItem()->setRightBarButtonItems({right});
        EXPECT_TRUE(bar->viewForItem(left.get()));
        EXPECT_TRUE(bar->viewForItem(right.get()));
    }
    b->navigationItem()->setLeftBarButtonItems({});
    EXPECT_TRUE(bar->backButton()) << "with no left items the back button returns";
}

TEST_F(NavigationTest, HiddenBarLeavesTheWholeViewToTheScreen)
{
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    EXPECT_EQ(screenFrame(nav->topViewController()), window->bounds());
    nav->setNavigationBarHidden(false, true);
    advance(300ms);
    EXPECT_EQ(screenFrame(nav->topViewController()), QRectF(0, 64, 320, 504));
}

TEST_F(NavigationTest, DelegateHearsTheFirstShowing)
{
    auto* other = new Recording<UINavigationController>(QStringLiteral("N2"), log);
    RecordingNavigationDelegate second(log);
    other->setDelegate(&second);
    other->pushViewController(controller(QStringLiteral("R")), false);
    log.take();
    window->setRootViewController(other);
    EXPECT_EQ(log.take(), lines({"N viewWillDisappear", "A viewWillDisappear", "N viewDidDisappear", "A viewDidDisappear",
                                 "R viewDidLoad", "delegate willShow R", "N2 viewWillAppear", "R viewWillAppear",
                                 "N2 viewDidAppear", "R viewDidAppear", "delegate didShow R"}));
    other->setDelegate(nullptr);
}

// MARK: the edge swipe

struct EdgeSwipeCase {
    const char* name;
    qreal stepPoints;
    int steps;
    std::chrono::milliseconds stepTime;
    std::chrono::milliseconds rest;
    bool completes;
};

void PrintTo(const EdgeSwipeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EdgeSwipeTest : public NavigationTest, public ::testing::WithParamInterface<EdgeSwipeCase> {};

TEST_P(EdgeSwipeTest, CompletesOrCancelsWithTheRightEvents)
{
    const EdgeSwipeCase& c = GetParam();
    pushNamed({QStringLiteral("B")});
    edgeSwipe(c.stepPoints, c.steps, c.stepTime, c.rest);
    advance(500ms);
    const QStringList start = lines({"B willMoveToParent null", "delegate willShow A animated",
                                     "B viewWillDisappear animated [from parent]", "A viewWillAppear animated"});
    if (c.completes) {
        EXPECT_EQ(log.take(), start + lines({"B viewDidDisappear animated [from parent]", "A viewDidAppear animated",
                                             "B didMoveToParent null", "delegate didShow A animated"}));
        EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A")}));
    } else {
        EXPECT_EQ(log.take(), start + lines({"A viewWillDisappear animated", "A viewDidDisappear animated",
                                             "B viewWillAppear animated", "B viewDidAppear animated",
                                             "B didMoveToParent N"}));
        EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }
    UIViewController* top = nav->topViewController();
    EXPECT_EQ(screenFrame(top), window->bounds());
    EXPECT_EQ(nav->view()->subviews().count(top->view()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, EdgeSwipeTest,
    ::testing::Values(EdgeSwipeCase{"slow_past_half", 10, 20, 50ms, 200ms, true},
                      EdgeSwipeCase{"slow_short", 10, 8, 50ms, 200ms, false},
                      EdgeSwipeCase{"fast_flick", 10, 6, 5ms, 0ms, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, EdgeSwipeDragsTheTopScreenWithTheFinger)
{
    pushNamed({QStringLiteral("B")});
    UIViewController* b = nav->topViewController();
    touchDown(QPointF(4, 300));
    for (qreal x = 14; x <= 124; x += 10) {
        clock->advance(50ms);
        touchMove(QPointF(x, 300));
    }
    // The screen follows the finger from where it touched down.
    EXPECT_NEAR(screenFrame(b).left(), 120, 1);
    EXPECT_EQ(nav->topViewController()->objectName(), QStringLiteral("A"));
    clock->advance(200ms);
    touchUp(QPointF(124, 300));
    advance(500ms);
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(NavigationTest, EdgeSwipeNeverStartsOnTheRootOrWhenDisabled)
{
    edgeSwipe(10, 20, 50ms, 200ms);
    advance(500ms);
    EXPECT_TRUE(log.take().isEmpty());
    pushNamed({QStringLiteral("B")});
    nav->interactivePopGestureRecognizer()->setEnabled(false);
    edgeSwipe(10, 20, 50ms, 200ms);
    advance(500ms);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(NavigationTest, PushDuringTheSwipeCancelsIt)
{
    pushNamed({QStringLiteral("B")});
    touchDown(QPointF(4, 300));
    for (qreal x = 24; x <= 104; x += 20) {
        clock->advance(50ms);
        touchMove(QPointF(x, 300));
    }
    nav->pushViewController(controller(QStringLiteral("C")), false);
    clock->advance(50ms);
    touchMove(QPointF(200, 300));
    touchUp(QPointF(200, 300));
    advance(500ms);
    EXPECT_EQ(stackNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(screenFrame(nav->topViewController()), window->bounds());
}

} // namespace
