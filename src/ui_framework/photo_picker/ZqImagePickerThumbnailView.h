#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <QList>

// An album's newest photos drawn as up to three overlapping square cards, the newest in front
// (lowest and largest), each older one 2 points higher and smaller behind it.
class ZqImagePickerThumbnailView : public UIView {
public:
    static constexpr qint64 kStackedMode = 1;

    explicit ZqImagePickerThumbnailView(const QRectF& frame = QRectF());

    const ZqAssetsGroup& assetsGroup() const { return m_assetsGroup; }
    // Takes the thumbnails of the album's three newest photos.
    void setAssetsGroup(const ZqAssetsGroup& group);
    // Any mode but the stacked one draws the front card alone.
    qint64 thumbnailMode() const { return m_thumbnailMode; }
    void setThumbnailMode(qint64 mode);
    // Element 0 is the front card.
    const QList<UIImage>& thumbnailImages() const { return m_thumbnailImages; }

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    ZqAssetsGroup m_assetsGroup;
    qint64 m_thumbnailMode = kStackedMode;
    QList<UIImage> m_thumbnailImages;
};
