#pragma once

#include "uikit/UINavigationBar.h"
#include "uikit/UIViewController.h"
#include "uikit/UIViewControllerTransitioning.h"

#include <QList>
#include <QPointer>

#include <memory>

class UINavigationController;
class UIPanGestureRecognizer;
class UIScreenEdgePanGestureRecognizer;
namespace detail {
class ContainerView;
class CustomTransition;
class ViewTransition;
}

enum class UINavigationControllerOperation { None, Push, Pop };

class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    // Before the appearance events of a controller coming to the top (and when the navigation
    // controller itself appears).
    virtual void willShowViewController(UINavigationController*, UIViewController*, bool /*animated*/) {}
    // Once it is on screen. A cancelled edge-swipe shows nothing new and calls neither.
    virtual void didShowViewController(UINavigationController*, UIViewController*, bool /*animated*/) {}
    // The animation object of an animated push or pop on screen; none keeps the standard slide.
    virtual UIViewControllerAnimatedTransitioningPtr animationControllerForOperation(UINavigationController*,
                                                                                     UINavigationControllerOperation,
                                                                                     UIViewController* /*from*/,
                                                                                     UIViewController* /*to*/)
    {
        return {};
    }
    // Asked for a pop that was given an animation object: an interaction controller makes the
    // pop follow it and lets it be cancelled. A push always runs on the clock.
    virtual UIViewControllerInteractiveTransitioningPtr
    interactionControllerForAnimationController(UINavigationController*, const UIViewControllerAnimatedTransitioningPtr& /*animator*/)
    {
        return {};
    }
};

// A stack of controllers of which the top one is shown: a push slides the new one in from the
// right over the old one, a pop slides the top one out to the right; with the navigation bar
// above them unless it is hidden. A pan from the left edge of the screen pops interactively:
// the top screen follows the finger and goes when lifted past half the width or flicked to
// the right, otherwise it slides back.
//
// The stack's controllers are its children (it owns them). Order of events on a push of B
// over A: B willMoveToParent, delegate willShow B, A viewWillDisappear, B viewWillAppear,
// A viewDidDisappear, B viewDidAppear, B didMoveToParent, delegate didShow B; a pop mirrors
// it with the popped controller's willMoveToParent(nullptr) first and didMoveToParent(nullptr)
// after its viewDidDisappear. While the navigation controller is not on screen, the stack
// changes without appearance events. A transition asked for while another runs first
// completes the running one.
//
// The delegate may give an animated push or pop an animation object of its own (and a pop an
// interaction controller): the two screens' views then go into a container view below the bar
// for the animation, the arriving one below, and the appearance events are those of the standard
// slide, a cancelled pop's those of a cancelled edge swipe.
class UINavigationController : public UIViewController {
public:
    UINavigationController();
    explicit UINavigationController(UIViewController* rootViewController);
    ~UINavigationController() override;

    // Bottom to top.
    const QList<UIViewController*>& viewControllers() const { return m_stack; }
    void setViewControllers(const QList<UIViewController*>& controllers, bool animated = false);
    UIViewController* topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    // The top controller, or the controller presented over the navigation controller.
    UIViewController* visibleViewController() const;

    void pushViewController(UIViewController* controller, bool animated);
    // Answers the popped controller (null when only the root is left); it is deleted on the
    // next turn of the main queue unless adopted again.
    UIViewController* popViewControllerAnimated(bool animated);
    // Pops the controllers above `controller`, which must be on the stack; answers them.
    QList<UIViewController*> popToViewController(UIViewController* controller, bool animated);
    QList<UIViewController*> popToRootViewControllerAnimated(bool animated);

    UINavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The left-edge pan on the navigation controller's view; disable it to keep screens from
    // being swiped away. It never begins while only the root is on the stack or a transition
    // runs, whatever its delegate says.
    UIScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer();
    // The desktop's back key: pops the top screen as the edge swipe would, when the swipe could
    // begin now (enabled, a screen below, no transition running). Answers whether it popped.
    bool popForBackKey();

    UINavigationControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UINavigationControllerDelegate* delegate) { m_delegate = delegate; }

protected:
    void loadView() override;
    void appearanceTransitionWillBegin(bool isAppearing, bool animated) override;
    void appearanceTransitionDidEnd(bool appeared, bool animated) override;

private:
    friend class UITabBarController;

    // One change of the top controller, from its start to its end.
    struct Transition {
        UIViewController* from = nullptr;
        UIViewController* to = nullptr;
        bool isPop = false;
        bool animated = false;
        bool onScreen = false;           // appearance events and the delegate are sent
        bool movesTabBar = false;        // the tab bar's visibility changes with it
        bool tabBarFollowsTo = false;    // ... and it slides in with the incoming screen
        QList<UIViewController*> leaving;  // children to remove once it ends
        QList<UIViewController*> arriving; // children told didMoveToParent once it ends
    };

    // Sets the stack and starts the transition to its top (the children join or are told
    // they will leave now; the rest happens when the transition ends).
    void prepareTransition(const QList<UIViewController*>& stack, bool animated, bool forcePop);
    void changeStack(const QList<UIViewController*>& stack, bool animated, bool forcePop = false);
    void layoutTransition(qreal progress);
    void runTransition(double duration, qreal toProgress, std::function<void()> completion);
    void endTransition();
    void finishRunningTransition();
    void layoutNavigationViews();
    void updateBarItems();
    qreal barTop() const;
    QRectF contentFrame() const;
    bool hidesBottomBar() const;
    UITabBarController* owningTabBarController() const;
    // The edge swipe (UINavigationController_Interactive.cpp).
    void setUpInteractivePop();
    bool interactivePopMayBegin() const;
    void interactivePopChanged(UIPanGestureRecognizer* pan);
    // A person's way back (the bar's back button, the back key, the swipe): pops `screen`, while
    // it is still on top, once what they typed in it is given up.
    void popKeepingTypedText(UIViewController* screen);
    void endCancelledPop();
    // A transition run by the delegate's animation object (UINavigationController_Custom.cpp).
    bool startCustomTransition();
    void endCustomTransition(bool didComplete);

    QList<UIViewController*> m_stack;
    QPointer<detail::ContainerView> m_navView;          // the view (owned as such)
    UINavigationBar* m_navigationBar = nullptr;               // owned by the view
    UIScreenEdgePanGestureRecognizer* m_popGesture = nullptr; // owned by the view
    UINavigationControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<Transition> m_transition;
    std::shared_ptr<detail::ViewTransition> m_animation;
    std::shared_ptr<detail::CustomTransition> m_customTransition;
    bool m_interactive = false;
    bool m_navigationBarHidden = false;
};
