#include "ui_framework/photo/YbQXVwImageCropView.h"

#include "ui_framework/photo/YbQXVwImageCropOverlayView.h"

#include "uikit/UIImageView.h"

#include <algorithm>
#include <cmath>

void YbQXVwImageCropView::ScrollView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    UIView* zoomed = delegate() ? delegate()->viewForZoomingInScrollView(this) : nullptr;
    if (!zoomed)
        return;
    // A zoomed view narrower (or lower) than the window sits in its middle.
    QRectF frame = zoomed->frame();
    const QSizeF size = bounds().size();
    frame.moveLeft(frame.width() < size.width() ? (size.width() - frame.width()) / 2 : 0);
    frame.moveTop(frame.height() < size.height() ? (size.height() - frame.height()) / 2 : 0);
    if (frame != zoomed->frame())
        zoomed->setCenter(frame.center());
}

YbQXVwImageCropView::YbQXVwImageCropView(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::black);
    setUserInteractionEnabled(true);

    m_scrollView = new ScrollView(bounds());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    // The picture stays visible outside the window, under the mask.
    m_scrollView->setClipsToBounds(false);
    // As slow a glide as the scroll view allows: the picture stops almost as the finger lifts.
    m_scrollView->setDecelerationRate(0);
    m_scrollView->setBackgroundColor(Qt::transparent);
    addSubview(m_scrollView);

    m_imageView = new UIImageView(m_scrollView->frame());
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_imageView->setBackgroundColor(Qt::black);
    m_scrollView->addSubview(m_imageView);

    const qreal imageWidth = m_imageView->frame().width();
    m_scrollView->setMinimumZoomScale(imageWidth > 0 ? m_scrollView->frame().width() / imageWidth : 1);
    m_scrollView->setMaximumZoomScale(2);
    m_scrollView->setZoomScale(1);
}

YbQXVwImageCropView::~YbQXVwImageCropView()
{
    m_scrollView->setDelegate(nullptr);
}

UIImage YbQXVwImageCropView::imageToCrop() const
{
    return m_imageView->image();
}

void YbQXVwImageCropView::setImageToCrop(const UIImage& image)
{
    m_imageView->setImage(image);
    setNeedsLayout();
}

QSizeF YbQXVwImageCropView::cropSize() const
{
    return m_cropOverlayView ? m_cropOverlayView->cropSize() : QSizeF(0, 0);
}

void YbQXVwImageCropView::setCropSize(const QSizeF& size)
{
    if (!m_cropOverlayView) {
        m_cropOverlayView = new YbQXVwImageCropOverlayView(bounds());
        addSubview(m_cropOverlayView);
    }
    m_cropOverlayView->setCropSize(size);
    setNeedsLayout();
}

UIView* YbQXVwImageCropView::hitTest(const QPointF& point, UIEvent* event)
{
    // Whatever lies under the finger, the window takes the touch.
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(point, event))
        return nullptr;
    return m_scrollView;
}

UIView* YbQXVwImageCropView::viewForZoomingInScrollView(UIScrollView*)
{
    return m_imageView;
}

void YbQXVwImageCropView::layoutSubviews()
{
    const QSizeF crop = cropSize();
    const QSizeF view = bounds().size();
    m_xOffset = std::floor((view.width() - crop.width()) / 2);
    m_yOffset = std::floor((view.height() - crop.height()) / 2);

    const QSizeF image = imageToCrop().size();
    if (image.width() <= 0 || image.height() <= 0 || crop.isEmpty())
        return;
    if (m_cropOverlayView)
        m_cropOverlayView->setFrame(bounds());

    // Laid out afresh at zoom 1, the picture's middle in the window.
    m_scrollView->setZoomScale(1);
    m_imageView->setTransform(QTransform());
    if (image.width() < image.height()) {
        const QSizeF shown(crop.width(), image.height() * crop.width() / image.width());
        m_scrollView->setFrame(QRectF(QPointF(m_xOffset, m_yOffset), crop));
        m_scrollView->setContentSize(shown);
        m_imageView->setFrame(QRectF(QPointF(0, 0), shown));
        m_scrollView->setContentOffset(QPointF(0, std::abs(std::floor((shown.height() - crop.height()) / 2))));
        m_cutX = 0;
    } else {
        const QSizeF shown(image.width() * crop.height() / image.height(), crop.height());
        m_xOffset = std::floor((crop.width() - shown.width()) / 2);
        m_scrollView->setFrame(QRectF(QPointF(0, m_yOffset), crop));
        m_scrollView->setContentSize(shown);
        m_imageView->setFrame(QRectF(QPointF(0, 0), shown));
        m_scrollView->setContentOffset(QPointF(std::abs(m_xOffset), 0));
        m_cutX = image.width() / (crop.width() + 2 * std::abs(std::trunc(m_xOffset)));
    }
}

QRectF YbQXVwImageCropView::cropRectInImage() const
{
    const QSizeF image = imageToCrop().size();
    const QSizeF crop = cropSize();
    if (image.width() <= 0 || image.height() <= 0 || crop.isEmpty())
        return {};
    // The window in the image view's own (zoom 1) points.
    const QRectF visible = m_scrollView->convertRectToView(m_scrollView->bounds(), m_imageView);

    double factor = 0;
    if (m_xOffset != 0) {
        factor = m_cutX;
    } else {
        const double rw = image.width() / crop.width();
        const double rh = image.height() / crop.height();
        const bool tall = image.width() < image.height();
        const bool wideWindow = crop.width() > crop.height();
        factor = tall == wideWindow ? std::max(rw, rh) : std::min(rw, rh);
    }
    return QRectF(visible.x() * factor, visible.y() * factor, visible.width() * factor, visible.height() * factor);
}

UIImage YbQXVwImageCropView::croppedImage() const
{
    const UIImage source = imageToCrop();
    const QRectF points = cropRectInImage();
    if (source.isNull() || points.isEmpty())
        return UIImage();
    const qreal scale = source.scale();
    const QRect pixels(qRound(points.x() * scale), qRound(points.y() * scale), qRound(points.width() * scale),
                       qRound(points.height() * scale));
    // A window dragged past the picture's edge keeps only the picture's part.
    const QRect cut = pixels.intersected(source.image().rect());
    if (cut.isEmpty())
        return UIImage();
    return UIImage(source.image().copy(cut), scale);
}
