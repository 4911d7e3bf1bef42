#include "ui_framework/category/UIView_ViewTree.h"

#include "uikit/UIViewController.h"

void removeAllSubviews(UIView* view)
{
    while (!view->subviews().isEmpty()) {
        UIView* last = view->subviews().last();
        last->removeFromSuperview();
        delete last;
    }
}

UIViewController* viewController(const UIView* view)
{
    for (UIView* v = view->superview(); v; v = v->superview()) {
        if (auto* controller = dynamic_cast<UIViewController*>(v->nextResponder()))
            return controller;
    }
    return nullptr;
}
