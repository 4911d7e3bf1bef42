#include "ui_framework/photo_picker/ZqImagePickerController.h"

#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/photo_picker/ZqImageAccessErrorView.h"
#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"
#include "ui_framework/photo_picker/ZqImagePickerGroupCell.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"
#include "ui_framework/view/UIPanddingButton.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

#include "platform/Bundle.h"

#include <algorithm>

namespace {

QString text(const char* key)
{
    return platform::localizedString(QString::fromUtf8(key));
}

} // namespace

ZqImagePickerController::ZqImagePickerController() : m_selection(ZqSelectedAssetsManager::instance())
{
    setShowsCancelButton(true);
    setShowsDoneButton(true);
    QPointer<ZqImagePickerController> self(this);
    m_selectionObservation = m_selection->observeSelectedAssets([self](const ZqSelectedAssetsChange&) {
        if (self && self->isViewLoaded())
            self->validationDoneButton();
    });
}

ZqImagePickerController::~ZqImagePickerController()
{
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    if (m_imagePicker)
        m_imagePicker->setDelegate(nullptr);
    m_selectionObservation = {};
    m_selection.reset();
    // The next picker starts with an empty selection and every option off.
    ZqSelectedAssetsManager::destroyInstance();
}

void ZqImagePickerController::setShowsCancelButton(bool shows)
{
    if (shows == m_showsCancelButton)
        return;
    m_showsCancelButton = shows;
    if (!shows) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        return;
    }
    navigationItem()->setLeftBarButtonItem(guardedBarItem<ZqImagePickerController>(
        UIBarButtonSystemItem::Cancel, this, [](ZqImagePickerController* picker) { picker->cancel(); }));
}

void ZqImagePickerController::setShowsDoneButton(bool shows)
{
    if (shows == m_showsDoneButton)
        return;
    m_showsDoneButton = shows;
    m_selection->setShowsDoneButton(shows);
    updateDoneItem();
}

void ZqImagePickerController::setAllowsMultipleSelection(bool allows)
{
    if (allows == m_allowsMultipleSelection)
        return;
    m_allowsMultipleSelection = allows;
    m_selection->setAllowsMultipleSelection(allows);
    updateDoneItem();
}

void ZqImagePickerController::updateDoneItem()
{
    if (!(m_showsDoneButton && m_allowsMultipleSelection)) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    navigationItem()->setRightBarButtonItem(guardedBarItem<ZqImagePickerController>(
        UIBarButtonSystemItem::Done, this, [](ZqImagePickerController* picker) { picker->done(); }));
}

void ZqImagePickerController::setShowQuickSelectHeader(bool shows)
{
    if (shows == m_showQuickSelectHeader)
        return;
    m_showQuickSelectHeader = shows;
    m_selection->setShowQuickSelectHeader(shows);
}

void ZqImagePickerController::setShowSelectionsToolbar(bool shows)
{
    if (shows == m_showSelectionsToolbar)
        return;
    m_showSelectionsToolbar = shows;
    m_selection->setShowSelectionsToolbar(shows);
}

QList<ZqAsset> ZqImagePickerController::selectedAssets() const
{
    return m_selection->selectedAssets();
}

void ZqImagePickerController::setSelectedAssets(const QList<ZqAsset>& assets)
{
    m_selection->setSelectedAssets(assets);
}

ZqAssetsLibrary* ZqImagePickerController::assetsLibrary()
{
    if (!m_assetsLibrary)
        m_assetsLibrary = std::make_unique<ZqAssetsLibrary>(1);
    return m_assetsLibrary.get();
}

bool ZqImagePickerController::isAccessible()
{
    // The same sources as the older picker's.
    return ImagePickerController::isAccessible();
}

