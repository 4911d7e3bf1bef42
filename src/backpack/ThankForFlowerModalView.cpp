#include "backpack/ThankForFlowerModalView.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

ThankForFlowerModalView::ThankForFlowerModalView(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

UIView* ThankForFlowerModalView::hitTest(const QPointF& point, UIEvent* event)
{
    UIView* hit = UIView::hitTest(point, event);
    if (hit != this)
        return hit;
    const QPointer<ThankForFlowerModalView> self(this);
    platform::DispatchQueue::main()->async([self] {
        if (self && self->m_delegate)
            self->m_delegate->touchModalView();
    });
    return nullptr;
}
