#pragma once

#include "uikit/UIView.h"

#include <QPointer>

#include <functional>
#include <vector>

enum class UIControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};
Q_DECLARE_FLAGS(UIControlEvents, UIControlEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIControlEvents)

enum class UIControlStateFlag : unsigned { Normal = 0, Highlighted = 1u << 0, Disabled = 1u << 1, Selected = 1u << 2 };
Q_DECLARE_FLAGS(UIControlState, UIControlStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIControlState)

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that tracks a finger and sends actions for control events: highlighted while the
// finger is down and inside (with the platform's 70-point slop around the bounds), touch-up
// inside when lifted there.
class UIControl : public UIView {
public:
    using Action = std::function<void(UIControl* sender, UIEvent* event)>;

    explicit UIControl(const QRectF& frame = QRectF());

    // Adds an action for the events; with a target, the action stops when the target goes
    // and removeTarget() can take it away.
    void addTarget(QObject* target, UIControlEvents events, Action action);
    void addAction(UIControlEvents events, Action action) { addTarget(nullptr, events, std::move(action)); }
    // Removes the target's actions for these events (a null target: every action).
    void removeTarget(QObject* target, UIControlEvents events = UIControlEvent::AllEvents);
    // Events some action listens for.
    UIControlEvents allControlEvents() const;
    void sendActionsForControlEvents(UIControlEvents events, UIEvent* event = nullptr);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    UIControlState state() const;
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return m_hAlign; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return m_vAlign; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a);

    // Tracking hooks for subclasses; returning false from begin/continue stops tracking.
    virtual bool beginTrackingWithTouch(UITouch* touch, UIEvent* event);
    virtual bool continueTrackingWithTouch(UITouch* touch, UIEvent* event);
    virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event);
    virtual void cancelTrackingWithEvent(UIEvent* event);

    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

    // A single tap belongs to the control, not to a tap recognizer of a superview.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;

protected:
    virtual void stateChanged() { update(); }

private:
    struct Entry {
        QPointer<QObject> target;
        bool hasTarget;
        UIControlEvents events;
        Action action;
    };
    bool isInsideTrackingArea(const UITouch* touch) const;

    std::vector<Entry> m_actions;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    UIControlContentHorizontalAlignment m_hAlign = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment m_vAlign = UIControlContentVerticalAlignment::Center;
};
