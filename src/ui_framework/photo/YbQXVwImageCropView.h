#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIScrollView.h"

class UIImageView;
class YbQXVwImageCropOverlayView;

// The crop view: a window of `cropSize` points in which the image moves and zooms (1 to 2
// times the size at which it just covers the window), under a dimming mask. The image starts
// centred in the window; croppedImage() answers the source pixels under the window.
//
// Every touch on the view goes to the window's scroll view, so a drag anywhere moves the
// image. Pictures arrive upright (the loaders apply EXIF orientation when they decode), so
// the window maps to the bitmap by the image's scale alone. Main thread only.
class YbQXVwImageCropView : public UIView, private UIScrollViewDelegate {
public:
    // The window: it keeps the zoomed image centred when the image is smaller than it.
    class ScrollView : public UIScrollView {
    public:
        using UIScrollView::UIScrollView;
        void layoutSubviews() override;
    };

    explicit YbQXVwImageCropView(const QRectF& frame = QRectF());
    ~YbQXVwImageCropView() override;

    UIImage imageToCrop() const;
    void setImageToCrop(const UIImage& image);
    // The mask's window size; zero until first set (which creates the mask).
    QSizeF cropSize() const;
    void setCropSize(const QSizeF& size);

    // The source's pixels under the window, at the source's scale; null without an image.
    UIImage croppedImage() const;
    // The same rectangle in the source's points (for tests and callers that crop themselves).
    QRectF cropRectInImage() const;

    ScrollView* scrollView() const { return m_scrollView; }
    UIImageView* imageView() const { return m_imageView; }
    YbQXVwImageCropOverlayView* cropOverlayView() const { return m_cropOverlayView; }
    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }
    double cutX() const { return m_cutX; }

    UIView* hitTest(const QPointF& point, UIEvent* event) override;
    void layoutSubviews() override;

private:
    UIView* viewForZoomingInScrollView(UIScrollView*) override;

    ScrollView* m_scrollView = nullptr;                     // owned as a subview
    UIImageView* m_imageView = nullptr;                     // owned by the scroll view
    YbQXVwImageCropOverlayView* m_cropOverlayView = nullptr; // owned as a subview
    double m_xOffset = 0;
    double m_yOffset = 0;
    double m_cutX = 0;
};
