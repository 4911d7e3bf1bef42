#pragma once

#include "platform/NotificationCenter.h"

#include "uikit/UIView.h"

#include <QPointer>
#include <QRectF>

#include <memory>

class UITextField;

// Keeps the edited field of a registration form above the keyboard. The screen says, for the
// field that begins editing, down to which line of its view the form must stay visible (the
// editing height); when the keyboard covers that line the content slides up by the overlap in
// 0.25 s, otherwise it slides back to where it rests. A screen with rules of its own for when
// and how far to move observes the keyboard itself and slides the content through slideBy() and
// slideToRest(). Main thread.
class RegisterKeyboardLift {
public:
    enum class Keyboard { Followed, ToldByScreen };

    // `content` slides inside `view`; its frame now is its resting frame. A followed keyboard is
    // observed until this is destroyed.
    RegisterKeyboardLift(UIView* view, UIView* content, Keyboard keyboard = Keyboard::Followed);

    // When `field` begins editing, the form must stay visible down to `editingHeight`.
    void follow(UITextField* field, double editingHeight);
    // The editing height of the field being edited; re-places the content at once when the
    // keyboard is up.
    void setEditingHeight(double editingHeight);

    // Slides the content up by `overlap` from where it is now, over `duration` seconds.
    void slideBy(double overlap, double duration, UIViewAnimationOptions curve);
    // Slides the content back to where it rests.
    void slideToRest(double duration, UIViewAnimationOptions curve);

    double keyboardHeight() const { return m_keyboardHeight; }
    double keyboardTop() const { return m_keyboardTop; }

private:
    void keyboardWillChangeFrame(const QRectF& end);
    void replace();
    void slideTo(const QRectF& target, double duration, UIViewAnimationOptions curve);

    QPointer<UIView> m_view;    // the screen's view, outlives this
    QPointer<UIView> m_content; // owned by the view
    QRectF m_rest;
    double m_editingHeight = 0;
    double m_keyboardHeight = 0; // 0 while no keyboard covers the view
    double m_keyboardTop = 0;
    // The fields' begin-editing actions reach this through a weak handle, so a field that
    // outlives the screen's lift calls nothing.
    std::shared_ptr<RegisterKeyboardLift*> m_handle = std::make_shared<RegisterKeyboardLift*>(this);
    platform::ObserverToken m_observation;
};
