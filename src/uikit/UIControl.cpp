#include "uikit/UIControl.h"

#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"
#include "uikit/detail/TypedTextGuard.h"

namespace {

// How far outside its bounds a finger may go and still count as inside.
constexpr qreal kTrackingSlop = 70;

} // namespace

UIControl::UIControl(const QRectF& frame) : UIView(frame)
{
    setOpaque(false);
}

void UIControl::addTarget(QObject* target, UIControlEvents events, Action action)
{
    if (action)
        m_actions.push_back({target, target != nullptr, events, std::move(action)});
}

void UIControl::removeTarget(QObject* target, UIControlEvents events)
{
    for (auto it = m_actions.begin(); it != m_actions.end();) {
        if (!target || (it->hasTarget && it->target == target)) {
            it->events &= ~events;
            if (!it->events) {
                it = m_actions.erase(it);
                continue;
            }
        }
        ++it;
    }
}

UIControlEvents UIControl::allControlEvents() const
{
    UIControlEvents all;
    for (const Entry& e : m_actions)
        all |= e.events;
    return all;
}

void UIControl::sendActionsForControlEvents(UIControlEvents events, UIEvent* event)
{
    // Copy: an action may add or remove actions, or delete this control.
    const std::vector<Entry> actions = m_actions;
    QPointer<UIControl> self(this);
    for (const Entry& e : actions) {
        if (!self)
            return;
        if (!(e.events & events) || (e.hasTarget && !e.target))
            continue;
        e.action(this, event);
    }
}

void UIControl::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        m_highlighted = false;
    stateChanged();
}

void UIControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateChanged();
}

void UIControl::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateChanged();
}

UIControlState UIControl::state() const
{
    UIControlState s = UIControlStateFlag::Normal;
    if (m_highlighted)
        s |= UIControlStateFlag::Highlighted;
    if (!m_enabled)
        s |= UIControlStateFlag::Disabled;
    if (m_selected)
        s |= UIControlStateFlag::Selected;
    return s;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a)
{
    m_hAlign = a;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a)
{
    m_vAlign = a;
    setNeedsLayout();
}

bool UIControl::beginTrackingWithTouch(UITouch*, UIEvent*)
{
    return true;
}

bool UIControl::continueTrackingWithTouch(UITouch*, UIEvent*)
{
    return true;
}

void UIControl::endTrackingWithTouch(UITouch*, UIEvent*)
{
}

void UIControl::cancelTrackingWithEvent(UIEvent*)
{
}

bool UIControl::isInsideTrackingArea(const UITouch* touch) const
{
    const QPointF p = touch->locationInView(this);
    return bounds().adjusted(-kTrackingSlop, -kTrackingSlop, kTrackingSlop, kTrackingSlop).contains(p);
}

void UIControl::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    if (!m_enabled || touches.isEmpty())
        return;
    UITouch* touch = touches.first();
    QPointer<UIControl> self(this);
    m_touchInside = true;
    m_tracking = beginTrackingWithTouch(touch, event);
    setHighlighted(true);
    sendActionsForControlEvents(touch->tapCount() > 1 ? UIControlEvents(UIControlEvent::TouchDown | UIControlEvent::TouchDownRepeat)
                                                      : UIControlEvents(UIControlEvent::TouchDown),
                                event);
}

void UIControl::touchesMoved(const QList<UITouch*>& touches, UIEvent* event)
{
    if (!m_enabled || touches.isEmpty())
        return;
    UITouch* touch = touches.first();
    const bool inside = isInsideTrackingArea(touch);
    const bool wasInside = m_touchInside;
    m_touchInside = inside;
    setHighlighted(inside);
    if (m_tracking)
        m_tracking = continueTrackingWithTouch(touch, event);
    UIControlEvents events = inside ? UIControlEvents(UIControlEvent::TouchDragInside) : UIControlEvents(UIControlEvent::TouchDragOutside);
    if (inside != wasInside)
        events |= inside ? UIControlEvent::TouchDragEnter : UIControlEvent::TouchDragExit;
    sendActionsForControlEvents(events, event);
}

void UIControl::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    if (!m_enabled || touches.isEmpty())
        return;
    UITouch* touch = touches.first();
    const bool inside = isInsideTrackingArea(touch);
    QPointer<UIControl> self(this);
    if (m_tracking)
        endTrackingWithTouch(touch, event);
    if (!self)
        return;
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    // A tap on a screen's way back leaves it only once what was typed there is given up.
    if (UIViewController* leaving = inside ? detail::screenLeftBy(this) : nullptr; leaving && detail::holdsTypedText(leaving)) {
        detail::leaveKeepingTypedText(leaving, [self] {
            if (self)
                self->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        });
        return;
    }
    sendActionsForControlEvents(inside ? UIControlEvents(UIControlEvent::TouchUpInside) : UIControlEvents(UIControlEvent::TouchUpOutside),
                                event);
}

void UIControl::touchesCancelled(const QList<UITouch*>&, UIEvent* event)
{
    QPointer<UIControl> self(this);
    if (m_tracking)
        cancelTrackingWithEvent(event);
    if (!self)
        return;
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEvent::TouchCancel, event);
}

bool UIControl::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer)
{
    auto* tap = dynamic_cast<UITapGestureRecognizer*>(recognizer);
    if (tap && tap->view() != this && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1)
        return false;
    return UIView::gestureRecognizerShouldBegin(recognizer);
}
