#include "uikit/UIRotationGestureRecognizer.h"

#include "uikit/detail/Animator.h"

#include <cmath>

namespace {

// The fingers must turn this far (radians) before the rotation begins.
constexpr qreal kRotationHysteresis = 0.05;

qreal normalized(qreal a)
{
    while (a > M_PI)
        a -= 2 * M_PI;
    while (a < -M_PI)
        a += 2 * M_PI;
    return a;
}

} // namespace

qreal UIRotationGestureRecognizer::angle() const
{
    const QPointF d = locationOfTouch(1, nullptr) - locationOfTouch(0, nullptr);
    return std::atan2(d.y(), d.x());
}

void UIRotationGestureRecognizer::setRotation(qreal radians)
{
    m_rotation = radians;
    if (numberOfTouches() >= 2)
        m_startAngle = angle() - radians;
}

void UIRotationGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() > 2) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        m_startAngle = angle();
        m_lastTime = detail::Animator::now();
    }
}

void UIRotationGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() < 2)
        return;
    const qreal rotation = normalized(angle() - m_startAngle);
    const double time = detail::Animator::now();
    if (time > m_lastTime)
        m_velocity = (rotation - m_rotation) / (time - m_lastTime);
    m_lastTime = time;
    if (state() == UIGestureRecognizerState::Possible) {
        if (std::abs(rotation) < kRotationHysteresis)
            return;
        m_rotation = rotation;
        setState(UIGestureRecognizerState::Began);
        return;
    }
    m_rotation = rotation;
    setState(UIGestureRecognizerState::Changed);
}

void UIRotationGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    if (state() == UIGestureRecognizerState::Possible)
        setState(UIGestureRecognizerState::Failed);
    else
        setState(UIGestureRecognizerState::Ended);
}

void UIRotationGestureRecognizer::reset()
{
    m_rotation = 0;
    m_velocity = 0;
}
