#pragma once

#include "uikit/UIGestureRecognizer.h"

#include <QList>
#include <QPointer>

namespace detail {

// The recognizers taking part in the present gesture: it hands them touches, settles which
// may begin (simultaneity, required failures, delegates) and resets them once everything is
// over.
class GestureArena {
public:
    static GestureArena& instance();

    void touchBegan(UITouch* touch, UIEvent* event);
    void touchMoved(UITouch* touch, UIEvent* event);
    void touchEnded(UITouch* touch, UIEvent* event);
    void touchCancelled(UITouch* touch, UIEvent* event);
    // The dispatcher drops the touch: recognizers forget it.
    void touchGone(UITouch* touch);

    // A recognizer asks for a new state; answers the state it gets.
    UIGestureRecognizerState request(UIGestureRecognizer* recognizer, UIGestureRecognizerState wanted);
    void remove(UIGestureRecognizer* recognizer);

private:
    bool receives(const UIGestureRecognizer* recognizer) const;
    bool simultaneous(UIGestureRecognizer* a, UIGestureRecognizer* b) const;
    bool waitsForFailure(UIGestureRecognizer* recognizer) const;
    // The recognizers `recognizer` waits for: those it was told to require, and those whose
    // delegates ask it to.
    QList<UIGestureRecognizer*> failureRequirements(UIGestureRecognizer* recognizer) const;
    bool waitsFor(UIGestureRecognizer* recognizer, UIGestureRecognizer* other) const;
    void settlePending();
    void resetFinished();
    template<typename Fn>
    void forEachReceiving(UITouch* touch, Fn fn);

    QList<QPointer<UIGestureRecognizer>> m_members;
    bool m_settling = false;
};

} // namespace detail