void ZqImagePickerController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setTitle(text("ZqImagePickerController.title"));
    m_selection->setMinimumNumberOfSelection(m_minimumNumberOfSelection);
    m_selection->setMaximumNumberOfSelection(m_maximumNumberOfSelection);

    const QRectF area = view()->bounds();
    m_tableView = new UITableView(area, UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(ZqImagePickerControllerDefines::shareDefines().defaultBackgroundColor());
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    if (m_selection->showSelectionsToolbar() && m_selection->allowsMultipleSelection() &&
        (m_selection->maximumNumberOfSelection() != 0 || m_selection->showQuickSelectHeader())) {
        const qreal height = ZqPreSelectCollectionViewController::kHeight;
        m_tableView->setFrame(QRectF(area.x(), area.y(), area.width(), area.height() - height));
        m_preSelect = new ZqPreSelectCollectionViewController(ZqPreSelectCollectionViewController::stripLayout());
        m_preSelect->setDelegate(this);
        addChildViewController(m_preSelect);
        m_preSelect->view()->setFrame(QRectF(0, area.height() - height, area.width(), height));
        view()->addSubview(m_preSelect->view());
        m_preSelect->didMoveToParentViewController(this);
    }
    if (m_selection->showQuickSelectHeader()) {
        auto layout = ZqAssetsCollectionViewLayout::layout();
        layout->setItemSize(QSizeF(49, 49));
        m_quickSelect = new ZqQuickSelectCollectionViewController(std::move(layout));
        m_quickSelect->setDelegate(this);
        addChildViewController(m_quickSelect);
        auto* header = new UIView(QRectF(0, 0, area.width(), kQuickSelectHeight));
        m_quickSelect->view()->setFrame(header->bounds());
        m_quickSelect->view()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        header->addSubview(m_quickSelect->view());
        m_tableView->setTableHeaderView(header);
        m_quickSelect->didMoveToParentViewController(this);
    }

    QPointer<ZqImagePickerController> self(this);
    m_libraryObservation = platform::NotificationCenter::defaultCenter().addObserver(
        ZqAssetsLibrary::kChangedNotification, [self](const platform::Notification&) {
            if (self)
                self->didChangeLibrary();
        });
}

void ZqImagePickerController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Presented, pushed, or the root of a navigation controller being presented; not when the
    // grid above it is popped.
    UINavigationController* presentedIn = navigationController();
    if (isBeingPresented() || isMovingToParentViewController() || (presentedIn && presentedIn->isBeingPresented())) {
        if (UINavigationController* navigation = navigationController()) {
            m_navigationBarHiddenBackup = navigation->isNavigationBarHidden();
            navigation->setNavigationBarHidden(false, false);
        }
        listAlbums();
    }
    validationDoneButton();
}

void ZqImagePickerController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (m_imagePickerType == 1 && std::exchange(m_isViewFirstAppear, false))
        didClickItemAtIndex(m_quickSelect, 0);
}

void ZqImagePickerController::viewWillDisappear(bool animated)
{
    UINavigationController* navigation = navigationController();
    const bool leaving = isBeingDismissed() || isMovingFromParentViewController() || (navigation && navigation->isBeingDismissed());
    if (leaving && navigation)
        navigation->setNavigationBarHidden(m_navigationBarHiddenBackup, false);
    UIViewController::viewWillDisappear(animated);
}

void ZqImagePickerController::listAlbums()
{
    QPointer<ZqImagePickerController> self(this);
    assetsLibrary()->assetsGroupsWithCompletion([self](const QList<ZqAssetsGroup>& groups, const platform::Error& error) {
        if (self)
            self->albumsListed(groups, error);
    });
}

void ZqImagePickerController::albumsListed(const QList<ZqAssetsGroup>& groups, const platform::Error& error)
{
    constexpr qint64 kAccessDeniedGlobally = -3312;
    if (error.domain == ZqAssetsLibrary::kErrorDomain &&
        (error.code == ZqAssetsLibrary::kErrorAccessUserDenied || error.code == kAccessDeniedGlobally)) {
        showAccessError();
        return;
    }
    // Another error lists what the library holds, as an empty answer would.
    m_tableView->reloadData();
    setTitle(text("ZqImagePickerController.Albums"));
    pickRecentlyPhotos(groups);
}

void ZqImagePickerController::showAccessError()
{
    if (!m_errorView) {
        m_errorView = new ZqImageAccessErrorView(view()->bounds());
        m_errorView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        view()->addSubview(m_errorView);
    }
    m_errorView->setHidden(false);
    view()->bringSubviewToFront(m_errorView);
    navigationItem()->setRightBarButtonItem(nullptr);
    setTitle(text("ZqImagePickerController.Albums"));
}

void ZqImagePickerController::pickRecentlyPhotos(const QList<ZqAssetsGroup>& groups)
{
    if (!m_quickSelect)
        return;
    QList<ZqQuickSelectItem> items{m_cameraIcon.isNull() ? ZqImagePickerControllerDefines::shareDefines().imageIconForCamera()
                                                         : m_cameraIcon};
    const auto roll = std::find_if(groups.begin(), groups.end(),
                                   [](const ZqAssetsGroup& group) { return group.type == ZqAssetsGroup::kSavedPhotos; });
    if (roll != groups.end()) {
        const QList<ZqAsset> assets = roll->assets();
        const qsizetype recent = qsizetype(ZqImagePickerControllerDefines::shareDefines().maximumRecentPhots());
        // Oldest to newest, each put right after the camera: the newest ends first.
        for (ZqAsset asset : assets.mid(std::max<qsizetype>(0, assets.size() - recent))) {
            asset.adaptiveThumbnail = asset.adaptiveThumbNail();
            if (!asset.adaptiveThumbnail.isNull())
                items.insert(1, asset);
        }
    }
    m_quickSelect->setRecentPhotos(items);
    m_quickSelect->reloadData();
    for (const ZqAsset& chosen : m_selection->selectedAssets())
        m_quickSelect->selectAssetHavingAsset(chosen);
}

