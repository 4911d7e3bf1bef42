#pragma once
// Fingers that take time: a scroll view's release velocity comes from how fast the finger
// moved on the shared clock, so these drags advance the virtual clock between moves.
#include "UIKitTestSupport.h"

namespace uikittest {

class ScrollingTest : public UIKitTest {
protected:
    // Press at `from`, move to `to` in `steps` moves `stepMs` apart, rest `restMs` (over 100 ms
    // throws nothing), lift.
    void timedDrag(const QPointF& from, const QPointF& to, int steps, int stepMs, int restMs = 0)
    {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            clock->advance(std::chrono::milliseconds(stepMs));
            touchMove(from + (to - from) * (qreal(i) / steps));
        }
        if (restMs > 0)
            clock->advance(std::chrono::milliseconds(restMs));
        touchUp(to);
    }
};

} // namespace uikittest
