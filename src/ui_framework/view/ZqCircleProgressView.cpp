#include "ui_framework/view/ZqCircleProgressView.h"

#include "platform/DispatchQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

const QString kStartAngleAnimationKey = QStringLiteral("startAngleAnimation");

} // namespace

ZqCircleProgressView::ZqCircleProgressView(const QRectF& frame)
    : UIView(frame, std::make_unique<ZqCircleProgressLayer>())
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    progressLayer()->setProgressType(0);
    progressLayer()->setProgressTintColor(Qt::black);
    progressLayer()->setTrackTintColor(Qt::transparent);
    progressLayer()->setOutRadius(1);
    progressLayer()->setInnerRadius(0);
    progressLayer()->setDrawFullTrack(false);
    progressLayer()->setStartAngle(-std::numbers::pi / 2);
    progressLayer()->setMax(1);
    progressLayer()->setCurrent(0);
}

void ZqCircleProgressView::setProgressType(qint64 type)
{
    if (type != progressType())
        progressLayer()->setProgressType(type);
}

void ZqCircleProgressView::setProgressTintColor(const QColor& color)
{
    if (color != progressTintColor())
        progressLayer()->setProgressTintColor(color);
}

void ZqCircleProgressView::setTrackTintColor(const QColor& color)
{
    if (color != trackTintColor())
        progressLayer()->setTrackTintColor(color);
}

void ZqCircleProgressView::setStartAngle(double angle)
{
    if (angle != startAngle())
        progressLayer()->setStartAngle(angle);
}

void ZqCircleProgressView::setDrawFullTrack(bool full)
{
    if (full != drawFullTrack())
        progressLayer()->setDrawFullTrack(full);
}

void ZqCircleProgressView::setEndPoint(std::shared_ptr<ZqCircularProgressEndPointDrawer> drawer)
{
    if (drawer != progressLayer()->endPoint())
        progressLayer()->setEndPoint(std::move(drawer));
}

void ZqCircleProgressView::setEndCircleRadius(double radius)
{
    if (radius != endCircleRadius())
        progressLayer()->setEndCircleRadius(radius);
}

void ZqCircleProgressView::setShowEndCircle(bool show)
{
    if (show != showEndCircle())
        progressLayer()->setShowEndCircle(show);
}

void ZqCircleProgressView::changeAnimated(const QString& key, double from, double to, bool animated)
{
    if (animated && m_animationDuration > 0) {
        auto animation = std::make_shared<CABasicAnimation>(key);
        animation->fromValue = double(float(from));
        animation->toValue = double(float(to));
        animation->duration = m_animationDuration;
        progressLayer()->addAnimation(animation, key + QStringLiteral("Animation"));
    }
    progressLayer()->setValue(key, to);
    progressLayer()->setNeedsDisplay();
}

void ZqCircleProgressView::setOutRadius(double radius, bool animated)
{
    if (radius != outRadius())
        changeAnimated(ZqCircleProgressLayer::kOutRadiusKey, outRadius(), radius, animated);
}

void ZqCircleProgressView::setInnerRadius(double radius, bool animated)
{
    if (radius != innerRadius())
        changeAnimated(ZqCircleProgressLayer::kInnerRadiusKey, innerRadius(), radius, animated);
}

void ZqCircleProgressView::setMax(float max, bool animated)
{
    if (double(max) != this->max())
        changeAnimated(ZqCircleProgressLayer::kMaxKey, this->max(), max, animated);
}

void ZqCircleProgressView::setCurrent(float value, bool animated)
{
    const double previous = current();
    if (double(value) == previous)
        return;
    const double target = std::clamp(double(value), 0.0, std::max(0.0, max()));
    stopCurrentAnimation();
    if (animated && m_animationDuration > 0) {
        changeAnimated(ZqCircleProgressLayer::kCurrentKey, previous, target, true);
        const qint64 difference = qint64(std::trunc(target - previous));
        m_valueLabelProgressPercentDifference = difference;
        m_valueLabelCurrentValue = quint64(std::trunc(std::max(0.0, previous)));
        if (difference != 0) {
            const double seconds = m_animationDuration / double(std::abs(difference));
            // The clock counts whole milliseconds; a shorter tick would spin.
            const auto interval = std::max(std::chrono::milliseconds(1),
                                           std::chrono::milliseconds(std::llround(seconds * 1000)));
            m_valueLabelUpdateTimer.start(platform::DispatchQueue::main(), interval, true,
                                          [this] { onValueLabelUpdateTimer(); });
        }
        return;
    }
    changeAnimated(ZqCircleProgressLayer::kCurrentKey, previous, target, false);
}

void ZqCircleProgressView::onValueLabelUpdateTimer()
{
    if (m_valueLabelProgressPercentDifference > 0) {
        --m_valueLabelProgressPercentDifference;
        ++m_valueLabelCurrentValue;
    } else {
        ++m_valueLabelProgressPercentDifference;
        --m_valueLabelCurrentValue;
    }
    const bool finished = m_valueLabelProgressPercentDifference == 0;
    // Stopped first: the block may start a new count.
    if (finished)
        stopCurrentAnimation();
    if (auto block = m_progressChangedBlock)
        block(this, m_valueLabelCurrentValue);
}

void ZqCircleProgressView::startAnimating()
{
    auto spin = std::make_shared<CABasicAnimation>(ZqCircleProgressLayer::kStartAngleKey);
    spin->fromValue = 0.0;
    spin->toValue = double(float(2 * std::numbers::pi));
    spin->duration = 1;
    spin->repeatCount = CAAnimation::HUGE_REPEAT;
    progressLayer()->addAnimation(spin, kStartAngleAnimationKey);
}

void ZqCircleProgressView::stopAnimating()
{
    stopCurrentAnimation();
    progressLayer()->removeAllAnimations();
}

void ZqCircleProgressView::stopCurrentAnimation()
{
    m_valueLabelUpdateTimer.stop();
}