void ZqImagePickerController::didChangeLibrary()
{
    QPointer<ZqImagePickerController> self(this);
    assetsLibrary()->assetsGroupsWithCompletion([self](const QList<ZqAssetsGroup>& groups, const platform::Error& error) {
        if (!self || error.code != 0)
            return;
        self->m_tableView->reloadData();
        self->setTitle(text("ZqImagePickerController.Albums"));
        self->pickRecentlyPhotos(groups);
    });
    if (m_imagePickerType != 1)
        m_selection->assetsLibraryChanged();
}

int ZqImagePickerController::numberOfRowsInSection(UITableView*, int)
{
    return int(assetsLibrary()->assetsGroups().size());
}

UITableViewCell* ZqImagePickerController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    auto* cell = static_cast<ZqImagePickerGroupCell*>(table->dequeueReusableCellWithIdentifier(ZqImagePickerGroupCell::kReuseIdentifier));
    if (!cell)
        cell = new ZqImagePickerGroupCell(UITableViewCellStyle::Value1, ZqImagePickerGroupCell::kReuseIdentifier);
    cell->setAssetsGroup(assetsLibrary()->assetsGroups().value(indexPath.row()));
    return cell;
}

void ZqImagePickerController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    auto* grid = new ZqAssetsCollectionViewController(ZqAssetsCollectionViewLayout::layoutWithAutoSelectRows(true, true, true));
    grid->setDelegate(this);
    ZqAssetsGroup album = assetsLibrary()->assetsGroups().value(indexPath.row());
    album.filterType = assetsLibrary()->filterType();
    grid->setAssetsGroup(album);
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(grid, true);
    else
        delete grid;
}

void ZqImagePickerController::collectionViewDidSelectWithAsset(const ZqAsset& asset)
{
    if (!m_allowsMultipleSelection) {
        if (m_delegate)
            m_delegate->didSelectAssets(this, {asset});
        return;
    }
    ZqAsset chosen = asset;
    if (chosen.adaptiveThumbnail.isNull())
        chosen.adaptiveThumbnail = chosen.adaptiveThumbNail();
    m_selection->addAsset(chosen);
    validationDoneButton();
}

void ZqImagePickerController::collectionViewDidDeselectWithAsset(const ZqAsset& asset)
{
    if (!m_allowsMultipleSelection)
        return;
    m_selection->removeAsset(asset);
    validationDoneButton();
}

void ZqImagePickerController::passSelectedAssetsToDelegate()
{
    if (m_delegate)
        m_delegate->didSelectAssets(this, m_selection->selectedAssets());
}

void ZqImagePickerController::cancel()
{
    if (m_delegate)
        m_delegate->zqImagePickerControllerDidCancel(this);
}

void ZqImagePickerController::done()
{
    passSelectedAssetsToDelegate();
}

void ZqImagePickerController::validationDoneButton()
{
    const bool valid = m_selection->validateNumberOfSelections(quint64(m_selection->count()));
    if (const UIBarButtonItemPtr doneItem = navigationItem()->rightBarButtonItem())
        doneItem->setEnabled(valid);
    if (m_preSelect && m_preSelect->buttonComfirm())
        m_preSelect->buttonComfirm()->setEnabled(valid);
}

void ZqImagePickerController::didSelectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset)
{
    collectionViewDidSelectWithAsset(asset);
}

void ZqImagePickerController::didDeselectAsset(ZqAssetsCollectionViewController*, const ZqAsset& asset)
{
    collectionViewDidDeselectWithAsset(asset);
}

void ZqImagePickerController::assetsCollectionViewControllerDidFinishSelection(ZqAssetsCollectionViewController*)
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(false);
    passSelectedAssetsToDelegate();
}

void ZqImagePickerController::didSelectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset)
{
    collectionViewDidSelectWithAsset(asset);
}

void ZqImagePickerController::didDeselectAsset(ZqQuickSelectCollectionViewController*, const ZqAsset& asset)
{
    collectionViewDidDeselectWithAsset(asset);
}

void ZqImagePickerController::didClickItemAtIndex(ZqQuickSelectCollectionViewController*, qsizetype index)
{
    if (index == 0)
        openCamera();
}

void ZqImagePickerController::preSelectCollectionViewControllerDidFinish(ZqPreSelectCollectionViewController*)
{
    passSelectedAssetsToDelegate();
}
