#include "ui_framework/detail/OverlayWindow.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace ui_framework::detail {

UIWindow* overlayWindow()
{
    UIApplication* application = UIApplication::sharedApplication();
    UIWindow* key = application->keyWindow();
    if (key && !key->isAlertOverlay())
        return key;
    const QList<UIWindow*> windows = application->windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

QList<UIWindow*> toastWindows()
{
    QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    windows.removeIf([](const UIWindow* window) { return window->isAlertOverlay(); });
    return windows;
}

} // namespace ui_framework::detail
