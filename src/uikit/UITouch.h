#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>

#include <chrono>

class UIView;
class UIWindow;
namespace detail {
class TouchDispatcher;
}

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, from touch-down to lift. Its view is the one hit at touch-down and
// stays the same while the finger moves.
class UITouch {
public:
    UIView* view() const;
    UIWindow* window() const;
    UITouchPhase phase() const { return m_phase; }
    int tapCount() const { return m_tapCount; }
    // Seconds on the shared clock's monotonic time.
    double timestamp() const { return m_timestamp; }

    // The position in the coordinates of `view` (the window's when nullptr).
    QPointF locationInView(const UIView* view) const;
    QPointF previousLocationInView(const UIView* view) const;

private:
    friend class detail::TouchDispatcher;
    QPointer<UIView> m_view;
    QPointer<UIWindow> m_window;
    UITouchPhase m_phase = UITouchPhase::Began;
    int m_tapCount = 1;
    double m_timestamp = 0;
    QPointF m_location;         // in window coordinates
    QPointF m_previousLocation; // in window coordinates
};

// The touches of one delivery.
class UIEvent {
public:
    const QList<UITouch*>& allTouches() const { return m_touches; }
    double timestamp() const { return m_timestamp; }

private:
    friend class detail::TouchDispatcher;
    QList<UITouch*> m_touches;
    double m_timestamp = 0;
};
