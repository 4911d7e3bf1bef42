#include "uikit/UIPanGestureRecognizer.h"

#include "uikit/UIScreen.h"
#include "uikit/UITouch.h"
#include "uikit/UIView.h"
#include "uikit/detail/Animator.h"

#include <QLineF>

namespace {

constexpr qreal kPanHysteresis = 10;
constexpr qreal kEdgeMargin = 20;

} // namespace

bool UIPanGestureRecognizer::acceptsStart(const QPointF&) const
{
    return true;
}

QPointF UIPanGestureRecognizer::toView(const QPointF& windowVector, const UIView* view) const
{
    if (!view)
        return windowVector;
    return view->convertPointFromView(windowVector, nullptr) - view->convertPointFromView(QPointF(0, 0), nullptr);
}

QPointF UIPanGestureRecognizer::translationInView(const UIView* view) const
{
    if (numberOfTouches() == 0)
        return toView(m_lastPoint - m_start - m_offset, view);
    return toView(locationInView(nullptr) - m_start - m_offset, view);
}

void UIPanGestureRecognizer::setTranslation(const QPointF& translation, const UIView* view)
{
    const QPointF current = numberOfTouches() ? locationInView(nullptr) : m_lastPoint;
    // The window vector that `translation` in the view corresponds to.
    QPointF windowTranslation = translation;
    if (view)
        windowTranslation = view->convertPointToView(translation, nullptr) - view->convertPointToView(QPointF(0, 0), nullptr);
    m_offset = current - m_start - windowTranslation;
}

QPointF UIPanGestureRecognizer::velocityInView(const UIView* view) const
{
    return toView(m_velocity, view);
}

void UIPanGestureRecognizer::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    if (numberOfTouches() > m_maxTouches) {
        endOrFail();
        return;
    }
    if (numberOfTouches() == int(touches.size())) {
        m_start = locationInView(nullptr);
        m_startAccepted = acceptsStart(touches.first()->locationInView(nullptr));
        if (!m_startAccepted) {
            // At once, so that recognizers waiting for this one to fail go on.
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    } else {
        // Another finger moves the centroid: keep the translation continuous.
        m_offset += locationInView(nullptr) - m_lastPoint;
    }
    m_lastPoint = locationInView(nullptr);
    m_lastTime = detail::Animator::now();
    m_velocity = QPointF();
}

void UIPanGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    const QPointF point = locationInView(nullptr);
    const double now = detail::Animator::now();
    const double dt = now - m_lastTime;
    if (dt > 0) {
        const QPointF sample = (point - m_lastPoint) / dt;
        // Smooth over the last moves, as a finger's speed is noisy.
        m_velocity = m_velocity.isNull() ? sample : m_velocity * 0.3 + sample * 0.7;
    }
    m_lastPoint = point;
    m_lastTime = now;
    if (state() == UIGestureRecognizerState::Possible) {
        if (!m_startAccepted || numberOfTouches() < m_minTouches)
            return;
        if (QLineF(point, m_start + m_offset).length() >= kPanHysteresis)
            setState(UIGestureRecognizerState::Began);
        return;
    }
    setState(UIGestureRecognizerState::Changed);
}

void UIPanGestureRecognizer::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    if (numberOfTouches() > int(touches.size())) {
        // A finger lifts but others stay: the centroid jumps, the translation does not.
        QPointF remaining;
        int count = 0;
        for (const UITouch* t : this->touches()) {
            if (!touches.contains(const_cast<UITouch*>(t))) {
                remaining += t->locationInView(nullptr);
                ++count;
            }
        }
        if (count > 0)
            m_offset += remaining / count - locationInView(nullptr);
        return;
    }
    m_lastPoint = locationInView(nullptr);
    if (detail::Animator::now() - m_lastTime > 0.1)
        m_velocity = QPointF(); // the finger rested before lifting
    endOrFail();
}

void UIPanGestureRecognizer::reset()
{
    m_offset = QPointF();
    m_velocity = QPointF();
    m_startAccepted = true;
}

bool UIScreenEdgePanGestureRecognizer::acceptsStart(const QPointF& windowPoint) const
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const unsigned edges = unsigned(m_edges);
    return ((edges & unsigned(UIRectEdge::Left)) && windowPoint.x() <= screen.left() + kEdgeMargin) ||
           ((edges & unsigned(UIRectEdge::Right)) && windowPoint.x() >= screen.right() - kEdgeMargin) ||
           ((edges & unsigned(UIRectEdge::Top)) && windowPoint.y() <= screen.top() + kEdgeMargin) ||
           ((edges & unsigned(UIRectEdge::Bottom)) && windowPoint.y() >= screen.bottom() - kEdgeMargin);
}
