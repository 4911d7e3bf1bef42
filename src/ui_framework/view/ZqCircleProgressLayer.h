#pragma once

#include "ui_framework/view/ZqCircularProgressEndPointDrawer.h"

#include "uikit/CALayer.h"

#include <memory>

// Draws a circular progress view: a track ring (or full disc) and over it a band from the
// start angle through current / max of the full turn, with ends shaped by an end-point drawer
// and an optional dot at the end. "current", "max", "outRadius", "innerRadius" and
// "startAngle" are animatable: each frame draws the value shown then.
class ZqCircleProgressLayer : public CALayer {
public:
    static inline const QString kCurrentKey = QStringLiteral("current");
    static inline const QString kMaxKey = QStringLiteral("max");
    static inline const QString kOutRadiusKey = QStringLiteral("outRadius");
    static inline const QString kInnerRadiusKey = QStringLiteral("innerRadius");
    static inline const QString kStartAngleKey = QStringLiteral("startAngle");

    ZqCircleProgressLayer();

    // 0 draws the ring; any other value draws nothing.
    qint64 progressType() const { return m_progressType; }
    void setProgressType(qint64 type);
    QColor progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(const QColor& color);
    QColor trackTintColor() const { return m_trackTintColor; }
    void setTrackTintColor(const QColor& color);
    bool drawFullTrack() const { return m_drawFullTrack; }
    void setDrawFullTrack(bool full);
    // Made (a round start, a straight end) on first use when none was set.
    std::shared_ptr<ZqCircularProgressEndPointDrawer> endPoint();
    void setEndPoint(std::shared_ptr<ZqCircularProgressEndPointDrawer> drawer);
    double endCircleRadius() const { return m_endCircleRadius; }
    void setEndCircleRadius(double radius);
    bool showEndCircle() const { return m_showEndCircle; }
    void setShowEndCircle(bool show);

    double outRadius() const { return value(kOutRadiusKey).toDouble(); }
    void setOutRadius(double radius) { setValue(kOutRadiusKey, radius); }
    double innerRadius() const { return value(kInnerRadiusKey).toDouble(); }
    void setInnerRadius(double radius) { setValue(kInnerRadiusKey, radius); }
    double startAngle() const { return value(kStartAngleKey).toDouble(); }
    void setStartAngle(double angle) { setValue(kStartAngleKey, angle); }
    double max() const { return value(kMaxKey).toDouble(); }
    void setMax(double max) { setValue(kMaxKey, max); }
    double current() const { return value(kCurrentKey).toDouble(); }
    void setCurrent(double current) { setValue(kCurrentKey, current); }

    bool needsDisplayForKey(const QString& key) const override;
    void drawInContext(QPainter& painter) override;

private:
    void drawCircleTrack(QPainter& painter, const QPointF& center, double outRadius, double innerRadius);
    void drawCircleProgress(QPainter& painter, const QPointF& center, double outRadius, double current, double max,
                            double innerRadius, double startAngle);

    qint64 m_progressType = 0;
    QColor m_progressTintColor = Qt::black;
    QColor m_trackTintColor = Qt::transparent;
    bool m_drawFullTrack = false;
    std::shared_ptr<ZqCircularProgressEndPointDrawer> m_endPoint;
    double m_endCircleRadius = 0;
    bool m_showEndCircle = false;
};
