#include "ui_framework/picker/ImagePickerController.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/picker/ImagePickerCameraCell.h"
#include "ui_framework/picker/ImagePickerCell.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/BundleExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QImageReader>

#include <algorithm>

namespace {

// The platform's photo-library refusals: by the user, and for every application.
constexpr qint64 kAccessGloballyDenied = -3312;

void showConfirmAlert(const QString& title, const QString& message)
{
    auto* alert = new UIAlertView(title, message, nullptr, platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    alert->show();
}

} // namespace

ImagePickerController::ImagePickerController(ImagePickerControllerDelegate* delegate) : m_delegate(delegate) {}

ImagePickerController::~ImagePickerController()
{
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
    if (m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
    if (m_cameraPickerController)
        m_cameraPickerController->setDelegate(nullptr);
}

bool ImagePickerController::isAccessible()
{
    return !ZqAssetsLibrary::accessDenied() && CameraService::current()->hasCamera();
}

void ImagePickerController::loadView()
{
    UIViewController::loadView();
    UIView* root = view();
    root->setBackgroundColor(Qt::black);
    root->setFrame(UIScreen::mainScreen()->applicationFrame());
    const double width = root->bounds().width();

    m_navigationHeader = new ZqPopOverNavigationHeader(QRectF(0, 0, width, gNavigationHeaderHeight), this);
    m_navigationHeader->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleBottomMargin);
    root->addSubview(m_navigationHeader);
    m_navigationHeader->setupLeftButtonWithDefaultImage();
    m_navigationHeader->setupTitle(QStringLiteral("选择图片夹"));
    const UIImage check = ui_framework::detail::skinImageNamed(QStringLiteral("check_yes_orange.png"));
    m_navigationHeader->setupRightButtonNormalStateImage(check, check);
    m_navigationHeader->setPopOverAction([this](UILabel*) { showAlbumList(); });
    m_navigationHeader->popOverButton(); // the arrow shows from the start

    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    const double side = (width - 2 * kItemSpacing) / 3;
    layout->setItemSize(QSizeF(side, side));
    layout->setMinimumLineSpacing(kItemSpacing);
    layout->setMinimumInteritemSpacing(kItemSpacing);
    const double below = gNavigationHeaderHeight - 20;
    const QRectF frame = root->frame();
    m_collectionView = new UICollectionView(QRectF(frame.x(), frame.y() + below, frame.width(), frame.height() - below),
                                            std::move(layout));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->registerClass(ImagePickerCell::kReuseIdentifier,
                                    [side] { return new ImagePickerCell(QRectF(0, 0, side, side)); });
    m_collectionView->registerClass(ImagePickerCameraCell::kReuseIdentifier,
                                    [side] { return new ImagePickerCameraCell(QRectF(0, 0, side, side)); });
    root->addSubview(m_collectionView);
}

void ImagePickerController::viewDidLoad()
{
    if (ZqAssetsLibrary::accessDenied()) {
        const QString name = displayNameString();
        showConfirmAlert(platform::format("%@ 没有权限访问您的照片", name),
                         platform::format("请进入 设置 > 隐私 > 照片 以允许“%@”访问您的照片", name));
        return;
    }
    m_assetsLibrary = std::make_unique<ZqAssetsLibrary>(1);
    m_assetsGroup.filterType = m_assetsLibrary->filterType();
    m_libraryChanges = platform::NotificationCenter::defaultCenter().addObserver(
        ZqAssetsLibrary::kChangedNotification, [this](const platform::Notification&) { libraryChanged(); });
    m_assetsLibrary->assetsGroupsWithCompletion(
        [self = QPointer<ImagePickerController>(this)](const QList<ZqAssetsGroup>& groups, const platform::Error& error) {
            if (self)
                self->albumsArrived(groups, error);
        });
}

void ImagePickerController::albumsArrived(const QList<ZqAssetsGroup>& groups, const platform::Error& error)
{
    if (error.domain == ZqAssetsLibrary::kErrorDomain &&
        (error.code == ZqAssetsLibrary::kErrorAccessUserDenied || error.code == kAccessGloballyDenied))
        return;
    // Another error leaves the library's previous list in place.
    const QList<ZqAssetsGroup>& albums = error.code == 0 ? groups : m_assetsLibrary->assetsGroups();
    if (m_currentAlbumIndex >= albums.size())
        return;
    m_assetsGroup = albums[m_currentAlbumIndex];
    fetchAssets();
    dispatch_async_counted(platform::DispatchQueue::main(), [self = QPointer<ImagePickerController>(this), first = albums.first().name] {
        if (!self)
            return;
        self->m_collectionView->reloadData();
        self->m_navigationHeader->setupTitle(first);
    });
}

void ImagePickerController::libraryChanged()
{
    if (m_listingAgain)
        return;
    m_listingAgain = true;
    m_assetsLibrary->assetsGroupsWithCompletion(
        [self = QPointer<ImagePickerController>(this)](const QList<ZqAssetsGroup>& groups, const platform::Error& error) {
            if (self)
                self->albumsListedAgain(groups, error);
        });
}

void ImagePickerController::albumsListedAgain(const QList<ZqAssetsGroup>& groups, const platform::Error& error)
{
    m_listingAgain = false;
    if (error.code != 0 || groups.isEmpty() || !m_collectionView)
        return;
    // The album shown stays shown wherever it now sits in the list; when it is gone, the first.
    const auto shown = std::find_if(groups.begin(), groups.end(),
                                    [this](const ZqAssetsGroup& group) { return group.folder == m_assetsGroup.folder; });
    m_currentAlbumIndex = shown == groups.end() ? 0 : shown - groups.begin();
    m_assetsGroup = groups[m_currentAlbumIndex];
    fetchAssets();
    m_collectionView->reloadData();
    m_navigationHeader->setupTitle(m_assetsGroup.name);
}

void ImagePickerController::fetchAssets()
{
    // Only files that decode are shown; their thumbnails are built when their cells show.
    m_assets.clear();
    for (const ZqAsset& asset : m_assetsGroup.assets())
        if (QImageReader(asset.url.toLocalFile()).canRead())
            m_assets << asset;
    std::reverse(m_assets.begin(), m_assets.end());
}

void ImagePickerController::reloadData()
{
    fetchAssets();
    m_collectionView->reloadData();
    platform::DispatchQueue::main()->async([self = QPointer<ImagePickerController>(this)] {
        if (self)
            self->m_collectionView->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0),
                                                            UICollectionViewScrollPositionFlag::Top, true);
    });
}

