#pragma once

#include "uikit/UIGestureRecognizer.h"

#include "platform/Timer.h"

// Recognizes a number of taps with a number of fingers. Between taps it waits up to 0.35 s
// for the next one; a finger moving more than 10 points makes it fail.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = std::max(1, taps); }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;

private:
    int m_tapsRequired = 1;
    int m_touchesRequired = 1;
    int m_taps = 0;
    int m_fingersDown = 0;
    int m_maxFingers = 0;
    QPointF m_start;
    platform::Timer m_nextTapTimer;
};
