#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"
#include "ui_framework/view/UIPanddingButton.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

#include "platform/DispatchQueue.h"

#include <QImageReader>
#include <QPointer>

namespace {

constexpr qreal kInset = 2;

} // namespace

ZqAssetsCollectionViewController::ZqAssetsCollectionViewController(std::unique_ptr<ZqAssetsCollectionViewLayout> layout)
    : ZqPickerCollectionScreen(std::move(layout))
{
}

ZqAssetsCollectionViewController::~ZqAssetsCollectionViewController()
{
    // A strip made but never shown is no child, so nothing else deletes it.
    if (m_preSelect && !m_preSelect->parentViewController())
        delete m_preSelect;
}

void ZqAssetsCollectionViewController::setAssetsGroup(const ZqAssetsGroup& group)
{
    m_assetsGroup = group;
    setTitle(group.name);
    reloadData();
}

void ZqAssetsCollectionViewController::reloadData()
{
    // Only files that decode are shown; their thumbnails are built when their cells first show
    // and kept here, so a large album opens at the cost of its listing and the visible cells.
    m_assets.clear();
    for (const ZqAsset& asset : m_assetsGroup.assets())
        if (QImageReader(asset.url.toLocalFile()).canRead())
            m_assets << asset;
    if (collectionView())
        collectionView()->reloadData();
}

void ZqAssetsCollectionViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    collectionView()->setBackgroundColor(Qt::white);
    collectionView()->setAllowsMultipleSelection(selection->allowsMultipleSelection());
    showDoneButton(selection->allowsMultipleSelection() && selection->showsDoneButton());
    collectionView()->registerClass(ZqAssetsCollectionViewCell::kReuseIdentifier, [] { return new ZqAssetsCollectionViewCell; });
    collectionView()->setDataSource(this);
    collectionView()->setDelegate(this);
    if (selection->showSelectionsToolbar() && selection->allowsMultipleSelection() &&
        (selection->maximumNumberOfSelection() != 0 || selection->showQuickSelectHeader()))
        addPreSelectStrip();

    QPointer<ZqAssetsCollectionViewController> self(this);
    m_libraryObservation = platform::NotificationCenter::defaultCenter().addObserver(
        ZqAssetsLibrary::kChangedNotification, [self](const platform::Notification&) {
            // The album list lists the albums again itself; the grid makes no partial refresh.
            platform::DispatchQueue::main()->async([self] {
                if (self && self->navigationController())
                    self->navigationController()->popToRootViewControllerAnimated(true);
            });
        });
}

ZqPreSelectCollectionViewController* ZqAssetsCollectionViewController::preSelectCollectionViewController()
{
    if (!m_preSelect) {
        m_preSelect = new ZqPreSelectCollectionViewController(ZqPreSelectCollectionViewController::stripLayout());
        m_preSelect->setDelegate(this);
    }
    return m_preSelect;
}

void ZqAssetsCollectionViewController::addPreSelectStrip()
{
    // The strip sits under the grid's visible area, outside its scrolling content.
    ZqPreSelectCollectionViewController* strip = preSelectCollectionViewController();
    addChildViewController(strip);
    const QRectF area = view()->bounds();
    const qreal height = ZqPreSelectCollectionViewController::kHeight;
    collectionView()->setFrame(QRectF(area.x(), area.y(), area.width(), area.height() - height));
    strip->view()->setFrame(QRectF(area.x(), area.bottom() - height, area.width(), height));
    view()->addSubview(strip->view());
    strip->didMoveToParentViewController(this);
}

void ZqAssetsCollectionViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if ((isBeingPresented() || isMovingToParentViewController()) && m_firstViewAppear) {
        m_firstViewAppear = false;
        if (!m_libraryReverse)
            scrollToNewest();
    }
    validationDoneButton(quint64(ZqSelectedAssetsManager::instance()->count()));
}

void ZqAssetsCollectionViewController::scrollToNewest()
{
    // No cells are made before the offset is set, so only the newest photos' thumbnails are
    // built for the first frame.
    const int count = collectionView()->numberOfItemsInSection(0);
    if (count > 0)
        collectionView()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(count - 1, 0),
                                                  UICollectionViewScrollPositionFlag::None, false);
    // The grid's view lies below the navigation bar, never under it, so no bar height is added.
    const qreal end = collectionView()->contentSize().height() - collectionView()->bounds().height();
    collectionView()->setContentOffset(QPointF(0, std::max<qreal>(0, end)), false);
}