int ImagePickerController::numberOfItemsInSection(UICollectionView*, int)
{
    return int(m_assets.size()) + 1;
}

UICollectionViewCell* ImagePickerController::cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath)
{
    if (indexPath.item() == 0) {
        auto* cell = static_cast<ImagePickerCameraCell*>(
            collectionView->dequeueReusableCellWithReuseIdentifier(ImagePickerCameraCell::kReuseIdentifier, indexPath));
        cell->setOpenCameraAction([self = QPointer<ImagePickerController>(this)] {
            if (self)
                self->openCamera();
        });
        return cell;
    }
    auto* cell = static_cast<ImagePickerCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(ImagePickerCell::kReuseIdentifier, indexPath));
    ZqAsset& asset = m_assets[indexPath.item() - 1];
    if (asset.adaptiveThumbnail.isNull())
        asset.adaptiveThumbnail = asset.adaptiveThumbNail();
    cell->setAsset(asset);
    const qsizetype position = selectionPosition(asset);
    if (position >= 0)
        cell->setIndex(quint64(position) + 1);
    cell->setChoosed(position >= 0);
    return cell;
}

void ImagePickerController::didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath)
{
    // The picker keeps its own selection; the grid's would only tint the cell.
    collectionView->deselectItemAtIndexPath(indexPath, false);
    if (indexPath.item() == 0)
        return;
    auto* cell = static_cast<ImagePickerCell*>(collectionView->cellForItemAtIndexPath(indexPath));
    const ZqAsset& asset = m_assets[indexPath.item() - 1];
    if (const qsizetype position = selectionPosition(asset); position >= 0) {
        m_selectedAssets.removeAt(position);
        renumberVisibleCells();
        if (cell)
            cell->setChoosed(false);
        return;
    }
    if (quint64(m_selectedAssets.size()) >= m_maximumSelection) {
        ProgressHUDExt::instance().show(true, platform::format("最多只能选定%@张喔！", m_maximumSelection));
        return;
    }
    m_selectedAssets << asset;
    if (cell) {
        cell->setIndex(quint64(m_selectedAssets.size()));
        cell->setChoosed(true);
    }
}

