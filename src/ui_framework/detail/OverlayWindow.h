#pragma once

#include <QList>

class UIWindow;

namespace ui_framework::detail {

// The window the framework's overlays go to: the application's key window, else (no key window,
// or the system's alert window is key) its first window; none when it has no window.
UIWindow* overlayWindow();

// The windows a toast may be put in, back to front: the application's, without the system's
// alert window, which hides when its alert goes and would take a toast shown meanwhile with it.
QList<UIWindow*> toastWindows();

} // namespace ui_framework::detail
