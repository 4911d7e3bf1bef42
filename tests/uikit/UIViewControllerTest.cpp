// The controller life cycle: loading, the window's root, child containment, modal
// presentation and dismissal, memory warnings and the release of controllers let go of.
#include "ControllerTestSupport.h"

#include "uikit/UIScreen.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/NotificationCenter.h"
#include "platform/SoftAssert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace uikittest;

namespace {

class ViewControllerTest : public UIKitTest {
protected:
    // A root controller on the key window, its events taken.
    RecordingController* showRoot(const QString& name = QStringLiteral("R"))
    {
        auto* root = new RecordingController(name, log);
        window->setRootViewController(root);
        log.take();
        return root;
    }
    void advanceTransition() { advance(std::chrono::milliseconds(500)); }

    EventLog log;
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse)
{
    struct Counting : UIViewController {
        int loads = 0, didLoads = 0;
        void loadView() override
        {
            ++loads;
            setView(new UIView(QRectF(0, 0, 100, 100)));
        }
        void viewDidLoad() override { ++didLoads; }
    } controller;
    EXPECT_FALSE(controller.isViewLoaded());
    UIView* view = controller.view();
    EXPECT_EQ(controller.view(), view);
    EXPECT_TRUE(controller.isViewLoaded());
    EXPECT_EQ(controller.loads, 1);
    EXPECT_EQ(controller.didLoads, 1);
    EXPECT_EQ(view->viewController(), &controller) << "the responder chain reaches the controller";
    EXPECT_EQ(view->nextResponder(), &controller);
}

TEST_F(ViewControllerTest, TitleNamesTheNavigationAndTabItems)
{
    UIViewController controller;
    controller.setTitle(QStringLiteral("消息"));
    EXPECT_EQ(controller.navigationItem()->title(), QStringLiteral("消息"));
    EXPECT_EQ(controller.tabBarItem()->title(), QStringLiteral("消息"));
}

TEST_F(ViewControllerTest, WindowRootAppearsWithTheWindowAndFillsIt)
{
    UIWindow hidden;
    auto* root = new RecordingController(QStringLiteral("R"), log);
    hidden.setRootViewController(root);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("R viewDidLoad")})) << "no appearance while the window is hidden";
    EXPECT_EQ(root->view()->frame(), hidden.bounds());
    hidden.makeKeyAndVisible();
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("R viewWillAppear"), QStringLiteral("R viewDidAppear")}));
    hidden.setHidden(true);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("R viewWillDisappear"), QStringLiteral("R viewDidDisappear")}));
}

TEST_F(ViewControllerTest, ReplacingTheRootReleasesTheOldOne)
{
    QPointer<UIViewController> first = showRoot(QStringLiteral("A"));
    auto* second = new RecordingController(QStringLiteral("B"), log);
    window->setRootViewController(second);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("A viewWillDisappear"), QStringLiteral("A viewDidDisappear"),
                                       QStringLiteral("B viewDidLoad"), QStringLiteral("B viewWillAppear"),
                                       QStringLiteral("B viewDidAppear")}));
    EXPECT_EQ(window->rootViewController(), second);
    ASSERT_TRUE(first) << "released only on the next turn of the main queue";
    EXPECT_FALSE(first->view()->superview());
    QCoreApplication::processEvents();
    EXPECT_FALSE(first);
}

TEST_F(ViewControllerTest, ChildContainmentCallsAndAppearance)
{
    RecordingController* parent = showRoot(QStringLiteral("P"));
    auto* child = new RecordingController(QStringLiteral("C"), log);
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("C willMoveToParent P"), QStringLiteral("C viewDidLoad"),
                                       QStringLiteral("C viewWillAppear"), QStringLiteral("C viewDidAppear"),
                                       QStringLiteral("C didMoveToParent P")}))
        << "a child's view added to a parent on screen appears";
    EXPECT_EQ(parent->childViewControllers(), QList<UIViewController*>({child}));
    EXPECT_EQ(child->parentViewController(), parent);

    // The parent's own appearance changes reach the child whose view it holds.
    window->setHidden(true);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("P viewWillDisappear"), QStringLiteral("C viewWillDisappear"),
                                       QStringLiteral("P viewDidDisappear"), QStringLiteral("C viewDidDisappear")}));
    window->makeKeyAndVisible();
    log.take();

    QPointer<UIViewController> watch = child;
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("C willMoveToParent null"), QStringLiteral("C viewWillDisappear"),
                                       QStringLiteral("C viewDidDisappear"), QStringLiteral("C didMoveToParent null")}));
    EXPECT_TRUE(parent->childViewControllers().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch) << "a removed child nobody adopted is deleted";
}

