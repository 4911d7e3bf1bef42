#include "ui_framework/controller/UserModuleViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIView.h"

void UserModuleViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
}

void UserModuleViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void UserModuleViewController::onClose()
{
    onCloseAnimated(true);
}

void UserModuleViewController::onCloseAnimated(bool animated)
{
    zq_popViewControllerAnimated(this, animated);
}
