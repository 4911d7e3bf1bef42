#pragma once

#include "ui_framework/view/ZqCircleProgressLayer.h"

#include "platform/Timer.h"
#include "uikit/UIView.h"

#include <functional>

// A value against a maximum as a band along a ring (drawn by ZqCircleProgressLayer). Value,
// maximum and radii change with an animation of the drawing; while the value animates the view
// counts a whole number from the old value to the new one and hands each number to a block
// (for a label in the ring). It can also spin its start angle endlessly.
class ZqCircleProgressView : public UIView {
public:
    using ProgressChangedBlock = std::function<void(ZqCircleProgressView* view, quint64 number)>;

    explicit ZqCircleProgressView(const QRectF& frame = QRectF());

    ZqCircleProgressLayer* progressLayer() const { return static_cast<ZqCircleProgressLayer*>(layer()); }

    qint64 progressType() const { return progressLayer()->progressType(); }
    void setProgressType(qint64 type);
    QColor progressTintColor() const { return progressLayer()->progressTintColor(); }
    void setProgressTintColor(const QColor& color);
    QColor trackTintColor() const { return progressLayer()->trackTintColor(); }
    void setTrackTintColor(const QColor& color);
    double startAngle() const { return progressLayer()->startAngle(); }
    void setStartAngle(double angle);
    bool drawFullTrack() const { return progressLayer()->drawFullTrack(); }
    void setDrawFullTrack(bool full);
    std::shared_ptr<ZqCircularProgressEndPointDrawer> endPoint() const { return progressLayer()->endPoint(); }
    void setEndPoint(std::shared_ptr<ZqCircularProgressEndPointDrawer> drawer);
    double endCircleRadius() const { return progressLayer()->endCircleRadius(); }
    void setEndCircleRadius(double radius);
    bool showEndCircle() const { return progressLayer()->showEndCircle(); }
    void setShowEndCircle(bool show);

    double outRadius() const { return progressLayer()->outRadius(); }
    void setOutRadius(double radius, bool animated = false);
    double innerRadius() const { return progressLayer()->innerRadius(); }
    void setInnerRadius(double radius, bool animated = false);
    double max() const { return progressLayer()->max(); }
    void setMax(float max, bool animated = true);
    double current() const { return progressLayer()->current(); }
    // Limited to 0...max; an animated change counts whole numbers through the block.
    void setCurrent(float current, bool animated = true);

    // Seconds of every animated change; 0 or less changes at once and counts nothing.
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    void setProgressChangedBlock(ProgressChangedBlock block) { m_progressChangedBlock = std::move(block); }
    bool isCounting() const { return m_valueLabelUpdateTimer.isActive(); }

    // Turns the start angle endlessly, once a second, until stopAnimating().
    void startAnimating();
    void stopAnimating();
    void stopCurrentAnimation();

private:
    // Animates the layer's `key` from its present value when asked and allowed, then sets it.
    void changeAnimated(const QString& key, double from, double to, bool animated);
    void onValueLabelUpdateTimer();

    double m_animationDuration = 0.25;
    ProgressChangedBlock m_progressChangedBlock;
    qint64 m_valueLabelProgressPercentDifference = 0;
    quint64 m_valueLabelCurrentValue = 0;
    platform::Timer m_valueLabelUpdateTimer; // last: stopped before the rest goes
};
