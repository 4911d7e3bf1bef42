#include "uikit/detail/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace detail {

namespace {

// The stiffness of the spring back from an edge, per second: settles in about half a second.
constexpr qreal kSpringOmega = 14;
// Closer than this (points) and slower than kRestSpeed (points per second) is at rest.
constexpr qreal kRestDistance = 0.5;
constexpr qreal kRestSpeed = 2;

} // namespace

qreal rubberBandDistance(qreal overshoot, qreal dimension)
{
    if (dimension <= 0)
        return 0;
    constexpr qreal kResistance = 0.55;
    const qreal magnitude = (1 - 1 / (std::abs(overshoot) * kResistance / dimension + 1)) * dimension;
    return overshoot < 0 ? -magnitude : magnitude;
}

qreal decayConstant(qreal rate)
{
    rate = std::clamp<qreal>(rate, 0.5, 0.9999);
    return -std::log(rate) * 1000;
}

qreal projectedDistance(qreal velocity, qreal rate)
{
    return velocity / decayConstant(rate);
}

ScrollAxisMotion::ScrollAxisMotion(qreal from, qreal target, qreal minEdge, qreal maxEdge, qreal decay)
    : m_from(from), m_target(target), m_minEdge(minEdge), m_maxEdge(std::max(minEdge, maxEdge)), m_decay(decay),
      m_position(from)
{
    if (from < m_minEdge - kRestDistance || from > m_maxEdge + kRestDistance) {
        // Released beyond an edge: spring back to it, whatever the target.
        startSpring(0, from, 0);
        return;
    }
    if (std::abs(target - from) < kRestDistance) {
        m_position = target;
        m_phase = Phase::Finished;
        return;
    }
    m_phase = Phase::Approach;
    m_speed = m_decay * (target - from);
    const qreal edge = target < m_minEdge ? m_minEdge : (target > m_maxEdge ? m_maxEdge : target);
    if (edge != target) {
        // from + (target - from)(1 - e^-kt) reaches the edge at this time.
        const qreal remainingShare = (target - edge) / (target - from);
        if (remainingShare > 0 && remainingShare < 1)
            m_crossing = -std::log(remainingShare) / m_decay;
    }
}

void ScrollAxisMotion::startSpring(double at, qreal from, qreal velocity)
{
    m_phase = Phase::Spring;
    m_phaseStart = at;
    m_from = from;
    m_velocity = velocity;
    m_speed = velocity;
    m_target = from < m_minEdge ? m_minEdge : m_maxEdge;
}

ScrollAxisMotion ScrollAxisMotion::withEdges(qreal minEdge, qreal maxEdge) const
{
    maxEdge = std::max(minEdge, maxEdge);
    const bool beyond = m_position < minEdge - kRestDistance || m_position > maxEdge + kRestDistance;
    if (m_phase == Phase::Approach && !beyond) {
        // The approach is the same from any point on it; only where it meets an edge changes.
        return ScrollAxisMotion(m_position, m_target, minEdge, maxEdge, m_decay);
    }
    if (m_phase == Phase::Finished && !beyond)
        return ScrollAxisMotion(m_position, m_position, minEdge, maxEdge, m_decay);
    // Beyond the new edges the content springs back to the nearer one with the speed it has;
    // a spring inside them still goes to its own edge if that lies within them.
    ScrollAxisMotion next;
    next.m_minEdge = minEdge;
    next.m_maxEdge = maxEdge;
    next.m_decay = m_decay;
    next.m_position = m_position;
    next.startSpring(0, m_position, m_speed);
    if (!beyond)
        next.m_target = std::clamp(m_target, minEdge, maxEdge);
    return next;
}

qreal ScrollAxisMotion::restingPosition() const
{
    if (m_phase == Phase::Finished)
        return m_position;
    return std::clamp(m_target, m_minEdge, m_maxEdge);
}

qreal ScrollAxisMotion::positionAt(double elapsed)
{
    if (m_phase == Phase::Approach) {
        if (m_crossing >= 0 && elapsed >= m_crossing) {
            const qreal edge = m_target < m_minEdge ? m_minEdge : m_maxEdge;
            startSpring(m_crossing, edge, m_decay * (m_target - edge));
        } else {
            const qreal remaining = (m_target - m_from) * std::exp(-m_decay * elapsed);
            m_position = m_target - remaining;
            m_speed = m_decay * remaining;
            if (std::abs(remaining) < kRestDistance) {
                m_position = m_target;
                m_speed = 0;
                m_phase = Phase::Finished;
            }
            return m_position;
        }
    }
    if (m_phase == Phase::Spring) {
        const double s = elapsed - m_phaseStart;
        const qreal d0 = m_from - m_target;
        const qreal decay = std::exp(-kSpringOmega * s);
        const qreal offset = (d0 + (m_velocity + kSpringOmega * d0) * s) * decay;
        const qreal speed = (m_velocity - kSpringOmega * (m_velocity + kSpringOmega * d0) * s) * decay;
        m_position = m_target + offset;
        m_speed = speed;
        if (std::abs(offset) < kRestDistance && std::abs(speed) < kRestSpeed) {
            m_position = m_target;
            m_speed = 0;
            m_phase = Phase::Finished;
        }
    }
    return m_position;
}

} // namespace detail
