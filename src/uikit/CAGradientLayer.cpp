#include "uikit/CAGradientLayer.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QString kLocationsKey = QStringLiteral("locations");

} // namespace

void CAGradientLayer::setColors(const QList<QColor>& colors)
{
    m_colors = colors;
    setNeedsDisplay();
}

QList<qreal> CAGradientLayer::locations() const
{
    QList<qreal> out;
    for (const QVariant& v : value(kLocationsKey).toList())
        out << v.toDouble();
    return out;
}

void CAGradientLayer::setLocations(const QList<qreal>& locations)
{
    QVariantList list;
    for (qreal l : locations)
        list << l;
    setValue(kLocationsKey, list);
}

void CAGradientLayer::setStartPoint(const QPointF& point)
{
    m_startPoint = point;
    setNeedsDisplay();
}

void CAGradientLayer::setEndPoint(const QPointF& point)
{
    m_endPoint = point;
    setNeedsDisplay();
}

bool CAGradientLayer::needsDisplayForKey(const QString& key) const
{
    return key == kLocationsKey || CALayer::needsDisplayForKey(key);
}

void CAGradientLayer::drawInContext(QPainter& painter)
{
    if (m_colors.isEmpty())
        return;
    const QRectF b = bounds();
    QLinearGradient gradient(b.left() + m_startPoint.x() * b.width(), b.top() + m_startPoint.y() * b.height(),
                             b.left() + m_endPoint.x() * b.width(), b.top() + m_endPoint.y() * b.height());
    const QVariantList shown = presentationValue(kLocationsKey).toList();
    QGradientStops stops;
    qreal previous = -1;
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        qreal at = i < shown.size() ? shown[i].toDouble()
                                    : (m_colors.size() == 1 ? 0.0 : qreal(i) / qreal(m_colors.size() - 1));
        at = std::clamp(at, 0.0, 1.0);
        // A stop at the same place as the previous one would replace it: nudge it to keep
        // the hard edge.
        if (at <= previous)
            at = std::min(1.0, previous + 1e-6);
        stops.append({at, m_colors[i]});
        previous = at;
    }
    gradient.setStops(stops);
    painter.fillRect(b, gradient);
}
