#include "uikit/detail/ViewTransition.h"

#include "uikit/UIView.h"

namespace detail {

std::shared_ptr<ViewTransition> ViewTransition::start(double duration, const QList<UIView*>& views,
                                                      const std::function<void()>& changes, std::function<void()> completion)
{
    std::shared_ptr<ViewTransition> transition(new ViewTransition);
    transition->m_completion = std::move(completion);
    for (UIView* view : views) {
        if (view)
            transition->m_views << view;
    }
    if (duration <= 0) {
        UIView::performWithoutAnimation(changes);
        transition->complete();
        return transition;
    }
    std::weak_ptr<ViewTransition> weak = transition;
    UIView::animate(duration, 0, UIViewAnimationOption::CurveEaseInOut, changes, [weak](bool) {
        if (auto strong = weak.lock())
            strong->complete();
    });
    return transition;
}

void ViewTransition::finish()
{
    if (isFinished())
        return;
    // Completing first makes the stopped animations' own completion a no-op.
    auto completion = std::exchange(m_completion, nullptr);
    for (const QPointer<UIView>& view : std::as_const(m_views)) {
        if (view)
            view->layer()->removeAllAnimations();
    }
    completion();
}

void ViewTransition::complete()
{
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

} // namespace detail
