#pragma once

#include "uikit/UIGestureRecognizer.h"

// Two fingers turning: rotation in radians since the start (clockwise positive on the
// screen), settable to take it step by step.
class UIRotationGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    qreal rotation() const { return m_rotation; }
    void setRotation(qreal radians);
    qreal velocity() const { return m_velocity; }

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;

private:
    qreal angle() const;

    qreal m_startAngle = 0;
    qreal m_rotation = 0;
    qreal m_velocity = 0;
    double m_lastTime = 0;
};
