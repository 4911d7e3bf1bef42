#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UICollectionViewCell.h"

#include <optional>

class CircleButton;
class UIImageView;

// One photo of the picker's grid: the photo's thumbnail with the selection circle in its
// top right corner.
class ImagePickerCell : public UICollectionViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AssetsCell");

    explicit ImagePickerCell(const QRectF& frame = QRectF());

    UIImageView* imageView() const { return m_imageView; }
    CircleButton* circleButton() const { return m_circleButton; }
    bool choosed() const { return m_choosed; }
    void setChoosed(bool choosed);
    quint64 index() const { return m_index; }
    void setIndex(quint64 index);
    void setImage(const UIImage& image);
    const std::optional<ZqAsset>& asset() const { return m_asset; }
    // A different asset shows its kept thumbnail, or one built now when it has none.
    void setAsset(const ZqAsset& asset);

private:
    UIImageView* m_imageView;      // owned by the content view
    CircleButton* m_circleButton;  // owned by the image view
    bool m_choosed = false;
    quint64 m_index = 0;
    std::optional<ZqAsset> m_asset;
};
