#include "ui_framework/photo/ZoomView.h"

#include "ui_framework/image/UIImage_Compress.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/view/ZqCircleProgressView.h"

#include "uikit/UIImageView.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIPinchGestureRecognizer.h"
#include "uikit/UIRotationGestureRecognizer.h"
#include "uikit/UITouch.h"

#include <cmath>
#include <numbers>

using namespace std::chrono_literals;

namespace {

constexpr double kMaximumZoom = 3;
constexpr double kRingSide = 40;

bool sameScale(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// The quarter turn a released rotation settles on.
double snappedQuarterTurn(double angle)
{
    constexpr double pi = std::numbers::pi;
    for (double candidate : {pi / 2, -pi / 2, 0.0})
        if (std::abs(angle - candidate) <= pi / 4)
            return candidate;
    return pi;
}

} // namespace

ZoomView::ZoomView(PhotoBrowserPage* multiPhotoViewCtl) : m_browser(multiPhotoViewCtl)
{
    m_imageView = new UIImageView(QRectF());
    m_imageView->setContentMode(UIViewContentMode::Center);
    m_imageView->setBackgroundColor(Qt::black);
    m_imageView->setUserInteractionEnabled(true);
    addContentSubview(m_imageView);

    setBackgroundColor(Qt::black);
    setDelegate(this);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setDecelerationRate(UIScrollViewDecelerationRateFast);
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);

    auto* longPress = new UILongPressGestureRecognizer;
    longPress->setMinimumPressDuration(0.5);
    longPress->addTarget(this, [this](UIGestureRecognizer* recognizer) { handleLongPress(recognizer); });
    addGestureRecognizer(longPress);

    m_rotate = new UIRotationGestureRecognizer;
    m_rotate->setEnabled(true);
    m_rotate->addTarget(this, [this](UIGestureRecognizer* recognizer) { handleRotate(recognizer); });
    m_imageView->addGestureRecognizer(m_rotate);
    pinchGestureRecognizer()->requireGestureRecognizerToFail(m_rotate);

    setMaximumZoomScale(2);

    m_hud = new ZqCircleProgressView(QRectF(0, 0, kRingSide, kRingSide));
    m_hud->setProgressTintColor(Qt::white);
    m_hud->setTrackTintColor(QColor(255, 255, 255, 70));
    m_hud->setDrawFullTrack(true);
    m_hud->setInnerRadius(0.82, false);
    m_hud->setCurrent(0, false);
    m_hud->setHidden(true);
    addSubview(m_hud);
}

ZoomView::~ZoomView()
{
    pinchGestureRecognizer()->setDelegate(nullptr);
    setDelegate(nullptr);
}

void ZoomView::setPhoto(const std::shared_ptr<PhotoRecord>& photo)
{
    const auto previous = m_photo.lock();
    if (!photo && previous)
        previous->cancelAnyLoading();
    m_photo = photo;
    observeProgress(photo.get());
    if (photo && !m_browser->imageForPhoto(photo).isNull())
        displayImage();
}

void ZoomView::setThumbPhoto(const std::shared_ptr<PhotoRecord>& thumbPhoto)
{
    const auto previous = m_thumbPhoto.lock();
    if (!thumbPhoto && previous)
        previous->cancelAnyLoading();
    m_thumbPhoto = thumbPhoto;
    if (!thumbPhoto || m_browser->imageForPhoto(thumbPhoto).isNull())
        return;
    const auto shown = m_photo.lock();
    if (!shown || shown->underlyingImage().isNull())
        displayThumbImage();
}

void ZoomView::observeProgress(PhotoRecord* record)
{
    disconnect(m_progressConnection);
    if (record)
        m_progressConnection = QObject::connect(record, &PhotoRecord::progressDidChange, this,
                                                [this](PhotoRecord* from, double fraction) { handleDownloading(from, fraction); });
}

void ZoomView::resetZoom()
{
    m_scaleFactor = 1;
    setMaximumZoomScale(1);
    setMinimumZoomScale(1);
    setZoomScale(1);
    setContentSize(QSizeF(0, 0));
}

void ZoomView::displayImage()
{
    const auto record = m_photo.lock();
    if (!record)
        return;
    resetZoom();
    const UIImage image = m_browser->imageForPhoto(record);
    if (!image.isNull()) {
        m_imageView->setImage(UIImage());
        hideDownloadingPregres();
        pinchGestureRecognizer()->setEnabled(true);
        showImage(image, true);
    }
    setContentOffset(QPointF(0, 0));
    setNeedsLayout();
}

