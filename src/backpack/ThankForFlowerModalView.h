#pragma once

#include "uikit/UIView.h"

// Hears a touch that landed on the layer itself, outside whatever lies on it.
class ThankForFlowerModalViewDelegate {
public:
    virtual ~ThankForFlowerModalViewDelegate() = default;
    virtual void touchModalView() {}
};

// The transparent layer over a thanks chat that notices a touch outside the thank-you panel.
// The touch is not taken: the layer answers no view for it, so it goes on to the chat
// underneath (a tap still selects, a drag still scrolls). The delegate hears of it on the next
// turn of the main queue, so it may remove the layer while the touch is still being routed.
// Main thread.
class ThankForFlowerModalView : public UIView {
public:
    explicit ThankForFlowerModalView(const QRectF& frame);

    ThankForFlowerModalViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ThankForFlowerModalViewDelegate* delegate) { m_delegate = delegate; } // not owned

    UIView* hitTest(const QPointF& point, UIEvent* event) override;

private:
    ThankForFlowerModalViewDelegate* m_delegate = nullptr;
};
