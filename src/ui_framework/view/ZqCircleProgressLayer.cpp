#include "ui_framework/view/ZqCircleProgressLayer.h"

#include "ui_framework/view/CircularProgressEndPointRound.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRingFullTurn = 2 * std::numbers::pi;

QPointF ringPoint(const QPointF& center, double radius, double angle)
{
    return center + radius * QPointF(std::cos(angle), std::sin(angle));
}

// Qt measures arc angles in degrees counter-clockwise; ours grow clockwise on the screen.
double ringQtDegrees(double radians)
{
    return -radians * 180 / std::numbers::pi;
}

QRectF ringRect(const QPointF& center, double radius)
{
    return QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
}

} // namespace

ZqCircleProgressLayer::ZqCircleProgressLayer()
{
    setValue(kOutRadiusKey, 1.0);
    setValue(kInnerRadiusKey, 0.0);
    setValue(kStartAngleKey, 0.0);
    setValue(kMaxKey, 1.0);
    setValue(kCurrentKey, 0.0);
}

void ZqCircleProgressLayer::setProgressType(qint64 type)
{
    m_progressType = type;
    setNeedsDisplay();
}

void ZqCircleProgressLayer::setProgressTintColor(const QColor& color)
{
    m_progressTintColor = color;
    setNeedsDisplay();
}

void ZqCircleProgressLayer::setTrackTintColor(const QColor& color)
{
    m_trackTintColor = color;
    setNeedsDisplay();
}

void ZqCircleProgressLayer::setDrawFullTrack(bool full)
{
    m_drawFullTrack = full;
    setNeedsDisplay();
}

std::shared_ptr<ZqCircularProgressEndPointDrawer> ZqCircleProgressLayer::endPoint()
{
    if (!m_endPoint)
        m_endPoint = std::make_shared<CircularProgressEndPointRound>();
    return m_endPoint;
}

void ZqCircleProgressLayer::setEndPoint(std::shared_ptr<ZqCircularProgressEndPointDrawer> drawer)
{
    m_endPoint = std::move(drawer);
    setNeedsDisplay();
}

void ZqCircleProgressLayer::setEndCircleRadius(double radius)
{
    m_endCircleRadius = radius;
    setNeedsDisplay();
}

void ZqCircleProgressLayer::setShowEndCircle(bool show)
{
    m_showEndCircle = show;
    setNeedsDisplay();
}

bool ZqCircleProgressLayer::needsDisplayForKey(const QString& key) const
{
    static const QSet<QString> keys{
        QStringLiteral("progressType"), QStringLiteral("progressTintColor"), QStringLiteral("trackTintColor"),
        kOutRadiusKey, kInnerRadiusKey, QStringLiteral("drawFullTrack"), kStartAngleKey, QStringLiteral("endPoint"),
        QStringLiteral("gap"), QStringLiteral("concentricStep"), QStringLiteral("step"), kCurrentKey, kMaxKey,
        QStringLiteral("endCircleRadius"), QStringLiteral("showEndCircle")};
    return keys.contains(key) || CALayer::needsDisplayForKey(key);
}

void ZqCircleProgressLayer::drawInContext(QPainter& painter)
{
    if (m_progressType != 0)
        return;
    const QRectF b = bounds();
    const QPointF center(b.width() / 2, b.height() / 2);
    const double outR = presentationValue(kOutRadiusKey).toDouble();
    const double innerR = presentationValue(kInnerRadiusKey).toDouble();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    drawCircleTrack(painter, center, outR, innerR);
    drawCircleProgress(painter, center, outR, presentationValue(kCurrentKey).toDouble(),
                       presentationValue(kMaxKey).toDouble(), innerR, presentationValue(kStartAngleKey).toDouble());
    painter.restore();
}

void ZqCircleProgressLayer::drawCircleTrack(QPainter& painter, const QPointF& center, double outRadius,
                                            double innerRadius)
{
    QPainterPath track;
    track.addEllipse(ringRect(center, outRadius));
    if (!m_drawFullTrack) {
        QPainterPath hole;
        hole.addEllipse(ringRect(center, innerRadius));
        track = track.subtracted(hole);
    }
    painter.fillPath(track, m_trackTintColor);
}

void ZqCircleProgressLayer::drawCircleProgress(QPainter& painter, const QPointF& center, double outRadius,
                                               double current, double max, double innerRadius, double startAngle)
{
    // Nothing to show of a maximum of 0 (or less).
    if (!(max > 0))
        return;
    const auto drawer = endPoint();
    const double a = startAngle;
    const double b = startAngle + kRingFullTurn * current / max;
    const double from = drawer->startPointAngleWithCenter(center, outRadius, innerRadius, a);
    const double to = drawer->endPointAngleWithCenter(center, outRadius, innerRadius, b);

    QPainterPath band;
    band.moveTo(ringPoint(center, outRadius, from));
    band.arcTo(ringRect(center, outRadius), ringQtDegrees(from), ringQtDegrees(to - from));
    drawer->drawEndPointInContext(band, center, outRadius, innerRadius, to);
    band.arcTo(ringRect(center, innerRadius), ringQtDegrees(to), ringQtDegrees(from - to));
    drawer->drawStartPointInContext(band, center, innerRadius, outRadius, from);
    band.closeSubpath();
    painter.fillPath(band, m_progressTintColor);

    if (m_showEndCircle) {
        const double radius = std::max(outRadius - innerRadius, m_endCircleRadius);
        QPainterPath dot;
        dot.addEllipse(ringRect(ringPoint(center, (outRadius + innerRadius) / 2, to), radius));
        painter.fillPath(dot, m_progressTintColor);
    }
}
