#pragma once

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"
#include "ui_framework/photo_picker/ZqPreSelectCollectionViewController.h"
#include "ui_framework/photo_picker/ZqQuickSelectCollectionViewController.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <memory>

class HUDPanelView;
class ZqImageAccessErrorView;
class ZqImagePickerController;
class ZqSelectedAssetsManager;

// What the multiple-photo picker hands back. The picker never dismisses itself: the delegate
// does on any of these.
class ZqImagePickerControllerDelegate {
public:
    virtual ~ZqImagePickerControllerDelegate() = default;
    // The chosen photos: one tapped photo without multiple selection, else the whole selection
    // in the order of choosing when the user confirms or after a camera shot.
    virtual void didSelectAssets(ZqImagePickerController* picker, const QList<ZqAsset>& assets) = 0;
    // No usable camera, or a shot that could not be saved.
    virtual void failedSelectAssetWithError(ZqImagePickerController* picker, const platform::Error& error) = 0;
    // The Cancel item, or the camera cancelled when the picker opened on it.
    virtual void zqImagePickerControllerDidCancel(ZqImagePickerController* picker) = 0;
};

// Chooses one or several photos of the photo library, or a new shot of the camera: the album
// list (with the camera and the newest photos above it when asked), each album's grid, and the
// strip of chosen photos with its confirm button. The choice lives in the shared selection,
// which this picker makes and releases; options set here reach the grid and the strips through
// it. Lives in a navigation controller, whose bar it shows while on screen. Main thread only.
class ZqImagePickerController : public UIViewController,
                                private UITableViewDataSource,
                                private UITableViewDelegate,
                                private ZqAssetsCollectionViewControllerDelegate,
                                private ZqQuickSelectCollectionViewControllerDelegate,
                                private ZqPreSelectCollectionViewControllerDelegate,
                                private CameraPickerControllerDelegate {
public:
    static inline const QString kErrorDomain = QStringLiteral("ZqImagePickerControllerErrorDomain");
    static constexpr qreal kRowHeight = 86;
    static constexpr qreal kQuickSelectHeight = 150;

    ZqImagePickerController();
    ~ZqImagePickerController() override;

    ZqImagePickerControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZqImagePickerControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows);
    bool showsDoneButton() const { return m_showsDoneButton; }
    void setShowsDoneButton(bool shows);
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows);
    bool showQuickSelectHeader() const { return m_showQuickSelectHeader; }
    void setShowQuickSelectHeader(bool shows);
    bool showSelectionsToolbar() const { return m_showSelectionsToolbar; }
    void setShowSelectionsToolbar(bool shows);
    // Set before the view loads.
    quint64 minimumNumberOfSelection() const { return m_minimumNumberOfSelection; }
    void setMinimumNumberOfSelection(quint64 minimum) { m_minimumNumberOfSelection = minimum; }
    quint64 maximumNumberOfSelection() const { return m_maximumNumberOfSelection; }
    void setMaximumNumberOfSelection(quint64 maximum) { m_maximumNumberOfSelection = maximum; }
    const UIImage& cameraIcon() const { return m_cameraIcon; }
    void setCameraIcon(const UIImage& icon) { m_cameraIcon = icon; }
    // 0: the album list first; 1: the camera opens at once, and cancelling it cancels the picker.
    qint64 imagePickerType() const { return m_imagePickerType; }
    void setImagePickerType(qint64 type) { m_imagePickerType = type; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    // A copy of the shared selection; setting replaces its photos without an announcement.
    QList<ZqAsset> selectedAssets() const;
    void setSelectedAssets(const QList<ZqAsset>& assets);
    ZqAssetsLibrary* assetsLibrary();

    // All of the photo library, its saved photos and the camera can be picked from.
    static bool isAccessible();

    UITableView* tableView() const { return m_tableView; }
    ZqImageAccessErrorView* errorView() const { return m_errorView; }
    ZqQuickSelectCollectionViewController* quickSelectCollectionViewController() const { return m_quickSelect; }
    ZqPreSelectCollectionViewController* preSelectCollectionViewController() const { return m_preSelect; }
    CameraPickerController* imagePicker() const { return m_imagePicker; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void cancel();
    void done();
    void validationDoneButton();

private:
    // Albums.
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    void listAlbums();
    void albumsListed(const QList<ZqAssetsGroup>& groups, const platform::Error& error);
    void showAccessError();
    void pickRecentlyPhotos(const QList<ZqAssetsGroup>& groups);
    void didChangeLibrary();
    void updateDoneItem();

    // Choices from the grid and the quick-select strip.
    void collectionViewDidSelectWithAsset(const ZqAsset& asset);
    void collectionViewDidDeselectWithAsset(const ZqAsset& asset);
    void passSelectedAssetsToDelegate();
    void didSelectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset) override;
    void didDeselectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset) override;
    void assetsCollectionViewControllerDidFinishSelection(ZqAssetsCollectionViewController* grid) override;
    void didClickItemAtIndex(ZqQuickSelectCollectionViewController*, qsizetype index) override;
    void didSelectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset) override;
    void didDeselectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset) override;
    void preSelectCollectionViewControllerDidFinish(ZqPreSelectCollectionViewController*) override;

    // The camera (ZqImagePickerController_Camera.cpp).
    void openCamera();
    void didFinishPickingImage(CameraPickerController* camera, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* camera) override;
    void shotSaved(const std::optional<ZqAsset>& asset, const platform::Error& error);

    ZqImagePickerControllerDelegate* m_delegate = nullptr;
    bool m_showsCancelButton = false;
    bool m_showsDoneButton = false;
    bool m_allowsMultipleSelection = false;
    bool m_showQuickSelectHeader = false;
    bool m_showSelectionsToolbar = false;
    quint64 m_minimumNumberOfSelection = 0;
    quint64 m_maximumNumberOfSelection = 0;
    UIImage m_cameraIcon;
    qint64 m_imagePickerType = 0;
    qint64 m_tag = 0;
    std::unique_ptr<ZqAssetsLibrary> m_assetsLibrary;
    std::shared_ptr<ZqSelectedAssetsManager> m_selection; // the shared selection, released with this
    UITableView* m_tableView = nullptr;                     // owned by the view
    ZqImageAccessErrorView* m_errorView = nullptr;          // owned by the view
    ZqQuickSelectCollectionViewController* m_quickSelect = nullptr; // a child controller
    ZqPreSelectCollectionViewController* m_preSelect = nullptr;     // a child controller
    // Presented while the camera is open; the presentation layer deletes a dismissed one.
    QPointer<CameraPickerController> m_imagePicker;
    QPointer<HUDPanelView> m_hud; // owned by the navigation controller's view while shown
    bool m_isViewFirstAppear = true;
    bool m_navigationBarHiddenBackup = false;
    platform::ObserverToken m_selectionObservation;
    platform::ObserverToken m_libraryObservation;
};
