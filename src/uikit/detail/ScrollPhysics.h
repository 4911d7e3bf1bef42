#pragma once

#include <QtGlobal>

namespace detail {

// How far content follows a finger that pulls it `overshoot` points past an edge of a view
// `dimension` points long: less and less the further it goes, never past the dimension.
qreal rubberBandDistance(qreal overshoot, qreal dimension);

// Points per second of decay constant for a deceleration rate (velocity kept per millisecond).
qreal decayConstant(qreal rate);

// Where content released at `velocity` points per second comes to rest on its own.
qreal projectedDistance(qreal velocity, qreal rate);

// One axis of released content: an exponential approach to its resting place (with the decay
// of the deceleration rate, so it starts at the finger's velocity when the resting place is
// the projected one), turned into a critically damped spring once it runs past an edge, or
// a spring from the start when it is released beyond an edge.
class ScrollAxisMotion {
public:
    ScrollAxisMotion() = default;
    ScrollAxisMotion(qreal from, qreal target, qreal minEdge, qreal maxEdge, qreal decay);

    // The position `elapsed` seconds after the release (calls come with growing times).
    qreal positionAt(double elapsed);
    bool isFinished() const { return m_phase == Phase::Finished; }
    qreal restingPosition() const;
    // The same content going on from its last position and speed between other edges (an inset
    // opened or closed under it), as a motion of its own that starts there at 0 seconds.
    ScrollAxisMotion withEdges(qreal minEdge, qreal maxEdge) const;

private:
    enum class Phase { Approach, Spring, Finished };

    void startSpring(double at, qreal from, qreal velocity);

    Phase m_phase = Phase::Finished;
    double m_phaseStart = 0;
    qreal m_from = 0;
    qreal m_velocity = 0;
    qreal m_target = 0;
    qreal m_minEdge = 0;
    qreal m_maxEdge = 0;
    qreal m_decay = 1;
    qreal m_crossing = -1; // seconds into the approach at which it passes an edge, if it does
    qreal m_position = 0;
    qreal m_speed = 0; // points per second at m_position
};

} // namespace detail
