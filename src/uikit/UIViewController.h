#pragma once

#include "uikit/UINavigationItem.h"
#include "uikit/UIResponder.h"
#include "uikit/UITabBarItem.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class UIControl;
class UINavigationController;
class UITabBarController;
class UIView;
class UIWindow;
class UIViewControllerAnimatedTransitioning;
class UIViewControllerTransitioningDelegate;
namespace detail {
class ControllerReleasePool;
class CustomTransition;
class ViewTransition;
struct ViewControllerHooks;
}

// Manages one screen's view and its life cycle: the view is made on first use (loadView, then
// viewDidLoad), and the controller hears when it is about to come on screen and has come
// (viewWillAppear/viewDidAppear), and when it is about to go and has gone
// (viewWillDisappear/viewDidDisappear), each with whether the change is animated.
//
// Containers decide when a controller appears: a window shows its root controller, a
// navigation controller its top one, a tab bar controller the selected one, and a controller
// that presents another covers the whole window with it. A controller forwards its appearance
// events to the children whose views lie inside its view; a child whose view is added to the
// view of a parent already on screen appears then.
//
// Ownership: a parent owns its children, a presenting controller the controller it presents,
// a window its root controller; a controller owns its view. A controller its container lets go
// of (popped, dismissed, removed from its parent, replaced as root) is deleted on the next turn
// of the main queue unless another container took it by then. A controller is a QObject only
// so that a QPointer can watch it; it has no signals.
class UIViewController : public QObject, public UIResponder {
public:
    UIViewController();
    ~UIViewController() override;

    // The view, made by loadView() and then viewDidLoad() on first use.
    UIView* view();
    // Replaces the view (deleting the old one); the controller owns `view`.
    void setView(UIView* view);
    bool isViewLoaded() const { return !m_view.isNull(); }
    QString title() const { return m_title; }
    // Also the title of the navigation item and of the tab bar item.
    void setTitle(const QString& title);

    // The life cycle; subclasses override these. The appearance events come in pairs, will
    // then did, and a controller on screen is told it will disappear before it is told it did.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // Around each layout pass of the view.
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // On the application's memory warning.
    virtual void didReceiveMemoryWarning() {}
    // The control a screen draws for itself to go back where the navigation's edge swipe does
    // not (a self-drawn bar keeps the swipe off); the desktop's back key presses it while it is
    // enabled. None by default, and none while the screen lets no one leave (a wait overlay).
    virtual UIControl* backControl() const { return nullptr; }
    // What the back key closes before it leaves the screen (a drawer slid open, an input over the
    // content): closes it and answers true, or answers false when nothing of the kind is open.
    // By default the child screens on show are asked, in order.
    virtual bool closeForBackKey();
    // A key pressed (no modifier) while this screen is in front and no text input has the
    // keyboard's focus; answers whether the screen used it. None are by default.
    virtual bool keyPressed(int /*key*/) { return false; }
    // The control the desktop's Enter key presses while this screen is in front, once neither a
    // one-line text input nor keyPressed() used the key: a form's one action (a login button).
    // None by default.
    virtual UIControl* defaultControl() const { return nullptr; }
    // Whether the screen itself takes care of what a person typed in it when they leave it (a
    // draft, a question of its own, the text kept for the next opening), so that the way back
    // asks nothing for it. False by default.
    virtual bool keepsTypedTextOnLeaving() const { return false; }

