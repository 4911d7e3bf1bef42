#pragma once

#include "platform/NotificationCenter.h"
#include "uikit/UIWindow.h"

#include <QPointer>

namespace richtext_input::detail {

// Follows the keyboard notices a composer takes while it is on screen: will show, will hide
// and will change frame, each passed to the composer's method of that name while the composer
// lives. Resetting a token ends its notice. Main thread only (the guard is a QPointer).
template<typename Composer>
void observeKeyboard(Composer* composer, platform::ObserverToken& willShow, platform::ObserverToken& willHide,
                     platform::ObserverToken& willChangeFrame)
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    QPointer<Composer> guard(composer);
    willShow = center.addObserver(UIKeyboardWillShowNotification, [guard](const platform::Notification& note) {
        if (guard)
            guard->keybordWillShow(note);
    });
    willHide = center.addObserver(UIKeyboardWillHideNotification, [guard](const platform::Notification& note) {
        if (guard)
            guard->keybordWillHide(note);
    });
    willChangeFrame = center.addObserver(UIKeyboardWillChangeFrameNotification, [guard](const platform::Notification& note) {
        if (guard)
            guard->keyboardWillChangeFrame(note);
    });
}

} // namespace richtext_input::detail
