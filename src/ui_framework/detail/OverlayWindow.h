#pragma once

class UIWindow;

namespace ui_framework::detail {

// The window the framework's overlays go to: the application's key window, else (no key window,
// or the system's alert window is key) its first window; none when it has no window.
UIWindow* overlayWindow();

} // namespace ui_framework::detail
