#pragma once

#include "ui_framework/photo/PhotoBrowserPage.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScrollView.h"

#include <QMetaObject>

#include <memory>

class PhotoRecord;
class UIImageView;
class UIRotationGestureRecognizer;
class ZqCircleProgressView;

// One page of the photo browser: a zooming scroll view that shows one photo (its thumbnail
// until the photo has loaded), fits it to the page, zooms on a double tap and a pinch, turns it
// in quarter turns with two fingers, shows the download progress as a ring, and hands single
// taps and long presses to the browser. The browser creates the pages it tiles and reuses them
// (prepareForReuse cancels the loads of the records the page held).
//
// A photo at least three times higher than wide and higher than the page is drawn enlarged
// (`ScaleFactor`) so that at the minimum zoom it fills the page's width from its top; such a
// photo cannot be turned. Main thread only.
class ZoomView : public UIScrollView, private UIScrollViewDelegate {
public:
    explicit ZoomView(PhotoBrowserPage* multiPhotoViewCtl);
    ~ZoomView() override;

    static std::unique_ptr<ZoomView> initWithPhotoViewController(PhotoBrowserPage* browser)
    {
        return std::make_unique<ZoomView>(browser);
    }

    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    UIImageView* imageView() const { return m_imageView; }
    float ScaleFactor() const { return m_scaleFactor; }
    double rotateAngle() const { return m_rotateAngle; }
    double prog() const { return m_prog; }
    ZqCircleProgressView* hud() const { return m_hud; }

    std::shared_ptr<PhotoRecord> photo() const { return m_photo.lock(); }
    void setPhoto(const std::shared_ptr<PhotoRecord>& photo);
    std::shared_ptr<PhotoRecord> thumbPhoto() const { return m_thumbPhoto.lock(); }
    void setThumbPhoto(const std::shared_ptr<PhotoRecord>& thumbPhoto);

    void displayImage();
    void displayThumbImage();
    void setMaxMinZoomScalesForCurrentBounds();
    double initialZoomScaleWithMinScale() const;
    void prepareForReuse();
    void rotateImageWithAngle(double angle);
    void handleDownloading(PhotoRecord* record, double fraction);
    void hideDownloadingPregres();

    void handleSingleTap(const QPointF& point);
    void handleDoubleTap(const QPointF& point);
    void handleLongPress(UIGestureRecognizer* recognizer);
    void handleRotate(UIGestureRecognizer* recognizer);

    void layoutSubviews() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // A photo this many times higher than wide (and higher than the page) is drawn enlarged.
    static constexpr double kTallImageRatio = 3;
    // Pages whose photo and page proportions differ by less than this start filling the page.
    static constexpr double kSameProportion = 0.17;

private:
    // Scroll-view delegate.
    UIView* viewForZoomingInScrollView(UIScrollView*) override;
    void scrollViewWillBeginZooming(UIScrollView*, UIView* view) override;
    void scrollViewDidEndZooming(UIScrollView*, UIView* view, qreal scale) override;
    void scrollViewDidScroll(UIScrollView*) override;
    // The pinch's delegate once a photo is shown: it works together with the rotation.
    struct PinchDelegate : UIGestureRecognizerDelegate {
        bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) override
        {
            return true;
        }
    };

    void resetZoom();
    void showImage(const UIImage& image, bool isPhoto);
    void observeProgress(PhotoRecord* record);

    PhotoBrowserPage* m_browser; // not owned; the browser outlives its pages
    qint64 m_index = -1;
    UIImageView* m_imageView = nullptr; // subview
    std::weak_ptr<PhotoRecord> m_photo;
    std::weak_ptr<PhotoRecord> m_thumbPhoto;
    float m_scaleFactor = 1;
    UIRotationGestureRecognizer* m_rotate = nullptr; // owned by the image view
    double m_rotateAngle = 0;
    double m_preRotateAngle = 0;
    ZqCircleProgressView* m_hud = nullptr; // subview
    double m_prog = 0;
    QMetaObject::Connection m_progressConnection;
    PinchDelegate m_pinchDelegate;
};