void ZqAssetsCollectionViewController::selectAsset(bool select, const ZqAsset& asset)
{
    const qsizetype item = m_assets.indexOf(asset);
    if (item < 0)
        return;
    m_assets[item].selected = select;
    setItemSelected(int(item), select);
}

void ZqAssetsCollectionViewController::validationDoneButton(quint64 count)
{
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    if (!selection->allowsMultipleSelection())
        return;
    const bool valid = selection->validateNumberOfSelections(count);
    if (const UIBarButtonItemPtr done = navigationItem()->rightBarButtonItem())
        done->setEnabled(valid);
    if (m_preSelect && m_preSelect->buttonComfirm())
        m_preSelect->buttonComfirm()->setEnabled(valid);
}

void ZqAssetsCollectionViewController::done()
{
    if (m_delegate)
        m_delegate->assetsCollectionViewControllerDidFinishSelection(this);
}

void ZqAssetsCollectionViewController::showDoneButton(bool show)
{
    if (!show) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    navigationItem()->setRightBarButtonItem(guardedBarItem<ZqAssetsCollectionViewController>(
        UIBarButtonSystemItem::Done, this, [](ZqAssetsCollectionViewController* grid) { grid->done(); }));
}

int ZqAssetsCollectionViewController::numberOfItemsInSection(UICollectionView*, int)
{
    return int(m_assets.size());
}

UICollectionViewCell* ZqAssetsCollectionViewController::cellForItemAtIndexPath(UICollectionView* collectionView,
                                                                               const NSIndexPath& indexPath)
{
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    auto* cell = static_cast<ZqAssetsCollectionViewCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(ZqAssetsCollectionViewCell::kReuseIdentifier, indexPath));
    cell->setShowsOverlayViewWhenSelected(selection->allowsMultipleSelection());
    ZqAsset& asset = m_assets[indexPath.item()];
    if (asset.adaptiveThumbnail.isNull())
        asset.adaptiveThumbnail = asset.adaptiveThumbNail();
    // The shared selection decides, so a reused cell shows this photo's state, not its last one.
    asset.selected = selection->containsAsset(asset);
    cell->setAsset(asset);
    cell->setSelected(asset.selected);
    setItemSelected(indexPath.item(), asset.selected);
    return cell;
}

QSizeF ZqAssetsCollectionViewController::sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*,
                                                               const NSIndexPath&)
{
    return QSizeF(kItemSide, kItemSide);
}

UIEdgeInsets ZqAssetsCollectionViewController::insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int)
{
    return UIEdgeInsets{kInset, kInset, kInset, kInset};
}

bool ZqAssetsCollectionViewController::shouldSelectItemAtIndexPath(UICollectionView*, const NSIndexPath&)
{
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    return selection->validateMaximumNumberOfSelections(quint64(selection->count()) + 1);
}

void ZqAssetsCollectionViewController::didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath)
{
    validationDoneButton(quint64(ZqSelectedAssetsManager::instance()->count()) + 1);
    if (indexPath.item() < m_assets.size())
        m_assets[indexPath.item()].selected = true;
    if (m_delegate)
        m_delegate->didSelectAsset(this, m_assets.value(indexPath.item()));
}

void ZqAssetsCollectionViewController::didDeselectItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath)
{
    const qsizetype count = ZqSelectedAssetsManager::instance()->count();
    validationDoneButton(count > 0 ? quint64(count) - 1 : 0);
    if (indexPath.item() < m_assets.size())
        m_assets[indexPath.item()].selected = false;
    if (m_delegate)
        m_delegate->didDeselectAsset(this, m_assets.value(indexPath.item()));
}

void ZqAssetsCollectionViewController::selectionChanged(const ZqSelectedAssetsChange& change)
{
    validationDoneButton(quint64(ZqSelectedAssetsManager::instance()->count()));
    // A refusal names no photos and changes nothing here.
    for (const ZqAsset& asset : change.assets)
        selectAsset(change.kind != ZqSelectedAssetsChange::kRemoved, asset);
}