void ImagePickerController::renumberVisibleCells()
{
    for (UICollectionViewCell* visible : m_collectionView->visibleCells()) {
        auto* cell = dynamic_cast<ImagePickerCell*>(visible);
        if (!cell || !cell->asset())
            continue;
        if (const qsizetype position = selectionPosition(*cell->asset()); position >= 0)
            cell->setIndex(quint64(position) + 1);
    }
}

void ImagePickerController::leftHeaderButtonClick(UIButton*)
{
    if (m_delegate)
        m_delegate->imagePickerControllerDidCancelPick(this);
}

void ImagePickerController::rightHeaderButtonClick(UIButton*)
{
    if (m_selectedAssets.isEmpty()) {
        ProgressHUDExt::instance().show(true, QStringLiteral("还没选定任何图片喔！"));
        return;
    }
    if (m_delegate)
        m_delegate->didSelectAssets(this, m_selectedAssets);
}

void ImagePickerController::showAlbumList()
{
    QStringList names;
    if (m_assetsLibrary)
        for (const ZqAssetsGroup& album : m_assetsLibrary->assetsGroups())
            names << album.name;
    auto* list = new DropDownList(DropDownList::Centre, names);
    list->setDelegate(this);
    view()->addSubview(list);
    m_dropDownList = list;
}

void ImagePickerController::didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath)
{
    if (indexPath.row() == m_currentAlbumIndex || !m_assetsLibrary || indexPath.row() >= m_assetsLibrary->assetsGroups().size())
        return;
    m_currentAlbumIndex = indexPath.row();
    m_assetsGroup = m_assetsLibrary->assetsGroups()[m_currentAlbumIndex];
    m_navigationHeader->centerTitleLabel()->setText(list->arrTitle().value(indexPath.row()));
    reloadData();
}

void ImagePickerController::dropDownListDidFinishDropDown(DropDownList*)
{
    m_navigationHeader->popOverFinished();
}

void ImagePickerController::openCamera()
{
    // A machine without a camera gets the same alert as a refused camera: there is nothing to
    // open.
    if (!ZqAssetsCamera::canOpenCamera()) {
        showConfirmAlert(platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_title")),
                         platform::localizedString(QStringLiteral("TakePic_cameraCannotUse_alert_msg")));
        return;
    }
    if (const auto analytics = platform::Services::analytics())
        analytics->event(QStringLiteral("聊天窗口-拍照"));
    if (!m_cameraPickerController)
        m_cameraPickerController = new CameraPickerController;
    m_cameraPickerController->setDelegate(this);
    presentViewController(m_cameraPickerController, true);
}

void ImagePickerController::didFinishPickingImage(CameraPickerController* camera, const UIImage& originalImage)
{
    if (m_delegate)
        m_delegate->didFinishTakingPhoto(this, originalImage);
    camera->setDelegate(nullptr);
    dismissViewControllerAnimated(false, [self = QPointer<ImagePickerController>(this)] {
        if (self)
            zq_popViewControllerAnimated(self, false);
    });
}

void ImagePickerController::cameraPickerControllerDidCancel(CameraPickerController* camera)
{
    dismissViewControllerAnimatedEx(camera, true);
}
