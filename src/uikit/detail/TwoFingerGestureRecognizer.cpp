#include "uikit/detail/TwoFingerGestureRecognizer.h"

#include "uikit/detail/Animator.h"

namespace detail {

TwoFingerGestureRecognizer::TwoFingerGestureRecognizer(Action action, qreal restingValue)
    : UIGestureRecognizer(std::move(action))
    , m_restingValue(restingValue)
    , m_value(restingValue)
{
}

void TwoFingerGestureRecognizer::setValue(qreal value)
{
    m_value = value;
    if (numberOfTouches() >= 2)
        m_start = startFor(measure(), value);
}

void TwoFingerGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() > 2) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        m_start = measure();
        m_lastTime = Animator::now();
    }
}

void TwoFingerGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() < 2 || !m_start)
        return;
    const qreal now = measure();
    const std::optional<qreal> value = valueFor(now, *m_start);
    if (!value)
        return;
    const double time = Animator::now();
    if (time > m_lastTime)
        m_velocity = (*value - m_value) / (time - m_lastTime);
    m_lastTime = time;
    if (state() == UIGestureRecognizerState::Possible) {
        if (!passedThreshold(now, *m_start, *value))
            return;
        m_value = *value;
        setState(UIGestureRecognizerState::Began);
        return;
    }
    m_value = *value;
    setState(UIGestureRecognizerState::Changed);
}

void TwoFingerGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    endOrFail();
}

void TwoFingerGestureRecognizer::reset()
{
    m_value = m_restingValue;
    m_velocity = 0;
    m_start.reset();
}

} // namespace detail
