#pragma once

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/view/DropDownList.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UICollectionView.h"
#include "uikit/UIViewController.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QPointer>

#include <memory>

class ImagePickerController;
class ZqPopOverNavigationHeader;

// What the picker hands back. The picker closes itself only after a camera shot.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // Confirmed with at least one photo: the picker's selection in the order of choosing.
    virtual void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) = 0;
    // Declared for failures; the picker sends none (refused access shows an alert instead).
    virtual void failedSelectAssetWithError(ImagePickerController* picker, const platform::Error& error) = 0;
    // The back button.
    virtual void imagePickerControllerDidCancelPick(ImagePickerController* picker) = 0;
    // A photo taken with the camera, unedited; the picker then closes the camera and pops itself.
    virtual void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) = 0;
};

// The one-screen photo picker: the photos of one album newest first behind a camera cell,
// numbered selection circles, the album list dropping down from the header's title, and a
// maximum number of photos that counts those passed in. The selection survives album
// switches. Thumbnails are decoded scaled down when their cell first shows and kept, so a
// large album opens as fast as a small one. A change of the photo library (an album or a photo
// added or removed) lists the albums and the photos shown again. Main thread only.
class ImagePickerController : public UIViewController,
                              public ZqCommonNavigationHeaderDelegate,
                              private UICollectionViewDataSource,
                              private UICollectionViewDelegate,
                              private DropDownListDelegate,
                              private CameraPickerControllerDelegate {
public:
    static constexpr quint64 kUnlimitedSelection = 4294967295u;
    static constexpr double kItemSpacing = 10;

    explicit ImagePickerController(ImagePickerControllerDelegate* delegate = nullptr);
    ~ImagePickerController() override;

    // The photo library, its saved photos and the camera are all there to pick from.
    static bool isAccessible();

    const QList<ZqAsset>& selectedAssets() const { return m_selectedAssets; }
    void setSelectedAssets(const QList<ZqAsset>& assets) { m_selectedAssets = assets; }
    quint64 maximumSelection() const { return m_maximumSelection; }
    void setMaximumSelection(quint64 maximum) { m_maximumSelection = maximum; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    ZqPopOverNavigationHeader* navigationHeader() const { return m_navigationHeader; }
    ZqAssetsLibrary* assetsLibrary() const { return m_assetsLibrary.get(); }
    const ZqAssetsGroup& assetsGroup() const { return m_assetsGroup; }
    qint64 currentAlbumIndex() const { return m_currentAlbumIndex; }
    // The album's photos, newest first.
    const QList<ZqAsset>& assets() const { return m_assets; }
    UICollectionView* collectionView() const { return m_collectionView; }
    // While the album list is open.
    DropDownList* dropDownList() const { return m_dropDownList; }
    CameraPickerController* cameraPickerController() const { return m_cameraPickerController; }

    void loadView() override;
    void viewDidLoad() override;

    void fetchAssets();
    // Fetches the album's photos, reloads the grid and scrolls back to its top.
    void reloadData();
    // Opens the camera, or says why it cannot.
    void openCamera();

    // ZqCommonNavigationHeaderDelegate.
    void leftHeaderButtonClick(UIButton* button) override;
    void rightHeaderButtonClick(UIButton* button) override;

private:
    int numberOfItemsInSection(UICollectionView*, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath) override;
    void dropDownListDidFinishDropDown(DropDownList* list) override;
    void didFinishPickingImage(CameraPickerController* camera, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* camera) override;

    void showAlbumList();
    void albumsArrived(const QList<ZqAssetsGroup>& groups, const platform::Error& error);
    void libraryChanged();
    void albumsListedAgain(const QList<ZqAssetsGroup>& groups, const platform::Error& error);
    void renumberVisibleCells();
    qsizetype selectionPosition(const ZqAsset& asset) const { return m_selectedAssets.indexOf(asset); }

    QList<ZqAsset> m_selectedAssets;
    quint64 m_maximumSelection = kUnlimitedSelection;
    ImagePickerControllerDelegate* m_delegate;
    ZqPopOverNavigationHeader* m_navigationHeader = nullptr; // owned by the view
    std::unique_ptr<ZqAssetsLibrary> m_assetsLibrary;
    ZqAssetsGroup m_assetsGroup;
    qint64 m_currentAlbumIndex = 0;
    QList<ZqAsset> m_assets;
    UICollectionView* m_collectionView = nullptr; // owned by the view
    QPointer<DropDownList> m_dropDownList;        // owned by the view; deletes itself on closing
    // Presented by this picker while the camera is open; the layer deletes a dismissed one,
    // so the next camera use makes it again.
    QPointer<CameraPickerController> m_cameraPickerController;
    platform::ObserverToken m_libraryChanges;
    bool m_listingAgain = false; // a burst of changes lists once
};