    // Within the appearance events of a presentation, a dismissal, a push or a pop.
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }
    bool isMovingToParentViewController() const { return m_movingToParent; }
    bool isMovingFromParentViewController() const { return m_movingFromParent; }

    // For containers: starts and ends an appearance change of this controller (and of the
    // children it forwards to). A change to the state the controller is already in or heading
    // for sends nothing.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // Child controllers. addChildViewController() calls the child's
    // willMoveToParentViewController(this); the container calls didMoveToParentViewController()
    // once the child's view is in place. Before removeFromParentViewController(), which calls
    // didMoveToParentViewController(nullptr), the container calls
    // willMoveToParentViewController(nullptr).
    UIViewController* parentViewController() const { return m_parent; }
    const QList<UIViewController*>& childViewControllers() const { return m_children; }
    void addChildViewController(UIViewController* child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(UIViewController* /*parent*/) {}

    // The nearest navigation (tab bar) controller among the ancestors.
    UINavigationController* navigationController() const;
    UITabBarController* tabBarController() const;

    // Covers the whole window with `controller`, sliding it up from the bottom when animated;
    // the completion runs once it is on screen. The outermost ancestor of this controller
    // presents; one that already presents refuses (logged), and so does one not in a window.
    // A non-animated presentation is complete when this returns.
    void presentViewController(UIViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses the controller this one (or its outermost ancestor) presents, with any it
    // presents in turn; otherwise the presentation this controller is part of. The completion
    // runs once it is gone; nothing happens, and no completion runs, when there is nothing to
    // dismiss.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    // Gives this controller's dismissal an animation object (and an interaction controller) of
    // its own in place of the slide down. Not owned; clear it before the delegate goes.
    UIViewControllerTransitioningDelegate* transitioningDelegate() const { return m_transitioningDelegate; }
    void setTransitioningDelegate(UIViewControllerTransitioningDelegate* delegate) { m_transitioningDelegate = delegate; }
    // The controller presented by this one or by its outermost ancestor.
    UIViewController* presentedViewController() const;
    // The controller that presented this one or its outermost ancestor.
    UIViewController* presentingViewController() const;

    const UINavigationItemPtr& navigationItem() const { return m_navigationItem; }
    const UITabBarItemPtr& tabBarItem() const { return m_tabBarItem; }
    void setTabBarItem(const UITabBarItemPtr& item);
    // A navigation controller inside a tab bar controller hides the tab bar while its stack
    // holds a controller that asks for it.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // The responder chain goes on to the superview of the view, else the parent, else the
    // presenting controller.
    UIResponder* nextResponder() const override;
    UIViewController* asViewController() override { return this; }

protected:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return m_appearance; }
    bool isOnScreen() const { return m_appearance == Appearance::Appeared; }
    // A container marks the controllers moving in or out of it around their appearance events.
    static void setMovingToParent(UIViewController* controller, bool moving) { controller->m_movingToParent = moving; }
    static void setMovingFromParent(UIViewController* controller, bool moving) { controller->m_movingFromParent = moving; }
    // Hands a controller this container let go of to the release pool.
    static void releaseController(UIViewController* controller);
    // Containers hear their own appearance changes here: a change beginning before anyone
    // else, a change ending after the children were told.
    virtual void appearanceTransitionWillBegin(bool /*isAppearing*/, bool /*animated*/) {}
    virtual void appearanceTransitionDidEnd(bool /*appeared*/, bool /*animated*/) {}

private:
    friend class UIWindow;
    friend class detail::ControllerReleasePool;
    friend struct detail::ViewControllerHooks;

    // Whether a parent, a presenting controller or a window holds this controller.
    bool isOwnedByContainer() const;
    UIViewController* outermostAncestor();
    QList<UIViewController*> childrenInView() const;
    void presentationDidEnd(UIViewController* presented, UIView* coveredView, std::function<void()> completion);
    void dismissalDidEnd(UIViewController* topmost, std::function<void()> completion);
    // A dismissal run by the dismissed controller's animation object
    // (UIViewController_Transitioning.cpp).
    struct DismissalPlaces {
        QPointer<UIView> coveredSuperview; // where this controller's view goes back
        qsizetype coveredIndex = 0;
        QRectF coveredFrame;
        QRectF presentedFrame; // the dismissed view's, in the window
        bool hostAppears = false;
    };
    void startCustomDismissal(UIViewController* topmost, const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator,
                              DismissalPlaces places, std::function<void()> completion);
    void customDismissalDidEnd(bool didComplete, UIViewController* topmost, const DismissalPlaces& places,
                               std::function<void()> completion);
    void finishPresentationTransition();

    QPointer<UIView> m_view; // owned
    QString m_title;
    UIViewController* m_parent = nullptr;     // not owned: the parent owns this controller
    QList<UIViewController*> m_children;      // owned
    UIViewController* m_presented = nullptr;  // owned
    UIViewController* m_presenting = nullptr; // not owned: it owns this controller
    QPointer<UIWindow> m_rootOfWindow;        // the window whose root this is (it owns this)
    // Where the view covered by a presentation came from, to put it back on dismissal.
    QPointer<UIView> m_coveredViewSuperview;
    qsizetype m_coveredViewIndex = 0;
    std::shared_ptr<detail::ViewTransition> m_presentationTransition;
    std::shared_ptr<detail::CustomTransition> m_customDismissal;
    UIViewControllerTransitioningDelegate* m_transitioningDelegate = nullptr;
    UINavigationItemPtr m_navigationItem;
    UITabBarItemPtr m_tabBarItem;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    bool m_appearanceDrivenByWindow = false; // a child appearing because its view entered a window
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    bool m_movingToParent = false;
    bool m_movingFromParent = false;
    bool m_hidesBottomBarWhenPushed = false;
    platform::ObserverToken m_memoryWarningObserver; // last: goes first
};
