#pragma once

#include <QList>

class UIEvent;
class UITouch;
class UIViewController;

// The responder chain: touches not handled by a view travel to its next responder (its view
// controller when it is a controller's root view, else its superview, then the window).
class UIResponder {
public:
    virtual ~UIResponder() = default;

    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }
    // Text inputs answer true: the keyboard shows while one is first responder.
    virtual bool isKeyInput() const { return false; }

    // Unhandled touches go on to the next responder.
    virtual void touchesBegan(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesMoved(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesEnded(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event);

    // A view controller answers itself; every other responder nullptr. Lets a view find its
    // controller along the chain without knowing the controller's class.
    virtual UIViewController* asViewController() { return nullptr; }
};
