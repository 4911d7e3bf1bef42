#pragma once

#include "uikit/CAGradientLayer.h"
#include "uikit/UIView.h"

#include <QPainterPath>

#include <optional>
#include <utility>

// A bar that paints a shape in the progress colour up to a fraction and in the track colour
// beyond it, with a hard edge between the two that moves with an animation. Its layer is a
// two-colour gradient whose two locations are always equal; a shape, when set, masks it.
class ZqMeterView : public UIView {
public:
    enum MeterType : quint64 { Vertical = 1, Horizontal = 2 };

    static inline const QString kLocationsAnimationKey = QStringLiteral("animateLocations");

    // `gravity` is accepted for callers that pass one and not used.
    explicit ZqMeterView(const QRectF& frame = QRectF(), std::optional<QPainterPath> shape = std::nullopt,
                         int gravity = 0);

    // The filling direction: vertical fills from the bottom up, horizontal from the left; other
    // values leave the direction as it is.
    quint64 meterType() const { return m_meterType; }
    void setMeterType(quint64 type);
    QColor trackTintColor() const { return m_trackTintColor; }
    void setTrackTintColor(const QColor& color);
    QColor progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(const QColor& color);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }

    // The fraction shown, 0 to 1.
    double progress() const { return m_progress; }
    // Limited to 0...1; animated only when it differs from the fraction stored.
    void setProgress(double progress, bool animated = false);
    void add(double delta, bool animated = false) { setProgress(m_progress + delta, animated); }
    void minus(double delta, bool animated = false) { setProgress(m_progress - delta, animated); }

    // The outline the meter shows inside; none shows the whole rectangle.
    void setShape(std::optional<QPainterPath> shape);

    // The gradient's direction in radians (y upwards: 0 points right, pi/2 up).
    double gradientOrientationAngle() const;
    void setGradientOrientationAngle(double angle);
    // The chord of `box` through its centre at `angle` (y measured upwards): the point behind
    // the direction first, the one ahead second.
    static std::pair<QPointF, QPointF> intersectionPointsOfLineOrientedBy(double angle, const QRectF& box);

    CAGradientLayer* gradientLayer() const { return static_cast<CAGradientLayer*>(layer()); }

private:
    void updateColors();
    // Maps a fraction onto the shape's extent inside the view, so an empty and a full shape
    // read 0 and 1 whatever the shape's place.
    double rescaledProgress(double progress) const;

    quint64 m_meterType = 0;
    QColor m_trackTintColor;
    QColor m_progressTintColor;
    double m_progress = 0;
    double m_animationDuration = 0.5;
};
