#include "personal_home/controller/PersonHomeDecorator.h"

#include "backpack/core/BackPackInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"

void PersonHomeDecorator::gotoFlowerMessageSetViewController()
{
    UIViewController* page = controller();
    const auto backpack = BackPackInterface::backPackInterface();
    if (!page || !backpack)
        return;
    if (UIViewController* flowers = backpack->createFlowersManageViewControllerForSelecteOtherTab(kFlowerMessageTab))
        zq_pushViewController(page, flowers, true);
}