TEST_F(ViewControllerTest, ControllerAdoptedAgainBeforeTheTurnSurvives)
{
    RecordingController* parent = showRoot(QStringLiteral("P"));
    auto* child = new RecordingController(QStringLiteral("C"), log);
    parent->addChildViewController(child);
    child->removeFromParentViewController();
    parent->addChildViewController(child);
    QCoreApplication::processEvents();
    EXPECT_EQ(parent->childViewControllers(), QList<UIViewController*>({child}));
}

TEST_F(ViewControllerTest, DeletingAParentDeletesItsChildrenAndPresented)
{
    RecordingController* root = showRoot();
    auto* child = new RecordingController(QStringLiteral("C"), log);
    root->addChildViewController(child);
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    root->presentViewController(presented, false);
    QPointer<UIViewController> watchChild = child, watchPresented = presented;
    window->setRootViewController(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(watchChild);
    EXPECT_FALSE(watchPresented);
}

struct PresentationCase {
    const char* name;
    bool animated;
    QStringList presentEvents;
    QStringList dismissEvents;
};

void PrintTo(const PresentationCase& c, std::ostream* out)
{
    *out << c.name;
}

class PresentationOrderTest : public ViewControllerTest, public ::testing::WithParamInterface<PresentationCase> {};

TEST_P(PresentationOrderTest, EventsComeInThePlatformsOrder)
{
    const PresentationCase& c = GetParam();
    RecordingController* root = showRoot(QStringLiteral("A"));
    auto* presented = new RecordingController(QStringLiteral("B"), log);
    int presentCompletions = 0;
    root->presentViewController(presented, c.animated, [&] {
        ++presentCompletions;
        log.add(QStringLiteral("present completion"));
    });
    advanceTransition();
    EXPECT_EQ(log.take(), c.presentEvents);
    EXPECT_EQ(presentCompletions, 1);
    EXPECT_EQ(root->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), root);
    EXPECT_EQ(screenFrame(presented), window->bounds()) << "over the whole window";
    EXPECT_FALSE(root->view()->window()) << "the covered view leaves the window";

    int dismissCompletions = 0;
    presented->dismissViewControllerAnimated(c.animated, [&] {
        ++dismissCompletions;
        log.add(QStringLiteral("dismiss completion"));
    });
    advanceTransition();
    EXPECT_EQ(log.take(), c.dismissEvents);
    EXPECT_EQ(dismissCompletions, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(root->view()->window(), window.get());
    EXPECT_EQ(root->view()->frame(), window->bounds());
}

INSTANTIATE_TEST_SUITE_P(
    Modal, PresentationOrderTest,
    ::testing::Values(
        PresentationCase{"animated", true,
                         {QStringLiteral("B viewDidLoad"), QStringLiteral("A viewWillDisappear animated"),
                          QStringLiteral("B viewWillAppear animated [presented]"),
                          QStringLiteral("B viewDidAppear animated [presented]"), QStringLiteral("A viewDidDisappear animated"),
                          QStringLiteral("present completion")},
                         {QStringLiteral("B viewWillDisappear animated [dismissed]"), QStringLiteral("A viewWillAppear animated"),
                          QStringLiteral("A viewDidAppear animated"), QStringLiteral("B viewDidDisappear animated [dismissed]"),
                          QStringLiteral("dismiss completion")}},
        PresentationCase{"instant", false,
                         {QStringLiteral("B viewDidLoad"), QStringLiteral("A viewWillDisappear"),
                          QStringLiteral("B viewWillAppear [presented]"), QStringLiteral("B viewDidAppear [presented]"),
                          QStringLiteral("A viewDidDisappear"), QStringLiteral("present completion")},
                         {QStringLiteral("B viewWillDisappear [dismissed]"), QStringLiteral("A viewWillAppear"),
                          QStringLiteral("A viewDidAppear"), QStringLiteral("B viewDidDisappear [dismissed]"),
                          QStringLiteral("dismiss completion")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewControllerTest, AnimatedPresentationSlidesUpOnTheClock)
{
    RecordingController* root = showRoot();
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    bool done = false;
    root->presentViewController(presented, true, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(presented->view()->layer()->presentationValue(QStringLiteral("position")).toPointF().y(),
              window->bounds().height() * 1.5)
        << "starts below the screen";
    advance(std::chrono::milliseconds(200));
    const qreal midway = presented->view()->layer()->presentationValue(QStringLiteral("position")).toPointF().y();
    EXPECT_LT(midway, window->bounds().height() * 1.5);
    EXPECT_GT(midway, window->bounds().height() * 0.5);
    EXPECT_FALSE(done);
    advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(done);
}

TEST_F(ViewControllerTest, ChildAsksForTheOutermostPresentation)
{
    RecordingController* root = showRoot(QStringLiteral("R"));
    auto* child = new RecordingController(QStringLiteral("C"), log);
    root->addChildViewController(child);
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    child->presentViewController(presented, false);
    EXPECT_EQ(presented->presentingViewController(), root) << "the outermost ancestor presents";
    EXPECT_EQ(child->presentedViewController(), presented);
    EXPECT_EQ(root->presentedViewController(), presented);

    // Dismissing from the child ends the presentation its ancestor made.
    child->dismissViewControllerAnimated(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, DismissingALowerPresentationTakesTheOnesAboveIt)
{
    RecordingController* root = showRoot(QStringLiteral("A"));
    auto* first = new RecordingController(QStringLiteral("B"), log);
    auto* second = new RecordingController(QStringLiteral("C"), log);
    root->presentViewController(first, false);
    first->presentViewController(second, false);
    log.take();
    QPointer<UIViewController> watchFirst = first, watchSecond = second;
    bool done = false;
    root->dismissViewControllerAnimated(true, [&] { done = true; });
    advanceTransition();
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("C viewWillDisappear animated [dismissed]"),
                                       QStringLiteral("A viewWillAppear animated"), QStringLiteral("A viewDidAppear animated"),
                                       QStringLiteral("C viewDidDisappear animated [dismissed]")}))
        << "only the screens shown hear of it";
    EXPECT_TRUE(done);
    EXPECT_EQ(root->view()->window(), window.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(watchFirst);
    EXPECT_FALSE(watchSecond);
}

TEST_F(ViewControllerTest, PresentingTwiceIsRefusedWithoutCompletion)
{
    RecordingController* root = showRoot();
    auto* first = new RecordingController(QStringLiteral("M1"), log);
    root->presentViewController(first, false);
    auto* second = new RecordingController(QStringLiteral("M2"), log);
    bool called = false;
    root->presentViewController(second, false, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    delete second;
}

TEST_F(ViewControllerTest, PresentingFromOutsideAWindowIsRefused)
{
    RecordingController loose(QStringLiteral("L"), log);
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    bool called = false;
    loose.presentViewController(presented, false, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(loose.presentedViewController(), nullptr);
    delete presented;
}

TEST_F(ViewControllerTest, DismissWithNothingPresentedDoesNothing)
{
    RecordingController* root = showRoot();
    bool called = false;
    root->dismissViewControllerAnimated(false, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(ViewControllerTest, DismissDuringThePresentationFinishesItFirst)
{
    RecordingController* root = showRoot(QStringLiteral("A"));
    auto* presented = new RecordingController(QStringLiteral("B"), log);
    QStringList completions;
    root->presentViewController(presented, true, [&] { completions << QStringLiteral("presented"); });
    advance(std::chrono::milliseconds(100));
    presented->dismissViewControllerAnimated(false, [&] { completions << QStringLiteral("dismissed"); });
    EXPECT_EQ(completions, QStringList({QStringLiteral("presented"), QStringLiteral("dismissed")}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(root->view()->window(), window.get());
    advanceTransition();
    EXPECT_EQ(completions.size(), 2) << "the stopped animation completes nothing twice";
}

TEST_F(ViewControllerTest, MemoryWarningReachesEveryController)
{
    showRoot(QStringLiteral("A"));
    RecordingController loose(QStringLiteral("B"), log);
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification);
    QStringList events = log.take();
    events.sort();
    EXPECT_EQ(events, QStringList({QStringLiteral("A didReceiveMemoryWarning"), QStringLiteral("B didReceiveMemoryWarning")}));
}

TEST_F(ViewControllerTest, LayoutPassesAreBracketedForTheController)
{
    struct Layouts : UIViewController {
        QStringList calls;
        void viewWillLayoutSubviews() override { calls << QStringLiteral("will"); }
        void viewDidLayoutSubviews() override { calls << QStringLiteral("did"); }
    };
    auto* controller = new Layouts;
    window->setRootViewController(controller);
    controller->view()->setNeedsLayout();
    controller->view()->layoutIfNeeded();
    ASSERT_GE(controller->calls.size(), 2);
    EXPECT_EQ(controller->calls.mid(controller->calls.size() - 2), QStringList({QStringLiteral("will"), QStringLiteral("did")}));
}

TEST_F(ViewControllerTest, AddingAChildHeldElsewhereIsRefused)
{
    platform::setSoftAssertStops(false);
    RecordingController* root = showRoot();
    auto* presented = new RecordingController(QStringLiteral("M"), log);
    root->presentViewController(presented, false);
    RecordingController other(QStringLiteral("O"), log);
    other.addChildViewController(presented);
    EXPECT_EQ(presented->parentViewController(), nullptr);
    EXPECT_TRUE(other.childViewControllers().isEmpty());
    platform::setSoftAssertStops(true);
}

} // namespace
