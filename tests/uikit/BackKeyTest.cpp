// The desktop's back keys (Escape, Alt+Left): an alert answered with its cancel button, the top
// screen's own back control pressed, else the top screen popped as its edge swipe would, a
// presented screen dismissed; nothing where a person could not go back either.
#include "ControllerTestSupport.h"

#include "uikit/PopTipView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/detail/LayerKinds.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <vector>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

struct ClickRecorder : UIAlertViewDelegate {
    QList<int> clicked;
    void clickedButtonAtIndex(UIAlertView*, int index) override { clicked << index; }
};

// A screen with a bar of its own: the swipe stays off and its back button says what going back
// means here.
class SelfDrawnBarScreen : public RecordingController {
public:
    using RecordingController::RecordingController;
    void viewDidLoad() override
    {
        RecordingController::viewDidLoad();
        button = new UIButton(UIButtonType::Custom, QRectF(10, 24, 44, 44));
        button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { ++presses; });
        view()->addSubview(button);
    }
    UIControl* backControl() const override { return busy ? nullptr : button; }

    UIButton* button = nullptr; // owned by the view
    int presses = 0;
    bool busy = false;
};

class BackKeyTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        nav = new UINavigationController(named(QStringLiteral("A")));
        window->setRootViewController(nav);
        advance(50ms);
    }

    UIViewController* named(const QString& name)
    {
        auto* controller = new RecordingController(name, log);
        controller->setObjectName(name);
        return controller;
    }
    static QStringList names(UINavigationController* navigation)
    {
        QStringList stack;
        for (UIViewController* controller : navigation->viewControllers())
            stack << controller->objectName();
        return stack;
    }
    void back(int key = Qt::Key_Escape, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressKey(key, modifiers);
        advance(600ms);
    }

    EventLog log;
    UINavigationController* nav = nullptr; // owned by the window
};

TEST_F(BackKeyTest, EscapeAndAltLeftPopTheTopScreenAsTheEdgeSwipeWould)
{
    nav->pushViewController(named(QStringLiteral("B")), false);
    nav->pushViewController(named(QStringLiteral("C")), false);
    advance(50ms);
    back();
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    back(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});
    back(); // the root stays
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});

    // Other keys, and Left without Alt, go back nowhere.
    nav->pushViewController(named(QStringLiteral("B")), false);
    advance(50ms);
    back(Qt::Key_Left);
    back(Qt::Key_Escape, Qt::ShiftModifier);
    back(Qt::Key_Backspace);
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    // A screen that keeps its swipe off keeps the key off too.
    nav->interactivePopGestureRecognizer()->setEnabled(false);
    back();
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(BackKeyTest, EscapeWhileTypingStillGoesBack)
{
    nav->pushViewController(named(QStringLiteral("B")), false);
    advance(50ms);
    auto* field = new UITextField(QRectF(20, 100, 280, 40));
    nav->topViewController()->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The key goes to the editor, which leaves it to the screen.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &escape);
    advance(600ms);
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});
}

TEST_F(BackKeyTest, AWidgetThatKeepsEveryKeyItIsSentStillLetsTheBackKeyGoBack)
{
    // As a web page's view does: every key it is sent is taken, none reaches its parents.
    class KeyKeeper final : public QWidget {
    public:
        using QWidget::QWidget;
        int kept = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override
        {
            ++kept;
            event->accept();
        }
    };
    nav->pushViewController(named(QStringLiteral("B")), false);
    advance(50ms);
    auto* keeper = new KeyKeeper(UIScreen::mainScreen()->displayWidget());
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(keeper, &letter);
    EXPECT_EQ(keeper->kept, 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(keeper, &escape);
    advance(600ms);
    EXPECT_EQ(keeper->kept, 1);
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});
    delete keeper;
}

// A layer that leaves its superview when closed, as a panel's close button would take it.
class ClosingLayer : public UIView {
public:
    explicit ClosingLayer(const QRectF& frame)
        : UIView(frame)
    {
        setBackKeyClose([this] {
            removeFromSuperview();
            deleteLater();
        });
    }
};
class NestedLayer final : public ClosingLayer {
    using ClosingLayer::ClosingLayer;
};
class HiddenLayer final : public ClosingLayer {
    using ClosingLayer::ClosingLayer;
};
class ScreenLayer final : public ClosingLayer {
    using ClosingLayer::ClosingLayer;
};

