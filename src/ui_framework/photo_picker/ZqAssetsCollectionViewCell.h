#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImage.h"

#include <optional>

class UIImageView;
class ZqAssetsCollectionOverlayView;

// One photo of the picker's grid or strips: its thumbnail filling the cell and, while the cell
// is selected, the chosen-photo overlay. The strips' camera cell shows an image in place of a
// photo. The cell keeps no selection of its own: its owner selects it from the shared selection.
class ZqAssetsCollectionViewCell : public UICollectionViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AssetsCell");

    explicit ZqAssetsCollectionViewCell(const QRectF& frame = QRectF());

    const std::optional<ZqAsset>& asset() const { return m_asset; }
    // Shows the asset's kept thumbnail, or one built for this cell only when none is kept.
    void setAsset(const ZqAsset& asset);
    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    UIImageView* imageView() const { return m_imageView; }
    // Null until the overlay is first shown.
    ZqAssetsCollectionOverlayView* overlayView() const { return m_overlayView; }
    bool showsOverlayViewWhenSelected() const { return m_showsOverlayViewWhenSelected; }
    void setShowsOverlayViewWhenSelected(bool shows) { m_showsOverlayViewWhenSelected = shows; }

    void setSelected(bool selected) override;
    void showOverlayView(bool show);

    // The asset's kept thumbnail, or one built now (and not kept) when it has none.
    static UIImage thumbnailOf(const ZqAsset& asset);

private:
    std::optional<ZqAsset> m_asset;
    UIImage m_image;
    UIImageView* m_imageView;                            // owned by the content view
    ZqAssetsCollectionOverlayView* m_overlayView = nullptr; // owned by the content view
    bool m_showsOverlayViewWhenSelected = true;
};
