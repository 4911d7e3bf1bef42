#include "foundation_sdk/ui/ZEBViewTree.h"

#include "uikit/UIViewController.h"

void zeb_removeAllSubviews(UIView* view)
{
    while (!view->subviews().isEmpty()) {
        UIView* last = view->subviews().last();
        last->removeFromSuperview();
        delete last;
    }
}

UIViewController* zeb_viewController(const UIView* view)
{
    for (UIView* v = view->superview(); v; v = v->superview()) {
        if (auto* controller = dynamic_cast<UIViewController*>(v->nextResponder()))
            return controller;
    }
    return nullptr;
}
