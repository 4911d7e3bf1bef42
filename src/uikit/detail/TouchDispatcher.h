#pragma once

#include "uikit/UITouch.h"

#include <QPointF>

#include <map>
#include <memory>

namespace detail {

// Turns fingers on the screen (mouse or touch points, in screen coordinates) into touches:
// hit-tests the windows at touch-down, counts taps, and delivers each change first to the
// gesture recognizers of the touched view and its ancestors, then to the view itself unless
// a recognizer has cancelled it.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    void down(int finger, const QPointF& screenPoint);
    void move(int finger, const QPointF& screenPoint);
    void up(int finger, const QPointF& screenPoint);
    void cancel(int finger);

    // A recognizer began: its view gets touchesCancelled for these touches and no more.
    void cancelTouchesInView(const QList<UITouch*>& touches);
    bool hasActiveTouches() const { return !m_active.empty(); }

private:
    struct Active {
        std::unique_ptr<UITouch> touch;
        bool viewCancelled = false;
    };

    void deliver(Active& active, UITouchPhase phase);
    void refreshEvent(double timestamp);

    std::map<int, Active> m_active;
    UIEvent m_event;
    QPointF m_lastTapPoint;
    double m_lastTapTime = -1;
    int m_lastTapCount = 0;
};

} // namespace detail
