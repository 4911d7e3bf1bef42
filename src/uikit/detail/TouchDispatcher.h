#pragma once

#include "uikit/UITouch.h"

#include <QPointF>
#include <QPointer>

#include <map>
#include <memory>

class UIView;
class UIWindow;

namespace detail {

// Turns fingers on the screen (mouse or touch points, in screen coordinates) into touches:
// hit-tests the windows at touch-down, counts taps, and delivers each change first to the
// gesture recognizers of the touched view and its ancestors, then to the view itself unless
// a recognizer has cancelled it. Wheel turns go to the innermost view under the pointer that
// can take them that way, a scroll view or a picker (an upright turn moves a view that scrolls
// only sideways when no view around it can take it upright), the same one until the burst of
// turns ends.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    void down(int finger, const QPointF& screenPoint);
    void move(int finger, const QPointF& screenPoint);
    void up(int finger, const QPointF& screenPoint);
    void cancel(int finger);
    // `delta`: how far the content should move, in points (positive: towards its end).
    void wheel(const QPointF& screenPoint, const QPointF& delta);

    // A recognizer began: its view gets touchesCancelled for these touches and no more.
    void cancelTouchesInView(const QList<UITouch*>& touches);
    bool hasActiveTouches() const { return !m_active.empty(); }

private:
    struct Active {
        std::unique_ptr<UITouch> touch;
        bool viewCancelled = false;
    };

    // The view that a touch at the point hits, in the topmost visible window that takes it.
    UIView* hitTest(const QPointF& screenPoint, UIWindow** window, QPointF* local);
    void deliver(Active& active, UITouchPhase phase);
    void refreshEvent(double timestamp);

    std::map<int, Active> m_active;
    UIEvent m_event;
    QPointF m_lastTapPoint;
    double m_lastTapTime = -1;
    int m_lastTapCount = 0;
    QPointer<UIView> m_wheelTarget;
    bool m_wheelSideways = false; // the target takes upright turns sideways
};

} // namespace detail
