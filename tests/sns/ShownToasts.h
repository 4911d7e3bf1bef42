#pragma once

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

#include <QStringList>

// The texts of the toasts showing now, in every window.
inline QStringList shownToasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts << toast->text();
    return texts;
}
