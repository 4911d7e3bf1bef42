#pragma once

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QRectF>

#include <memory>

class UITextField;
class UIView;

// Keeps the edited field of a registration form above the keyboard. The screen says, for the
// field that begins editing, down to which line of its view the form must stay visible (the
// editing height); when the keyboard covers that line the content slides up by the overlap in
// 0.25 s, otherwise it slides back to where it rests. Main thread.
class RegisterKeyboardLift {
public:
    // `content` slides inside `view`; its frame now is its resting frame. Observes the keyboard's
    // frame changes until this is destroyed.
    RegisterKeyboardLift(UIView* view, UIView* content);

    // When `field` begins editing, the form must stay visible down to `editingHeight`.
    void follow(UITextField* field, double editingHeight);
    // The editing height of the field being edited; re-places the content at once when the
    // keyboard is up.
    void setEditingHeight(double editingHeight);

    double keyboardHeight() const { return m_keyboardHeight; }
    double keyboardTop() const { return m_keyboardTop; }

private:
    void keyboardWillChangeFrame(const QRectF& end);
    void replace();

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
