#include "uikit/detail/CustomTransition.h"

#include "uikit/UIView.h"

namespace detail {

namespace {

void removeAnimationsInTree(UIView* view)
{
    view->layer()->removeAllAnimations();
    // Copy: a completion may change the tree.
    const QList<UIView*> subviews = view->subviews();
    for (UIView* subview : subviews)
        removeAnimationsInTree(subview);
}

} // namespace

std::shared_ptr<CustomTransition> CustomTransition::start(const UIViewControllerContextTransitioning::Setup& setup,
                                                          UIViewControllerInteractiveTransitioningPtr interaction, End end)
{
    std::shared_ptr<CustomTransition> transition(new CustomTransition);
    transition->m_interaction = std::move(interaction);
    transition->m_animator = setup.animator;
    transition->m_container = setup.containerView;
    transition->m_end = std::move(end);
    std::weak_ptr<CustomTransition> weak = transition;
    UIViewControllerContextTransitioning::Setup contextSetup = setup;
    contextSetup.interactive = transition->m_interaction != nullptr;
    transition->m_context = std::make_shared<UIViewControllerContextTransitioning>(contextSetup, [weak](bool didComplete) {
        if (auto strong = weak.lock())
            strong->complete(didComplete);
    });
    // Copies: the transition may end (and its owner drop it) inside these calls.
    const UIViewControllerContextTransitioningPtr context = transition->m_context;
    if (const UIViewControllerInteractiveTransitioningPtr driver = transition->m_interaction)
        driver->startInteractiveTransition(context);
    else if (const UIViewControllerAnimatedTransitioningPtr animator = transition->m_animator)
        animator->animateTransition(context);
    return transition;
}

CustomTransition::~CustomTransition()
{
    if (!isFinished())
        delete m_container.data();
}

void CustomTransition::finish()
{
    if (isFinished())
        return;
    const std::shared_ptr<CustomTransition> self = shared_from_this();
    if (m_context->isInteractive())
        m_context->cancelInteractiveTransition();
    if (m_container)
        removeAnimationsInTree(m_container);
    m_context->completeTransition(!m_context->transitionWasCancelled());
}

void CustomTransition::complete(bool didComplete)
{
    const std::shared_ptr<CustomTransition> self = shared_from_this();
    End end = std::exchange(m_end, nullptr);
    if (!end)
        return;
    end(didComplete);
    if (m_animator)
        m_animator->animationEnded(didComplete);
    delete m_container.data();
    m_interaction.reset();
}

} // namespace detail