void ZoomView::displayThumbImage()
{
    const auto record = m_thumbPhoto.lock();
    if (!record)
        return;
    resetZoom();
    const UIImage image = m_browser->imageForPhoto(record);
    if (!image.isNull())
        showImage(image, false);
    setContentOffset(QPointF(0, 0));
    setNeedsLayout();
}

void ZoomView::showImage(const UIImage& image, bool isPhoto)
{
    m_imageView->setImage(image);
    m_imageView->setHidden(false);
    m_imageView->setContentMode(UIViewContentMode::ScaleToFill);
    const QSizeF size = image.size();
    const QSizeF page = bounds().size();
    QSizeF shown = size;
    if (size.width() > 0 && size.height() / size.width() >= kTallImageRatio && size.height() > page.height()) {
        m_scaleFactor = float(page.width() * size.height() / size.width() / page.height());
        shown = size * double(m_scaleFactor);
        setScrollEnabled(true);
    }
    // A photo exactly 600 points wide is drawn one point narrower.
    if (isPhoto && size.width() == 600)
        shown.setWidth(599);
    m_imageView->setFrame(QRectF(QPointF(0, 0), shown));
    setContentSize(shown);
    setMaxMinZoomScalesForCurrentBounds();
    if (isPhoto)
        pinchGestureRecognizer()->setDelegate(&m_pinchDelegate);
}

void ZoomView::setMaxMinZoomScalesForCurrentBounds()
{
    setMaximumZoomScale(1);
    setMinimumZoomScale(1);
    setZoomScale(1);
    const UIImage& image = m_imageView->image();
    if (image.isNull()) {
        setNeedsLayout();
        return;
    }
    m_imageView->setFrame(QRectF(QPointF(0, 0), m_imageView->frame().size()));
    const QSizeF size = image.size();
    const QSizeF page = bounds().size();
    const double xScale = page.width() / size.width();
    const double yScale = page.height() / size.height();
    const double minScale = xScale >= 1 && yScale >= 1 ? 1 : std::min(xScale, yScale);
    setMaximumZoomScale(kMaximumZoom);
    setMinimumZoomScale(minScale);
    const double start = initialZoomScaleWithMinScale();
    setZoomScale(start);
    if (!sameScale(start, minScale)) {
        setContentOffset(QPointF((size.width() * start - page.width()) / 2, (size.height() * start - page.height()) / 2));
        setScrollEnabled(false);
    }
    setNeedsLayout();
}

double ZoomView::initialZoomScaleWithMinScale() const
{
    double zoom = minimumZoomScale();
    const QSizeF size = m_imageView->image().size();
    const QSizeF page = bounds().size();
    if (size.isEmpty() || page.isEmpty())
        return zoom;
    if (std::abs(page.width() / page.height() - size.width() / size.height()) < kSameProportion) {
        zoom = std::max(zoom, std::min(page.width() / size.width(), page.height() / size.height()));
        zoom = std::min(zoom, maximumZoomScale());
    }
    return zoom;
}

void ZoomView::prepareForReuse()
{
    setPhoto(nullptr);
    setThumbPhoto(nullptr);
    m_imageView->setImage(UIImage());
    m_index = -1;
}

void ZoomView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    const QSizeF page = bounds().size();
    const QRectF frame = m_imageView->frame();
    const double x = frame.width() < page.width() ? std::floor(float(page.width() - frame.width()) / 2.0f) : 0;
    const double y = frame.height() < page.height() ? std::floor(float(page.height() - frame.height()) / 2.0f) : 0;
    const QRectF centred(x, y, frame.width(), frame.height());
    if (centred != frame)
        m_imageView->setFrame(centred);
    // The ring sits in the middle of what the page shows.
    m_hud->setCenter(bounds().center());
}

void ZoomView::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    for (UITouch* touch : touches) {
        if (touch->tapCount() == 2)
            handleDoubleTap(touch->locationInView(m_imageView));
        else if (touch->tapCount() == 1)
            handleSingleTap(touch->locationInView(this));
    }
    UIScrollView::touchesEnded(touches, event);
}

void ZoomView::handleSingleTap(const QPointF&)
{
    m_browser->performAfterDelay(m_browser->tapExit() ? PhotoBrowserPage::DelayedAction::Close
                                                      : PhotoBrowserPage::DelayedAction::ToggleBars,
                                 200ms);
}

