#include "ui_framework/photo_picker/ZqImagePickerThumbnailView.h"

#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"

#include <QPainter>

namespace {

constexpr int kCards = 3;

// A white card with the picture drawn half a point inside it.
void drawCard(QPainter& painter, const UIImage& image, const QRectF& square)
{
    painter.fillRect(square, Qt::white);
    painter.drawImage(square.adjusted(0.5, 0.5, -0.5, -0.5), image.image());
}

} // namespace

ZqImagePickerThumbnailView::ZqImagePickerThumbnailView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(ZqImagePickerControllerDefines::shareDefines().defaultBackgroundColor());
}

void ZqImagePickerThumbnailView::setAssetsGroup(const ZqAssetsGroup& group)
{
    m_assetsGroup = group;
    m_thumbnailImages.clear();
    const QList<ZqAsset> assets = group.assets();
    // The newest photos are the last of the album; the newest ends first.
    for (const ZqAsset& asset : assets.mid(std::max<qsizetype>(0, assets.size() - kCards))) {
        const UIImage thumbnail = asset.adaptiveThumbNail();
        if (!thumbnail.isNull())
            m_thumbnailImages.prepend(thumbnail);
    }
    update();
}

void ZqImagePickerThumbnailView::setThumbnailMode(qint64 mode)
{
    m_thumbnailMode = mode;
    update();
}

QSizeF ZqImagePickerThumbnailView::sizeThatFits(const QSizeF&) const
{
    return QSizeF(70, 74);
}

void ZqImagePickerThumbnailView::drawRect(QPainter& painter, const QRectF& rect)
{
    UIView::drawRect(painter, rect);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool stacked = m_thumbnailMode == kStackedMode;
    // Back to front, each card hiding the one behind but for a 2-point strip along its top.
    if (stacked && m_thumbnailImages.size() >= 3)
        drawCard(painter, m_thumbnailImages[2], QRectF(4, 0, 62, 62));
    if (stacked && m_thumbnailImages.size() >= 2)
        drawCard(painter, m_thumbnailImages[1], QRectF(2, 2, 66, 66));
    if (!m_thumbnailImages.isEmpty())
        drawCard(painter, m_thumbnailImages[0], QRectF(0, 4, 70, 70));
}