TEST_F(BackKeyTest, EachPressClosesOnlyTheTopmostLayerOnShowBeforeAnyScreenGoesBack)
{
    nav->pushViewController(named(QStringLiteral("B")), false);
    advance(50ms);
    UIView* screen = nav->topViewController()->view();
    auto* overScreen = new ScreenLayer(QRectF(0, 100, 320, 200));
    screen->addSubview(overScreen);
    auto* overWindow = new ClosingLayer(window->bounds());
    window->addSubview(overWindow);
    auto* nested = new NestedLayer(QRectF(40, 40, 100, 100));
    overWindow->addSubview(nested);
    auto* hidden = new HiddenLayer(window->bounds());
    hidden->setHidden(true);
    window->addSubview(hidden);
    auto* passesTouches = new HiddenLayer(window->bounds()); // as a toast does
    passesTouches->setUserInteractionEnabled(false);
    window->addSubview(passesTouches);
    ClickRecorder recorder;
    auto* alert = new UIAlertView(QStringLiteral("标题"), QString(), &recorder, QStringLiteral("取消"), {});
    alert->show();
    advance(400ms);

    // From the top: the alert, the layer inside the window's layer, the window's layer, the
    // screen's layer (the hidden one is nothing a person sees, the one that lets touches through
    // covers nothing), then the screen itself.
    const std::vector<std::pair<const char*, std::function<bool()>>> presses{
        {"the alert is answered", [&] { return recorder.clicked == QList<int>{0} && nested->superview(); }},
        {"the nested layer closes", [&] { return !nested->superview() && overWindow->superview(); }},
        {"the window's layer closes", [&] { return !overWindow->superview() && overScreen->superview(); }},
        {"the screen's layer closes", [&] { return !overScreen->superview(); }},
    };
    for (const auto& [what, closedJustThat] : presses) {
        back();
        EXPECT_TRUE(closedJustThat()) << what;
        EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")})) << what << ": the screen stays";
    }
    EXPECT_EQ(hidden->superview(), window.get());
    EXPECT_EQ(passesTouches->superview(), window.get());
    back();
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});

    // A view that says nothing of how it closes is no layer for the key.
    auto* plain = new ClosingLayer(window->bounds());
    plain->setBackKeyClose({});
    window->addSubview(plain);
    nav->pushViewController(named(QStringLiteral("C")), false);
    advance(50ms);
    back();
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});
    EXPECT_EQ(plain->superview(), window.get());
}

// A bubble closes at the key as a person's tap closes it, which its owner hears; once it starts
// to fade, however it was sent away, the next press is for the screen beneath.
TEST_F(BackKeyTest, APopTipClosesAsATapWouldAndLetsTheNextPressByAsItFades)
{
    struct SentAway {
        const char* by;
        std::function<void(PopTipView*)> sendAway;
        int ownerHears;
    };
    const std::vector<SentAway> cases{
        {"the key", [](PopTipView*) { pressKey(Qt::Key_Escape); }, 1},
        {"its owner", [](PopTipView* popTip) { popTip->dismissAnimated(true); }, 0},
    };
    for (const SentAway& sent : cases) {
        nav->pushViewController(named(QStringLiteral("B")), false);
        advance(50ms);
        UIView* screen = nav->topViewController()->view();
        auto* target = new UIView(QRectF(140, 200, 40, 30));
        screen->addSubview(target);
        auto* popTip = new PopTipView(new UIView(QRectF(0, 0, 100, 60)));
        int heard = 0;
        popTip->setDismissedByUser([&heard](PopTipView*) { ++heard; });
        popTip->presentPointingAtView(target, screen, true);
        advance(300ms);
        const QPointer<PopTipView> shown(popTip);

        sent.sendAway(popTip);
        EXPECT_EQ(heard, sent.ownerHears) << sent.by;
        EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")})) << sent.by << ": the screen stays";
        advance(50ms);
        ASSERT_TRUE(shown && shown->superview()) << sent.by << ": the bubble is still fading";
        back();
        EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")}) << sent.by << ": the second press goes back";
        EXPECT_EQ(heard, sent.ownerHears) << sent.by << ": told once";
    }
}

TEST_F(BackKeyTest, TheLayersLaidOverAWindowOrGivenACloseAreRecordedByKind)
{
    auto* presented = new UINavigationController(named(QStringLiteral("P")));
    nav->presentViewController(presented, false);
    advance(600ms);
    class PartOfAScreen final : public UIView {};
    nav->topViewController()->view()->addSubview(new PartOfAScreen);
    class LaidOverWindow final : public UIView {};
    window->addSubview(new LaidOverWindow);
    class ClosedLater final : public UIView {};
    auto* closedLater = new ClosedLater;
    presented->topViewController()->view()->addSubview(closedLater);
    closedLater->setBackKeyClose([] {});
    class LaidOverScreen final : public UIViewController {};
    auto* sheet = new LaidOverScreen;
    window->addSubview(sheet->view());

    // The window's root and the screen presented over it are screens, not layers, and a view
    // of a screen is part of it; a view laid over the window is a layer, a view given a close
    // is one of its class wherever it lies (not of the class being made when it got it), and a
    // screen whose view is laid over the window is named for itself.
    const QStringList met = detail::layerKindsMet();
    const auto recorded = [&](const char* kind) {
        return std::any_of(met.begin(), met.end(), [&](const QString& name) { return name.endsWith(QLatin1String(kind)); });
    };
    for (const char* layer : {"::LaidOverWindow", "::ClosedLater", "::LaidOverScreen", "::NestedLayer", "::ScreenLayer"})
        EXPECT_TRUE(recorded(layer)) << layer << " in " << met.join(u", ").toStdString();
    for (const char* screenOrPart : {"UINavigationController", "RecordingController", "::PartOfAScreen", "StatusBarView"})
        EXPECT_FALSE(recorded(screenOrPart)) << screenOrPart << " in " << met.join(u", ").toStdString();
    delete sheet;
}

