#include "ui_framework/photo_picker/ZqQuickSelectCollectionViewController.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include <QPointer>

namespace {

constexpr qreal kRecentWidth = 77;
constexpr qreal kRecentHeight = 72;
constexpr qreal kRecentInset = 2;

} // namespace

ZqQuickSelectCollectionViewController::ZqQuickSelectCollectionViewController(
    std::unique_ptr<ZqAssetsCollectionViewLayout> layout)
    : ZqPickerCollectionScreen(std::move(layout))
{
}

void ZqQuickSelectCollectionViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    collectionView()->setBackgroundColor(Qt::white);
    collectionView()->setScrollEnabled(false);
    collectionView()->setAllowsMultipleSelection(ZqSelectedAssetsManager::instance()->allowsMultipleSelection());
    collectionView()->registerClass(kReuseIdentifier, [] { return new ZqAssetsCollectionViewCell; });
    collectionView()->setDataSource(this);
    collectionView()->setDelegate(this);
}

void ZqQuickSelectCollectionViewController::reloadData()
{
    if (isViewLoaded() && !isBeingDismissed() && !isMovingFromParentViewController())
        collectionView()->reloadData();
}

void ZqQuickSelectCollectionViewController::selectAssetHavingAsset(const ZqAsset& asset)
{
    selectAsset(true, asset);
}

void ZqQuickSelectCollectionViewController::selectAsset(bool select, const ZqAsset& asset)
{
    for (qsizetype item = 0; item < m_recentPhotos.size(); ++item) {
        const auto* recent = std::get_if<ZqAsset>(&m_recentPhotos[item]);
        if (!recent || !(*recent == asset))
            continue;
        setItemSelected(int(item), select);
        return;
    }
}

int ZqQuickSelectCollectionViewController::numberOfItemsInSection(UICollectionView*, int)
{
    return int(m_recentPhotos.size());
}

UICollectionViewCell* ZqQuickSelectCollectionViewController::cellForItemAtIndexPath(UICollectionView* collectionView,
                                                                                    const NSIndexPath& indexPath)
{
    auto* cell = static_cast<ZqAssetsCollectionViewCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kReuseIdentifier, indexPath));
    const ZqQuickSelectItem& item = m_recentPhotos[indexPath.item()];
    if (const auto* camera = std::get_if<UIImage>(&item)) {
        cell->setShowsOverlayViewWhenSelected(false);
        cell->showOverlayView(false); // a reused photo cell may still show it
        cell->setImage(*camera);
    } else {
        cell->setShowsOverlayViewWhenSelected(ZqSelectedAssetsManager::instance()->allowsMultipleSelection());
        cell->setImage(std::get<ZqAsset>(item).adaptiveThumbnail);
    }
    return cell;
}

QSizeF ZqQuickSelectCollectionViewController::sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*,
                                                                    const NSIndexPath&)
{
    return QSizeF(kRecentWidth, kRecentHeight);
}

UIEdgeInsets ZqQuickSelectCollectionViewController::insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int)
{
    return UIEdgeInsets{kRecentInset, kRecentInset, kRecentInset, kRecentInset};
}

bool ZqQuickSelectCollectionViewController::shouldSelectItemAtIndexPath(UICollectionView*, const NSIndexPath&)
{
    // The camera cell counts too: a shot taken would be one more photo.
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    return selection->validateMaximumNumberOfSelections(quint64(selection->count()) + 1);
}

void ZqQuickSelectCollectionViewController::didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath)
{
    if (!m_delegate)
        return;
    const ZqQuickSelectItem& item = m_recentPhotos[indexPath.item()];
    if (const auto* asset = std::get_if<ZqAsset>(&item))
        m_delegate->didSelectAsset(this, *asset);
    else
        m_delegate->didClickItemAtIndex(this, indexPath.item());
}

void ZqQuickSelectCollectionViewController::didDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                                       const NSIndexPath& indexPath)
{
    if (!m_delegate)
        return;
    const ZqQuickSelectItem& item = m_recentPhotos[indexPath.item()];
    if (const auto* asset = std::get_if<ZqAsset>(&item))
        m_delegate->didDeselectAsset(this, *asset);
    else if (collectionView->allowsMultipleSelection())
        m_delegate->didClickItemAtIndex(this, indexPath.item()); // every tap on the camera opens it
}

void ZqQuickSelectCollectionViewController::selectionChanged(const ZqSelectedAssetsChange& change)
{
    for (const ZqAsset& asset : change.assets)
        selectAsset(change.kind != ZqSelectedAssetsChange::kRemoved, asset);
}
