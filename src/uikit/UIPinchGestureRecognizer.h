#pragma once

#include "uikit/UIGestureRecognizer.h"

// Two fingers moving apart or together: scale is the distance between them over the
// distance at the start (settable, to take the scale step by step).
class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    // Scale per second.
    qreal velocity() const { return m_velocity; }

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;

private:
    qreal spread() const;

    qreal m_startSpread = 0;
    qreal m_scale = 1;
    qreal m_velocity = 0;
    double m_lastTime = 0;
};
