#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewLayout.h"
#include "ui_framework/photo_picker/ZqPreSelectCollectionViewController.h"
#include "ui_framework/photo_picker/detail/ZqPickerCollectionScreen.h"

#include <QList>

#include <memory>

class ZqAssetsCollectionViewController;
struct ZqSelectedAssetsChange;

// What the photo grid reports to the picker. Every method is optional.
class ZqAssetsCollectionViewControllerDelegate {
public:
    virtual ~ZqAssetsCollectionViewControllerDelegate() = default;
    // A photo was chosen, by a tap or a drag.
    virtual void didSelectAsset(ZqAssetsCollectionViewController*, const ZqAsset&) {}
    virtual void didDeselectAsset(ZqAssetsCollectionViewController*, const ZqAsset&) {}
    // The user confirmed the choice.
    virtual void assetsCollectionViewControllerDidFinishSelection(ZqAssetsCollectionViewController*) {}
};

// The photos of one album in four columns of 77.5 points, chosen by tapping or dragging across
// them. Choices go to the delegate (the picker keeps them in the shared selection); the grid
// shows what the shared selection announces, so a cell never keeps a choice of its own. It opens
// scrolled to its end, where the newest photos are, and goes back to the album list when the
// photo library changes. Main thread only.
class ZqAssetsCollectionViewController : public ZqPickerCollectionScreen,
                                         private UICollectionViewDataSource,
                                         private UICollectionViewDelegateFlowLayout,
                                         private ZqPreSelectCollectionViewControllerDelegate {
public:
    static constexpr qreal kItemSide = 77.5;

    explicit ZqAssetsCollectionViewController(std::unique_ptr<ZqAssetsCollectionViewLayout> layout);
    ~ZqAssetsCollectionViewController() override;

    ZqAssetsCollectionViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZqAssetsCollectionViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned
    const ZqAssetsGroup& assetsGroup() const { return m_assetsGroup; }
    // Shows the album: its name as the title, its photos reloaded.
    void setAssetsGroup(const ZqAssetsGroup& group);
    // The album's photos in display order, oldest first.
    const QList<ZqAsset>& assets() const { return m_assets; }
    // True: the grid opens at its top rather than at the newest photos.
    bool libraryReverse() const { return m_libraryReverse; }
    void setLibraryReverse(bool reverse) { m_libraryReverse = reverse; }
    // The strip of chosen photos under the grid, made on first use; the grid shows it when the
    // shared selection's options ask for it.
    ZqPreSelectCollectionViewController* preSelectCollectionViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void reloadData();
    // Selects or deselects, without animation, the item showing the asset.
    void selectAsset(bool select, const ZqAsset& asset);
    // With multiple selection: the Done item is enabled when that many photos may be confirmed.
    void validationDoneButton(quint64 count);
    void done();
    void showDoneButton(bool show);

private:
    int numberOfItemsInSection(UICollectionView*, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    QSizeF sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*, const NSIndexPath&) override;
    UIEdgeInsets insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int section) override;
    bool shouldSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didDeselectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;

    void preSelectCollectionViewControllerDidFinish(ZqPreSelectCollectionViewController*) override { done(); }

    void selectionChanged(const ZqSelectedAssetsChange& change) override;
    void addPreSelectStrip();
    void scrollToNewest();

    ZqAssetsCollectionViewControllerDelegate* m_delegate = nullptr;
    ZqPreSelectCollectionViewController* m_preSelect = nullptr; // a child controller, owned by this
    ZqAssetsGroup m_assetsGroup;
    QList<ZqAsset> m_assets;
    bool m_libraryReverse = false;
    bool m_firstViewAppear = true;
    platform::ObserverToken m_libraryObservation;
};
