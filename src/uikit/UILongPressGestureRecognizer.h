#pragma once

#include "uikit/UIGestureRecognizer.h"

#include "platform/Timer.h"

// Begins once fingers have stayed down for the minimum duration (0.5 s) without moving
// more than the allowable movement (10 points); changes as they move; ends when lifted.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    double minimumPressDuration() const { return m_minimumDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumDuration = seconds; }
    qreal allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(qreal points) { m_allowableMovement = points; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;

private:
    double m_minimumDuration = 0.5;
    qreal m_allowableMovement = 10;
    int m_touchesRequired = 1;
    QPointF m_start;
    platform::Timer m_pressTimer;
};
