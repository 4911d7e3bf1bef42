#pragma once

#include "uikit/UIView.h"
#include "uikit/detail/AlertButtons.h"

#include <functional>

namespace detail {

// What the alert and the action sheet share: they cover the screen, hold their buttons, and
// take the same road from a button press or a dismissal call, through their delegate's
// callbacks, out of the alert window (which deletes them afterwards).
class AlertViewBase : public UIView {
public:
    int addButtonWithTitle(const QString& title);
    QString buttonTitleAtIndex(int index) const { return m_buttons.title(index); }
    int numberOfButtons() const { return m_buttons.count(); }
    int cancelButtonIndex() const { return m_buttons.cancelIndex(); }
    void setCancelButtonIndex(int index);
    int firstOtherButtonIndex() const { return m_buttons.firstOtherIndex(); }
    bool isVisible() const { return m_visible; }
    // Closes as if the button were pressed, without the press callback.
    void dismissWithClickedButtonIndex(int index, bool animated);
    // The back key: presses the cancel button, or the only button there is; false, doing
    // nothing, when the view offers neither (the user must choose).
    bool pressCancelForBackKey();
    // The Enter key: presses the default button while it is enabled; false, doing nothing, when
    // the view has none.
    bool pressDefaultForEnterKey();

protected:
    AlertViewBase();

    // After the will-present callback, puts the view on top of the alert window; false, doing
    // nothing, while it shows already.
    bool present();
    // The press callback, then the dismissal (unless the callback deleted the view or closed it).
    void buttonPressed(int index);

    AlertButtons m_buttons; // their views owned by the subclass's containers

private:
    // The delegate's callbacks, each with its own name for the kind of view.
    virtual void notifyWillPresent() = 0;
    virtual void notifyClicked(int index) = 0;
    virtual void notifyWillDismiss(int index) = 0;
    virtual void notifyDidDismiss(int index) = 0;
    // Moves the view out of sight, then calls `done`.
    virtual void animateAway(std::function<void()> done) = 0;
    // Remakes the views after the buttons changed.
    virtual void rebuild() = 0;
    // The button the Enter key presses, or -1: none by default (a sheet offers choices, none of
    // which a key should take for the user).
    virtual int defaultButtonIndex() const { return -1; }

    bool m_visible = false;
    bool m_dismissing = false;
};

} // namespace detail
