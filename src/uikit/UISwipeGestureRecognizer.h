#pragma once

#include "uikit/UIGestureRecognizer.h"

enum class UISwipeGestureRecognizerDirectionFlag : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
Q_DECLARE_FLAGS(UISwipeGestureRecognizerDirection, UISwipeGestureRecognizerDirectionFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UISwipeGestureRecognizerDirection)

// A quick stroke in one of the allowed directions: at least 50 points within 0.5 s, not
// straying sideways more than half as far.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    UISwipeGestureRecognizerDirection direction() const { return m_direction; }
    void setDirection(UISwipeGestureRecognizerDirection direction) { m_direction = direction; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }

protected:
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    UISwipeGestureRecognizerDirection m_direction = UISwipeGestureRecognizerDirectionFlag::Right;
    int m_touchesRequired = 1;
    QPointF m_start;
    double m_startTime = 0;
};
