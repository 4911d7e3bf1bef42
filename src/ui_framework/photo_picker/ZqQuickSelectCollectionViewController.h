#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo_picker/detail/ZqPickerCollectionScreen.h"

#include "uikit/UIImage.h"

#include <QList>

#include <memory>
#include <variant>

class ZqQuickSelectCollectionViewController;
struct ZqSelectedAssetsChange;

// An item of the quick-select strip: the camera cell's picture, or a recent photo.
using ZqQuickSelectItem = std::variant<UIImage, ZqAsset>;

// What the quick-select strip reports. Every method is optional.
class ZqQuickSelectCollectionViewControllerDelegate {
public:
    virtual ~ZqQuickSelectCollectionViewControllerDelegate() = default;
    // The camera cell (index 0) was tapped.
    virtual void didClickItemAtIndex(ZqQuickSelectCollectionViewController*, qsizetype) {}
    virtual void didSelectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset&) {}
    virtual void didDeselectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset&) {}
};

// The strip above the picker's album list: a camera cell and the newest photos of the camera
// roll in two rows of four, so a fresh photo is taken or a recent one chosen without opening an
// album. The picker fills its items; it follows the shared selection. Main thread only.
class ZqQuickSelectCollectionViewController : public ZqPickerCollectionScreen,
                                              private UICollectionViewDataSource,
                                              private UICollectionViewDelegateFlowLayout {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ZqAssetsCollectionViewCell");

    explicit ZqQuickSelectCollectionViewController(std::unique_ptr<ZqAssetsCollectionViewLayout> layout);

    ZqQuickSelectCollectionViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZqQuickSelectCollectionViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned
    // Element 0 is the camera's picture, every other a photo with its thumbnail kept.
    const QList<ZqQuickSelectItem>& recentPhotos() const { return m_recentPhotos; }
    void setRecentPhotos(const QList<ZqQuickSelectItem>& items) { m_recentPhotos = items; }

    void viewDidLoad() override;

    // Reloads while the strip is loaded and not leaving.
    void reloadData();
    void selectAssetHavingAsset(const ZqAsset& asset);
    // Selects or deselects, without animation, the recent photo equal to the asset.
    void selectAsset(bool select, const ZqAsset& asset);

private:
    int numberOfItemsInSection(UICollectionView*, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    QSizeF sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*, const NSIndexPath&) override;
    UIEdgeInsets insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int section) override;
    bool shouldSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didDeselectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;

    void selectionChanged(const ZqSelectedAssetsChange& change) override;

    ZqQuickSelectCollectionViewControllerDelegate* m_delegate = nullptr;
    QList<ZqQuickSelectItem> m_recentPhotos;
};
