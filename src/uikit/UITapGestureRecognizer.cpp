#include "uikit/UITapGestureRecognizer.h"

#include "uikit/UITouch.h"

#include "platform/DispatchQueue.h"

#include <QLineF>

namespace {

constexpr std::chrono::milliseconds kNextTapTimeout{350};
constexpr qreal kAllowableMovement = 10;

} // namespace

void UITapGestureRecognizer::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    m_nextTapTimer.stop();
    if (m_fingersDown == 0 && m_taps == 0)
        m_start = touches.first()->locationInView(nullptr);
    m_fingersDown += int(touches.size());
    m_maxFingers = std::max(m_maxFingers, m_fingersDown);
    if (m_fingersDown > m_touchesRequired)
        setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesMoved(const QList<UITouch*>& touches, UIEvent*)
{
    for (const UITouch* t : touches) {
        if (QLineF(t->locationInView(nullptr), m_start).length() > kAllowableMovement) {
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    }
}

void UITapGestureRecognizer::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    m_fingersDown -= int(touches.size());
    if (m_fingersDown > 0)
        return;
    if (m_maxFingers != m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    m_maxFingers = 0;
    if (++m_taps >= m_tapsRequired) {
        setState(UIGestureRecognizerState::Recognized);
        return;
    }
    m_nextTapTimer.start(platform::DispatchQueue::main(), kNextTapTimeout, false,
                         [this] { setState(UIGestureRecognizerState::Failed); });
}

void UITapGestureRecognizer::reset()
{
    m_nextTapTimer.stop();
    m_taps = 0;
    m_fingersDown = 0;
    m_maxFingers = 0;
}