TEST_F(BackKeyTest, APresentedScreenIsDismissedOnceItsOwnStackIsAtItsRoot)
{
    auto* presented = new UINavigationController(named(QStringLiteral("P")));
    nav->presentViewController(presented, false);
    presented->pushViewController(named(QStringLiteral("Q")), false);
    advance(50ms);
    back();
    EXPECT_EQ(names(presented), QStringList{QStringLiteral("P")});
    EXPECT_EQ(nav->presentedViewController(), presented);
    back();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(BackKeyTest, PresentedTabsAreAWholeInterfaceThatStays)
{
    auto* tabs = new UITabBarController;
    auto* first = new UINavigationController(named(QStringLiteral("T1")));
    tabs->setViewControllers({first, named(QStringLiteral("T2"))});
    nav->presentViewController(tabs, false);
    first->pushViewController(named(QStringLiteral("T1-detail")), false);
    advance(50ms);
    back();
    EXPECT_EQ(names(first), QStringList{QStringLiteral("T1")}) << "the selected tab's screen went back";
    back();
    EXPECT_EQ(nav->presentedViewController(), tabs);
}

TEST_F(BackKeyTest, AnAlertIsAnsweredWithItsCancelButtonOrItsOnlyButton)
{
    nav->pushViewController(named(QStringLiteral("B")), false);
    advance(50ms);
    struct Case {
        const char* name;
        QString cancel;
        QStringList others;
        QList<int> clicked;
        bool closes;
    };
    const QList<Case> cases{
        {"cancel and another", QStringLiteral("取消"), {QStringLiteral("删除")}, {0}, true},
        {"only a confirm button", QString(), {QStringLiteral("确定")}, {0}, true},
        {"two choices, no cancel: the user must choose", QString(), {QStringLiteral("是"), QStringLiteral("否")}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickRecorder recorder;
        auto* alert = new UIAlertView(QStringLiteral("标题"), QString(), &recorder, c.cancel, c.others);
        alert->show();
        advance(400ms);
        back();
        EXPECT_EQ(recorder.clicked, c.clicked);
        EXPECT_EQ(shownAlerts().size(), c.closes ? 0 : 1);
        EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("B")})) << "the screen behind stays";
        if (!c.closes) {
            alert->setDelegate(nullptr);
            alert->dismissWithClickedButtonIndex(0, false);
            advance(50ms);
        }
    }
}

TEST_F(BackKeyTest, TheKeyPressesTheScreensOwnEnabledBackControlWhereItNamesOne)
{
    auto* screen = new SelfDrawnBarScreen(QStringLiteral("S"), log);
    screen->setObjectName(QStringLiteral("S"));
    nav->pushViewController(screen, false);
    advance(50ms);
    nav->interactivePopGestureRecognizer()->setEnabled(false);

    back();
    EXPECT_EQ(screen->presses, 1) << "the key did what the screen's own button does";
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("S")})) << "and nothing more";

    // A bar the screen faded away still leads back, as a photo browser's does.
    screen->button->setHidden(true);
    back();
    EXPECT_EQ(screen->presses, 2);
    screen->button->setHidden(false);

    // A disabled button, or a screen that names none while it is busy, keeps the key off.
    screen->button->setEnabled(false);
    back();
    EXPECT_EQ(screen->presses, 2);
    screen->button->setEnabled(true);
    screen->busy = true;
    back();
    EXPECT_EQ(screen->presses, 2);
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("S")}));
    screen->busy = false;

    // Where the swipe works too, the key still does what the button does, its questions included.
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    back();
    EXPECT_EQ(screen->presses, 3);
    EXPECT_EQ(names(nav), QStringList({QStringLiteral("A"), QStringLiteral("S")}));
    // A screen naming no control while busy is popped as the swipe would.
    screen->busy = true;
    back();
    EXPECT_EQ(screen->presses, 3);
    EXPECT_EQ(names(nav), QStringList{QStringLiteral("A")});
}

} // namespace
