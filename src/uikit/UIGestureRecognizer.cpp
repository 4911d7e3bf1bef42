#include "uikit/UIGestureRecognizer.h"

#include "uikit/UITouch.h"
#include "uikit/UIView.h"
#include "uikit/detail/GestureArena.h"

UIGestureRecognizer::UIGestureRecognizer(Action action)
{
    if (action)
        m_targets.push_back({nullptr, false, std::move(action)});
}

UIGestureRecognizer::~UIGestureRecognizer()
{
    detail::GestureArena::instance().remove(this);
}

void UIGestureRecognizer::addTarget(QObject* target, Action action)
{
    m_targets.push_back({target, target != nullptr, std::move(action)});
}

void UIGestureRecognizer::removeTarget(QObject* target)
{
    std::erase_if(m_targets, [target](const Target& t) { return t.hasTarget && t.target == target; });
}

void UIGestureRecognizer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (!enabled) {
        if (m_state == UIGestureRecognizerState::Began || m_state == UIGestureRecognizerState::Changed)
            setState(UIGestureRecognizerState::Cancelled);
        // Only one following a touch fails; an idle one would stay failed, since the arena
        // resets only those that took part in a touch.
        else if (m_state == UIGestureRecognizerState::Possible && !m_touches.isEmpty())
            setState(UIGestureRecognizerState::Failed);
    }
    m_enabled = enabled;
}

void UIGestureRecognizer::requireGestureRecognizerToFail(UIGestureRecognizer* other)
{
    if (other && other != this)
        m_requiredToFail.append(other);
}

QPointF UIGestureRecognizer::locationInView(const UIView* view) const
{
    if (m_touches.isEmpty()) {
        if (!view || !m_lastWindow)
            return m_lastLocation;
        return view->convertPointFromView(m_lastLocation, m_lastWindow);
    }
    QPointF sum;
    for (const UITouch* t : m_touches)
        sum += t->locationInView(view);
    return sum / qreal(m_touches.size());
}

QPointF UIGestureRecognizer::locationOfTouch(int index, const UIView* view) const
{
    if (index < 0 || index >= m_touches.size())
        return QPointF();
    return m_touches[index]->locationInView(view);
}

void UIGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
}

void UIGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
}

void UIGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
}

void UIGestureRecognizer::touchesCancelled(const QList<UITouch*>&, UIEvent*)
{
    if (m_state == UIGestureRecognizerState::Began || m_state == UIGestureRecognizerState::Changed)
        setState(UIGestureRecognizerState::Cancelled);
    else
        setState(UIGestureRecognizerState::Failed);
}

void UIGestureRecognizer::reset()
{
}

void UIGestureRecognizer::endOrFail()
{
    setState(m_state == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed
                                                           : UIGestureRecognizerState::Ended);
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state)
{
    detail::GestureArena::instance().request(this, state);
}

void UIGestureRecognizer::applyState(UIGestureRecognizerState state)
{
    m_state = state;
}

void UIGestureRecognizer::sendActions()
{
    if (m_state == UIGestureRecognizerState::Failed || m_state == UIGestureRecognizerState::Possible)
        return;
    // Copy: an action may add or remove targets, or delete this recognizer's view.
    const std::vector<Target> targets = m_targets;
    QPointer<UIGestureRecognizer> self(this);
    for (const Target& t : targets) {
        if (!self)
            return;
        if (t.hasTarget && !t.target)
            continue;
        t.action(this);
    }
}

void UIGestureRecognizer::attachToView(UIView* view)
{
    if (m_view && m_state != UIGestureRecognizerState::Possible)
        detail::GestureArena::instance().remove(this);
    m_view = view;
    setParent(view);
}
