#include "ui_framework/photo/ImageCropperView.h"

#include "ui_framework/photo/CropViewLayer.h"

#include "platform/Log.h"
#include "uikit/UIImageView.h"
#include "uikit/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

// How near an edge a finger grabs a corner, and the smallest side a drag leaves, in points.
constexpr qreal kTolerance = 50;

// Shortens the longer side to the shorter one, keeping `fixed` (a corner of the rectangle) in
// place.
QRectF squared(const QPointF& from, const QPointF& to, const QPointF& fixed)
{
    QRectF rect = QRectF(from, to).normalized();
    const qreal side = std::min(rect.width(), rect.height());
    const qreal x = qFuzzyCompare(fixed.x(), rect.left()) ? rect.left() : rect.right() - side;
    const qreal y = qFuzzyCompare(fixed.y(), rect.top()) ? rect.top() : rect.bottom() - side;
    return QRectF(x, y, side, side);
}

} // namespace

ImageCropperView::ImageCropperView(const QRectF& frame)
    : UIView(frame), m_imageView(new UIImageView(QRectF())), m_cropView(new CropViewLayer(QRectF()))
{
    setBackgroundColor(Qt::darkGray);
    setUserInteractionEnabled(true);
    addSubview(m_imageView);
    m_cropView->setBackgroundColor(Qt::transparent);
    m_cropView->setUserInteractionEnabled(false);
    addSubview(m_cropView);
}

void ImageCropperView::setImage(const UIImage& image)
{
    m_image = image;
    reLayoutView();
    m_imageView->setImage(image);
}

void ImageCropperView::layoutSubviews()
{
    LOG_DEBUG("Set Frame Called");
    if (!m_image.isNull())
        reLayoutView();
}

void ImageCropperView::reLayoutView()
{
    const QSizeF photo = m_image.size();
    const QSizeF view = bounds().size();
    if (photo.isEmpty() || view.isEmpty())
        return;
    m_scalingFactor = std::max(float(photo.width() / view.width()), float(photo.height() / view.height()));
    const QSizeF shown = photo / m_scalingFactor;
    const QRectF shownFrame(QPointF((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2), shown);
    m_imageView->setFrame(shownFrame);
    m_cropView->setFrame(shownFrame);
    setCropRegionRect(m_cropRect);
}

void ImageCropperView::setCropRegionRect(const QRectF& rect)
{
    // A region that overruns the photo (the first square on a small photo) is moved and shrunk
    // into it, so every part of the frame can be grabbed and the cut-out lies in the bitmap.
    QRectF region = rect;
    const QSizeF photo = m_image.size();
    if (!photo.isEmpty()) {
        region.setWidth(std::min(region.width(), photo.width()));
        region.setHeight(std::min(region.height(), photo.height()));
        region.moveLeft(std::clamp(region.x(), 0.0, photo.width() - region.width()));
        region.moveTop(std::clamp(region.y(), 0.0, photo.height() - region.height()));
    }
    m_cropRect = region;
    m_translatedCropRect = QRectF(region.x() / m_scalingFactor, region.y() / m_scalingFactor,
                                  region.width() / m_scalingFactor, region.height() / m_scalingFactor);
    m_cropView->setCropRegionRect(m_translatedCropRect);
    m_cropView->setNeedsDisplay();
}

bool ImageCropperView::isOnPhoto(const QPointF& point) const
{
    return QRectF(QPointF(), m_imageView->frame().size()).contains(point);
}

ImageCropperView::MovePoint ImageCropperView::pickedAt(const QPointF& p) const
{
    const QRectF& t = m_translatedCropRect;
    const bool inside = t.contains(p) && p.x() > t.left() && p.y() > t.top();
    // A frame no wider than the corners' reach is all corner: a finger inside it moves it.
    if (inside && std::min(t.width(), t.height()) <= 2 * kTolerance)
        return WholeFrame;
    const qreal middle = t.y() + t.height() / 2;
    if (std::abs(p.x() - t.left()) <= kTolerance) {
        if (p.y() - t.top() <= kTolerance && p.y() < middle)
            return LeftTop;
        if (p.y() >= middle && t.bottom() - p.y() <= kTolerance)
            return LeftBottom;
        return Nothing;
    }
    if (std::abs(p.x() - t.right()) <= kTolerance) {
        if (std::abs(p.y() - t.top()) <= kTolerance)
            return RightTop;
        if (std::abs(p.y() - t.bottom()) <= kTolerance)
            return RightBottom;
        return Nothing;
    }
    return inside ? WholeFrame : Nothing;
}

void ImageCropperView::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    LOG_DEBUG("Touch Begins");
    if (touches.size() != 1) {
        if (touches.size() == 2)
            LOG_DEBUG("------ 两个手指");
        return;
    }
    const QPointF p = touches.first()->locationInView(m_imageView);
    if (!isOnPhoto(p)) {
        m_movePoint = Nothing;
        return;
    }
    m_lastMovePoint = p;
    m_movePoint = pickedAt(p);
}

void ImageCropperView::touchesMoved(const QList<UITouch*>& touches, UIEvent*)
{
    if (touches.size() != 1)
        return;
    const QPointF p = touches.first()->locationInView(m_imageView);
    if (!isOnPhoto(p)) {
        m_movePoint = Nothing;
        return;
    }
    const QRectF& t = m_translatedCropRect;
    switch (m_movePoint) {
    case LeftTop:
        if (p.x() + kTolerance < t.right() && p.y() + kTolerance < t.bottom())
            applyDisplayRect(squared(p, t.bottomRight(), t.bottomRight()));
        break;
    case RightTop:
        if (p.x() - t.left() > kTolerance && p.y() + kTolerance < t.bottom())
            applyDisplayRect(squared(QPointF(t.left(), p.y()), QPointF(p.x(), t.bottom()), t.bottomLeft()));
        break;
    case LeftBottom:
        if (p.x() + kTolerance < t.right() && p.y() - t.top() > kTolerance)
            applyDisplayRect(squared(QPointF(p.x(), t.top()), QPointF(t.right(), p.y()), t.topRight()));
        break;
    case RightBottom:
        if (p.x() - t.left() > kTolerance && p.y() - t.top() > kTolerance)
            applyDisplayRect(squared(t.topLeft(), p, t.topLeft()));
        break;
    case WholeFrame: {
        const QPointF offset(float(m_lastMovePoint.x() - p.x()), float(m_lastMovePoint.y() - p.y()));
        const QRectF moved = t.translated(-offset);
        const QSizeF layer = m_cropView->bounds().size();
        if (moved.left() > 0 && moved.right() < layer.width() && moved.top() > 0 && moved.bottom() < layer.height())
            applyDisplayRect(moved);
        m_lastMovePoint = p;
        break;
    }
    default:
        break;
    }
}

void ImageCropperView::applyDisplayRect(const QRectF& rect)
{
    m_translatedCropRect = rect;
    m_cropRect = QRectF(rect.x() * m_scalingFactor, rect.y() * m_scalingFactor, rect.width() * m_scalingFactor,
                        rect.height() * m_scalingFactor);
    m_cropView->setCropRegionRect(rect);
    m_cropView->setNeedsDisplay();
}

UIImage ImageCropperView::getCroppedImage() const
{
    // Our pictures are decoded upright, so the orientation transform is the identity.
    const qreal scale = m_image.scale();
    const QRect pixels = QRectF(m_cropRect.x() * scale, m_cropRect.y() * scale, m_cropRect.width() * scale,
                                m_cropRect.height() * scale)
                             .toRect();
    return UIImage(m_image.image().copy(pixels), scale);
}
