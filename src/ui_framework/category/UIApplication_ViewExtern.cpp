#include "ui_framework/category/UIApplication_ViewExtern.h"

#include "uikit/UIApplication.h"

void setupStatusBarStyle(UIApplication* application)
{
    application->setStatusBarStyle(UIStatusBarStyle::Default);
}
