#pragma once

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class UIView;
class UIViewController;
class UIViewControllerAnimatedTransitioning;

enum class UITransitionContextKey { From, To };

// What a container gives the animation object of a custom transition: the view the transition
// happens in, the controllers and views leaving (from) and arriving (to) with their frames, and
// the call that hands the transition back. An interaction controller reports through it how far
// the user has taken the transition and whether they finished or cancelled it.
//
// The container makes one per transition and keeps it until completeTransition(), which ends
// the transition once (later calls are ignored). Main thread.
class UIViewControllerContextTransitioning {
public:
    struct Participant {
        UIViewController* controller = nullptr;
        UIView* view = nullptr;
        QRectF initialFrame; // null where the container leaves it to the animation
        QRectF finalFrame;
    };
    struct Setup {
        UIView* containerView = nullptr;
        Participant from;
        Participant to;
        bool animated = true;
        bool interactive = false;
        // The animation object the container asked for (what a percent-driven interaction
        // controller runs).
        std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    };
    // Called once, with whether the transition took place.
    using Completion = std::function<void(bool didComplete)>;

    UIViewControllerContextTransitioning(const Setup& setup, Completion completion);

    // Holds both views while the transition runs; the container takes them back at the end.
    UIView* containerView() const { return m_container; }
    UIViewController* viewControllerForKey(UITransitionContextKey key) const;
    UIView* viewForKey(UITransitionContextKey key) const;
    QRectF initialFrameForViewController(const UIViewController* controller) const;
    QRectF finalFrameForViewController(const UIViewController* controller) const;
    bool isAnimated() const { return m_animated; }
    bool isInteractive() const { return m_interactive; }
    const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator() const { return m_animator; }

    // The interaction controller's reports.
    void updateInteractiveTransition(qreal percentComplete);
    void finishInteractiveTransition();
    void cancelInteractiveTransition();
    qreal percentComplete() const { return m_percentComplete; }
    // Whether the user has let go (finished or cancelled).
    bool hasInteractionEnded() const { return m_interactionEnded; }
    bool transitionWasCancelled() const { return m_cancelled; }

    // The animation's end: `didComplete` false when the transition was given up and the
    // screens stay as they were.
    void completeTransition(bool didComplete);
    bool isCompleted() const { return !m_completion; }

private:
    const Participant* participant(const UIViewController* controller) const;

    QPointer<UIView> m_container; // owned by the container of the transition
    QPointer<UIViewController> m_fromController;
    QPointer<UIViewController> m_toController;
    QPointer<UIView> m_fromView;
    QPointer<UIView> m_toView;
    Participant m_from;
    Participant m_to;
    bool m_animated;
    bool m_interactive;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> m_animator;
    Completion m_completion;
    qreal m_percentComplete = 0;
    bool m_interactionEnded = false;
    bool m_cancelled = false;
};

using UIViewControllerContextTransitioningPtr = std::shared_ptr<UIViewControllerContextTransitioning>;
