#include "uikit/UIPinchGestureRecognizer.h"

#include "uikit/detail/Animator.h"

#include <QLineF>

namespace {

// Fingers must spread or close this much before the pinch begins.
constexpr qreal kPinchHysteresis = 5;

} // namespace

qreal UIPinchGestureRecognizer::spread() const
{
    return QLineF(locationOfTouch(0, nullptr), locationOfTouch(1, nullptr)).length();
}

void UIPinchGestureRecognizer::setScale(qreal scale)
{
    if (scale <= 0)
        return;
    m_scale = scale;
    if (numberOfTouches() >= 2)
        m_startSpread = spread() / scale;
}

void UIPinchGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() > 2) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        m_startSpread = spread();
        m_lastTime = detail::Animator::now();
    }
}

void UIPinchGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() < 2 || m_startSpread <= 0)
        return;
    const qreal now = spread();
    const qreal scale = now / m_startSpread;
    const double time = detail::Animator::now();
    if (time > m_lastTime)
        m_velocity = (scale - m_scale) / (time - m_lastTime);
    m_lastTime = time;
    if (state() == UIGestureRecognizerState::Possible) {
        if (std::abs(now - m_startSpread) < kPinchHysteresis)
            return;
        m_scale = scale;
        setState(UIGestureRecognizerState::Began);
        return;
    }
    m_scale = scale;
    setState(UIGestureRecognizerState::Changed);
}

void UIPinchGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    if (state() == UIGestureRecognizerState::Possible)
        setState(UIGestureRecognizerState::Failed);
    else
        setState(UIGestureRecognizerState::Ended);
}

void UIPinchGestureRecognizer::reset()
{
    m_scale = 1;
    m_velocity = 0;
    m_startSpread = 0;
}
