#include "experience/controller/MyTaskArea.h"

#include "experience/controller/MyTaskAreaViewController.h"

UIView* MyTaskArea::createTaskArea(UIViewController* mine, qreal width)
{
    if (!mine)
        return nullptr;
    auto* area = new MyTaskAreaViewController(mine, width);
    mine->addChildViewController(area);
    UIView* view = area->view();
    area->didMoveToParentViewController(mine);
    return view;
}
