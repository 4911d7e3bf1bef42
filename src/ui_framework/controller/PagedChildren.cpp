#include "ui_framework/controller/PagedChildren.h"

#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

UIViewController* addPagedChild(UIViewController* parent, UIScrollView* pager, UIViewController* page, double x)
{
    parent->addChildViewController(page);
    const QRectF area = pager->bounds();
    UIView* pageView = page->view();
    pageView->setFrame(QRectF(x, 0, area.width(), area.height()));
    pageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    pager->addSubview(pageView);
    page->didMoveToParentViewController(parent);
    return page;
}
