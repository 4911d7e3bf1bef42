// The desktop's mouse wheel and touchpad on a scroll view.
#include "uikit/UIScrollView.h"

#include "uikit/detail/Wheel.h"

#include "platform/DispatchQueue.h"

#include <cmath>

namespace {

// A paging view turns its page once the burst has travelled this far...
constexpr qreal kWheelPageTravel = 20;
// ...as a release at this speed (points per second) would.
constexpr qreal kWheelPageFlickSpeed = 1000;

} // namespace

QPointF UIScrollView::wheelOffsetDelta(const QPointF& delta) const
{
    if (m_wheelRowHeight > 0) {
        // Whether a row lies that way: the distance is counted in notches when it moves.
        const qreal upright = delta.y() > 0 ? m_wheelRowHeight : delta.y() < 0 ? -m_wheelRowHeight : 0;
        return QPointF(0, canScrollVertically() ? upright : 0);
    }
    return QPointF(canScrollHorizontally() ? delta.x() : 0, canScrollVertically() ? delta.y() : 0);
}

bool UIScrollView::canScrollByWheel(const QPointF& /*at*/, const QPointF& delta) const
{
    if (m_wheelBurst)
        return true;
    if (!m_scrollEnabled || m_dragging || m_zooming)
        return false;
    const QPointF offset = contentOffset();
    const QPointF moved = wheelOffsetDelta(delta);
    if (moved.isNull())
        return false;
    if (m_pagingEnabled) {
        // Whether a page lies that way.
        const QPointF least = minimumContentOffset(), most = maximumContentOffset();
        return (moved.x() < 0 && offset.x() > least.x()) || (moved.x() > 0 && offset.x() < most.x()) ||
               (moved.y() < 0 && offset.y() > least.y()) || (moved.y() > 0 && offset.y() < most.y());
    }
    return restingOffset(offset + moved) != restingOffset(offset);
}

void UIScrollView::scrollByWheel(const QPointF& at, const QPointF& delta)
{
    if (!m_wheelBurst) {
        if (!canScrollByWheel(at, delta))
            return;
        m_wheelBurst = true;
        m_wheelTurnedPage = false;
        m_wheelTravel = QPointF();
        beginDrag();
        m_tracking = false; // no finger holds the content
    }
    m_wheelRestTimer.start(platform::DispatchQueue::main(), detail::kWheelBurstRest, false, [this] { endWheelBurst(); });
    const QPointF moved = wheelOffsetDelta(delta);
    if (m_pagingEnabled) {
        // One page per burst, in the direction the burst went first.
        m_wheelTravel += moved;
        if (m_wheelTurnedPage || std::hypot(m_wheelTravel.x(), m_wheelTravel.y()) < kWheelPageTravel)
            return;
        m_wheelTurnedPage = true;
        const auto speed = [](qreal travel) { return travel > 0 ? kWheelPageFlickSpeed : travel < 0 ? -kWheelPageFlickSpeed : 0; };
        // The finger of an equivalent flick moves against the content.
        endDrag(-QPointF(speed(m_wheelTravel.x()), speed(m_wheelTravel.y())));
        return;
    }
    if (!m_dragging)
        return;
    if (m_wheelRowHeight > 0) {
        const int rows = m_wheelRowNotches.add(delta.y());
        if (rows != 0)
            setContentOffset(restingOffset(contentOffset() + QPointF(0, rows * m_wheelRowHeight)));
        return;
    }
    setContentOffset(restingOffset(contentOffset() + moved));
}

void UIScrollView::endWheelBurst()
{
    m_wheelRestTimer.stop();
    const bool stillDragging = m_wheelBurst && m_dragging;
    m_wheelBurst = false;
    if (stillDragging)
        endDrag(QPointF());
}
