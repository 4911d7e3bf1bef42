#include "ui_framework/pull_refresh/ZqCircleContentView.h"

#include "uikit/UIActivityIndicatorView.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

ZqCircleContentView::ZqCircleContentView(const QRectF& frame)
    : UIView(frame)
    , m_activityView(new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray))
    , m_tintColor(QColor(255, 127, 0))
{
    setBackgroundColor(Qt::transparent);
    m_activityView->setHidden(true);
    addSubview(m_activityView);
}

void ZqCircleContentView::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    setNeedsDisplay();
}

void ZqCircleContentView::showActivityIndicatorView(bool show)
{
    if (show && !m_activityView->isAnimating())
        m_activityView->startAnimating();
    else if (!show && m_activityView->isAnimating())
        m_activityView->stopAnimating();
    m_activityView->setHidden(!show);
    m_activityView->setCenter(bounds().center());
    setNeedsDisplay();
}

void ZqCircleContentView::zq_refreshControl(ZqRefreshControl*, double, double progress)
{
    setProgress(progress);
}

void ZqCircleContentView::zq_refreshControlWillTriggerRefresh(ZqRefreshControl*)
{
    m_state = StateRefreshing;
    showActivityIndicatorView(true);
}

void ZqCircleContentView::zq_refreshControlWillFinishRefresh(ZqRefreshControl*)
{
    m_state = StateFinished;
    showActivityIndicatorView(false);
}

void ZqCircleContentView::drawRect(QPainter& painter, const QRectF&)
{
    // Nothing shows while the spinner turns.
    if (m_state == StateRefreshing || m_progress <= 0)
        return;
    const double radius = m_contentSize.width() * 0.5 - 3;
    const QPointF centre = bounds().center();
    QPen pen(m_tintColor, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree: start at
    // twelve o'clock and sweep clockwise (negative).
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(circle, 90 * 16, -qRound(m_progress * 360 * 16));
}
