#include "uikit/UILongPressGestureRecognizer.h"

#include "uikit/UITouch.h"

#include "platform/DispatchQueue.h"

#include <QLineF>

#include <cmath>

void UILongPressGestureRecognizer::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    if (numberOfTouches() > m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (numberOfTouches() < m_touchesRequired)
        return;
    m_start = locationInView(nullptr);
    m_pressTimer.start(platform::DispatchQueue::main(), std::chrono::milliseconds(std::llround(m_minimumDuration * 1000)), false,
                       [this] {
                           if (state() == UIGestureRecognizerState::Possible)
                               setState(UIGestureRecognizerState::Began);
                       });
}

void UILongPressGestureRecognizer::touchesMoved(const QList<UITouch*>&, UIEvent*)
{
    if (state() == UIGestureRecognizerState::Possible) {
        if (QLineF(locationInView(nullptr), m_start).length() > m_allowableMovement) {
            m_pressTimer.stop();
            setState(UIGestureRecognizerState::Failed);
        }
        return;
    }
    setState(UIGestureRecognizerState::Changed);
}

void UILongPressGestureRecognizer::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    m_pressTimer.stop();
    endOrFail();
}

void UILongPressGestureRecognizer::reset()
{
    m_pressTimer.stop();
}
