#pragma once

#include "uikit/UIView.h"

// The mask over the crop screen: black at 40 % everywhere but a clear window of `cropSize`
// centred in the view, framed by a thin white line. It takes no touches of its own; the crop
// view routes every touch to the window's scroll view.
class YbQXVwImageCropOverlayView : public UIView {
public:
    explicit YbQXVwImageCropOverlayView(const QRectF& frame = QRectF());

    QSizeF cropSize() const { return m_cropSize; }
    void setCropSize(const QSizeF& size);

    // The clear window in the view's coordinates.
    QRectF windowRect() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QSizeF m_cropSize;
};
