#include "app_center/msgcell/AppMsgScreen.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

void AppMsgScreen::addChildScreen(UIViewController* child)
{
    if (!child)
        return;
    UIViewController* parent = viewController();
    if (!parent) {
        delete child;
        return;
    }
    parent->addChildViewController(child);
    UITableView* list = tableView();
    child->view()->setFrame(list ? list->frame() : parent->view()->bounds());
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent);
}