void ZoomView::handleDoubleTap(const QPointF& point)
{
    m_browser->cancelPreviousPerformRequests();
    const double zoom = zoomScale();
    if (!sameScale(zoom, minimumZoomScale()) && !sameScale(zoom, initialZoomScaleWithMinScale())) {
        setZoomScale(minimumZoomScale(), true);
        m_rotateAngle = 0;
        return;
    }
    const double scale = (maximumZoomScale() + minimumZoomScale()) / 2;
    QSizeF size(bounds().width() / scale, bounds().height() / scale);
    if (m_scaleFactor != 0 && m_scaleFactor != 1)
        size *= double(m_scaleFactor);
    zoomToRect(QRectF(point.x() - size.width() / 2, point.y() - size.height() / 2, size.width(), size.height()), true);
}

void ZoomView::handleLongPress(UIGestureRecognizer* recognizer)
{
    m_browser->cancelPreviousPerformRequests();
    const bool began = recognizer->state() == UIGestureRecognizerState::Began;
    if (!began)
        return;
    if (m_browser->tapExit() && !m_browser->toolbarVisible())
        m_browser->hideToolBar();
    const qint64 style = m_browser->style();
    if (style == 0 || style == 2)
        m_browser->longPressAction(false);
    else
        m_browser->performAfterDelay(PhotoBrowserPage::DelayedAction::ToggleBars, 2s);
}

void ZoomView::handleRotate(UIGestureRecognizer* recognizer)
{
    if (m_scaleFactor != 1)
        return;
    auto* rotation = static_cast<UIRotationGestureRecognizer*>(recognizer);
    m_browser->cancelPreviousPerformRequests();
    constexpr double pi = std::numbers::pi;
    if (rotation->state() == UIGestureRecognizerState::Changed) {
        m_rotateAngle += rotation->rotation();
        if (m_rotateAngle >= pi)
            m_rotateAngle -= 2 * pi;
        else if (m_rotateAngle <= -pi)
            m_rotateAngle += 2 * pi;
    }
    // The page turns with the fingers.
    QTransform turned = transform();
    turned.rotateRadians(rotation->rotation());
    setTransform(turned);
    rotation->setRotation(0);
    if (rotation->state() == UIGestureRecognizerState::Ended) {
        setTransform(QTransform());
        const double snapped = snappedQuarterTurn(m_rotateAngle);
        rotateImageWithAngle(snapped - m_preRotateAngle);
        m_rotateAngle = snapped;
        m_preRotateAngle = snapped;
    }
}

void ZoomView::rotateImageWithAngle(double angle)
{
    const UIImage turned = rotateImage(m_imageView->image(), angle);
    m_imageView->setImage(turned);
    resetZoom();
    m_imageView->setFrame(QRectF(QPointF(0, 0), turned.size()));
    setContentSize(turned.size());
    setMaxMinZoomScalesForCurrentBounds();
    setContentOffset(QPointF(0, 0));
    layoutIfNeeded();
    setNeedsLayout();
}

void ZoomView::handleDownloading(PhotoRecord* record, double fraction)
{
    if (record != m_photo.lock().get())
        return;
    m_prog = fraction;
    m_hud->setCurrent(float(fraction), false);
    m_hud->setHidden(false);
    bringSubviewToFront(m_hud);
    pinchGestureRecognizer()->setEnabled(false);
}

void ZoomView::hideDownloadingPregres()
{
    if (m_hud)
        m_hud->setHidden(true);
}

UIView* ZoomView::viewForZoomingInScrollView(UIScrollView*)
{
    return m_imageView;
}

void ZoomView::scrollViewWillBeginZooming(UIScrollView*, UIView*)
{
    setScrollEnabled(true);
}

void ZoomView::scrollViewDidEndZooming(UIScrollView*, UIView*, qreal scale)
{
    UIScrollView* pager = m_browser->pagingScrollView();
    if (!pager)
        return;
    const double width = bounds().width();
    if (sameScale(scale, 1))
        pager->setScrollEnabled(true);
    else if (contentSize().width() >= width && contentSize().width() - width >= 3)
        pager->setScrollEnabled(false); // panning stays inside the photo
}

void ZoomView::scrollViewDidScroll(UIScrollView*)
{
    UIScrollView* pager = m_browser->pagingScrollView();
    if (!pager)
        return;
    // At either edge the next swipe turns the page.
    if (contentOffset().x() <= 0 || bounds().x() + bounds().width() >= contentSize().width())
        pager->setScrollEnabled(true);
}
