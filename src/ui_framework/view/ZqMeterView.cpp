#include "ui_framework/view/ZqMeterView.h"

#include "uikit/CAShapeLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMeterPi = std::numbers::pi;
constexpr double kAngleEpsilon = 1e-6;

} // namespace

ZqMeterView::ZqMeterView(const QRectF& frame, std::optional<QPainterPath> shape, int gravity)
    : UIView(frame, std::make_unique<CAGradientLayer>())
{
    Q_UNUSED(gravity);
    setBackgroundColor(Qt::transparent);
    m_trackTintColor = Qt::lightGray;
    m_progressTintColor = Qt::green;
    updateColors();
    setMeterType(Horizontal);
    gradientLayer()->setLocations({0, 0});
    setProgress(0, false);
    m_animationDuration = 0.5;
    setShape(std::move(shape));
}

void ZqMeterView::setMeterType(quint64 type)
{
    if (type == m_meterType)
        return;
    m_meterType = type;
    if (type == Horizontal)
        setGradientOrientationAngle(0);
    else if (type == Vertical)
        setGradientOrientationAngle(kMeterPi / 2);
}

void ZqMeterView::setTrackTintColor(const QColor& color)
{
    if (color == m_trackTintColor)
        return;
    m_trackTintColor = color;
    updateColors();
}

void ZqMeterView::setProgressTintColor(const QColor& color)
{
    if (color == m_progressTintColor)
        return;
    m_progressTintColor = color;
    updateColors();
}

void ZqMeterView::updateColors()
{
    gradientLayer()->setColors({m_progressTintColor, m_trackTintColor});
    gradientLayer()->setNeedsDisplay();
}

void ZqMeterView::setShape(std::optional<QPainterPath> shape)
{
    if (!shape) {
        layer()->setMask(nullptr);
        return;
    }
    auto mask = std::make_unique<CAShapeLayer>();
    mask->setPath(*shape);
    layer()->setMask(std::move(mask));
}

void ZqMeterView::setProgress(double progress, bool animated)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    const double r = rescaledProgress(p);
    const QList<qreal> locations{r, r};
    if (animated && m_progress != progress) {
        auto animation = std::make_shared<CABasicAnimation>(QStringLiteral("locations"));
        animation->fromValue = layer()->presentationValue(QStringLiteral("locations"));
        animation->toValue = QVariantList{r, r};
        animation->duration = m_animationDuration;
        animation->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::EaseInEaseOut);
        layer()->addAnimation(animation, kLocationsAnimationKey);
    } else {
        gradientLayer()->setNeedsDisplay();
    }
    gradientLayer()->setLocations(locations);
    m_progress = p;
}

double ZqMeterView::rescaledProgress(double progress) const
{
    const double p = std::clamp(progress, 0.0, 1.0);
    const QRectF box = layer()->mask() ? layer()->maskPath().boundingRect() : QRectF();
    const QRectF view = bounds();
    if (box.isEmpty() || view.isEmpty())
        return p;
    const QPointF s = gradientLayer()->startPoint();
    const QPointF e = gradientLayer()->endPoint();
    const double W = box.width();
    const double H = box.height();
    const double d = p * std::hypot(W * s.x() - W * e.x(), H * s.y() - H * e.y());
    const double a = gradientOrientationAngle();
    if (a > 7 * kMeterPi / 4 || a <= kMeterPi / 4)
        return (d + box.left()) / view.width();
    if (a <= 3 * kMeterPi / 4)
        return (d + view.height() - box.bottom()) / view.height();
    if (a <= 5 * kMeterPi / 4)
        return (d + view.width() - box.right()) / view.width();
    return (d + box.top()) / view.height();
}

double ZqMeterView::gradientOrientationAngle() const
{
    const QPointF s = gradientLayer()->startPoint();
    const QPointF e = gradientLayer()->endPoint();
    if (s.x() - e.x() == 0)
        return kMeterPi / 2;
    const float angle = std::atan(float(((1 - s.y()) - (1 - e.y())) / (s.x() - e.x())));
    return angle < 0 ? angle + kMeterPi : angle;
}

void ZqMeterView::setGradientOrientationAngle(double angle)
{
    const float reduced = std::fmod(float(angle), float(2 * kMeterPi));
    auto [start, end] = intersectionPointsOfLineOrientedBy(reduced, QRectF(0, 0, 1, 1));
    gradientLayer()->setStartPoint(QPointF(start.x(), 1 - start.y()));
    gradientLayer()->setEndPoint(QPointF(end.x(), 1 - end.y()));
}

std::pair<QPointF, QPointF> ZqMeterView::intersectionPointsOfLineOrientedBy(double angle, const QRectF& box)
{
    const QPointF centre = box.center();
    const QPointF left(box.left(), centre.y());
    const QPointF right(box.right(), centre.y());
    const QPointF lower(centre.x(), box.top());
    const QPointF upper(centre.x(), box.bottom());
    if (std::abs(angle - kMeterPi / 2) < kAngleEpsilon)
        return {lower, upper};
    if (std::abs(angle - 3 * kMeterPi / 2) < kAngleEpsilon)
        return {upper, lower};
    if (std::abs(std::abs(angle)) < kAngleEpsilon)
        return {left, right};
    if (std::abs(std::abs(angle) - kMeterPi) < kAngleEpsilon)
        return {right, left};
    // The line through the centre leaves the box where it first meets a side.
    const QPointF direction(std::cos(angle), std::sin(angle));
    const double reach = std::min(std::abs(box.width() / 2 / direction.x()), std::abs(box.height() / 2 / direction.y()));
    return {centre - reach * direction, centre + reach * direction};
}
