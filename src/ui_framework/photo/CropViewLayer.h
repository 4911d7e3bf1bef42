#pragma once

#include "uikit/UIView.h"

// The crop screen's overlay: the photo outside the frame dimmed to 70 % black and the frame
// outlined in grey. Main thread.
class CropViewLayer : public UIView {
public:
    using UIView::UIView;

    const QRectF& cropRect() const { return m_cropRect; }
    // In the layer's coordinates; the owner asks for the redraw.
    void setCropRegionRect(const QRectF& rect) { m_cropRect = rect; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QRectF m_cropRect;
};
