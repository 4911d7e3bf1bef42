#include "lottery/view/detail/LOTTCellBackgroundView.h"

#include <QLinearGradient>
#include <QPainter>

namespace lottery_detail {

namespace {

const QColor kSeparatorColor(204, 204, 204);

} // namespace

LOTTCellBackgroundView::LOTTCellBackgroundView()
{
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
}

void LOTTCellBackgroundView::setDashWidth(int width)
{
    m_dashWidth = width;
    setNeedsDisplay();
}

void LOTTCellBackgroundView::setDashGap(int gap)
{
    m_dashGap = gap;
    setNeedsDisplay();
}

void LOTTCellBackgroundView::setDashStroke(int stroke)
{
    m_dashStroke = stroke;
    setNeedsDisplay();
}

void LOTTCellBackgroundView::setGradientColors(const QList<QColor>& colors)
{
    m_gradientColors = colors;
    setNeedsDisplay();
}

void LOTTCellBackgroundView::setGradientDirection(int direction)
{
    m_gradientDirection = direction;
    setNeedsDisplay();
}

void LOTTCellBackgroundView::drawRect(QPainter& painter, const QRectF& rect)
{
    UIView::drawRect(painter, rect);
    drawGradient(painter);
    drawSeparator(painter);
}

void LOTTCellBackgroundView::drawGradient(QPainter& painter) const
{
    if (m_gradientColors.isEmpty())
        return;
    const QRectF area = bounds();
    if (m_gradientColors.size() == 1) {
        painter.fillRect(area, m_gradientColors.constFirst());
        return;
    }
    const QPointF end = m_gradientDirection == kTopToBottom ? area.bottomLeft() : area.topRight();
    QLinearGradient gradient(area.topLeft(), end);
    const qsizetype last = m_gradientColors.size() - 1;
    for (qsizetype at = 0; at <= last; ++at)
        gradient.setColorAt(qreal(at) / qreal(last), m_gradientColors.at(at));
    painter.fillRect(area, gradient);
}

void LOTTCellBackgroundView::drawSeparator(QPainter& painter) const
{
    if (m_dashStroke <= 0 || m_dashWidth <= 0)
        return;
    QPen pen(kSeparatorColor);
    pen.setWidthF(m_dashStroke);
    pen.setCapStyle(Qt::FlatCap);
    // Qt counts a dash pattern in multiples of the pen's width.
    if (m_dashGap > 0)
        pen.setDashPattern({qreal(m_dashWidth) / m_dashStroke, qreal(m_dashGap) / m_dashStroke});
    painter.setPen(pen);
    const QRectF area = bounds();
    const qreal y = area.bottom() - qreal(m_dashStroke) / 2;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

} // namespace lottery_detail
