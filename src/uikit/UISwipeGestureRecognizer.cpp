#include "uikit/UISwipeGestureRecognizer.h"

#include "uikit/detail/Animator.h"

#include <cmath>

namespace {

constexpr qreal kSwipeDistance = 50;
constexpr double kSwipeDuration = 0.5;

} // namespace

void UISwipeGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() > m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    m_start = locationInView(nullptr);
    m_startTime = detail::Animator::now();
}

void UISwipeGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() != m_touchesRequired)
        return;
    if (detail::Animator::now() - m_startTime > kSwipeDuration) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    const QPointF d = locationInView(nullptr) - m_start;
    using D = UISwipeGestureRecognizerDirectionFlag;
    const struct {
        D direction;
        qreal along;
        qreal across;
    } candidates[] = {{D::Right, d.x(), d.y()}, {D::Left, -d.x(), d.y()}, {D::Down, d.y(), d.x()}, {D::Up, -d.y(), d.x()}};
    for (const auto& c : candidates) {
        if (m_direction.testFlag(c.direction) && c.along >= kSwipeDistance && std::abs(c.across) <= c.along / 2) {
            setState(UIGestureRecognizerState::Recognized);
            return;
        }
    }
}

void UISwipeGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    if (state() == UIGestureRecognizerState::Possible)
        setState(UIGestureRecognizerState::Failed);
}
