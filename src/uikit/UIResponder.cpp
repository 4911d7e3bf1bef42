#include "uikit/UIResponder.h"

void UIResponder::touchesBegan(const QList<UITouch*>& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const QList<UITouch*>& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const QList<UITouch*>& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesCancelled(touches, event);
}
