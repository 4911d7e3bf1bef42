#include "ui_framework/controller/jumpViewController.h"

void jumpViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(QStringLiteral("页面跳转"));
}
