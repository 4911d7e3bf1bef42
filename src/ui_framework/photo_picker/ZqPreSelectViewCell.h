#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UICollectionViewCell.h"

#include <optional>

class UIImageView;

// One thumbnail of the strip of chosen photos: the photo with corners rounded by 3.
class ZqPreSelectViewCell : public UICollectionViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PreSelectCell");

    explicit ZqPreSelectViewCell(const QRectF& frame = QRectF());

    const std::optional<ZqAsset>& asset() const { return m_asset; }
    void setAsset(const ZqAsset& asset);
    UIImageView* imageView() const { return m_imageView; }

private:
    std::optional<ZqAsset> m_asset;
    UIImageView* m_imageView; // owned by the content view
};
