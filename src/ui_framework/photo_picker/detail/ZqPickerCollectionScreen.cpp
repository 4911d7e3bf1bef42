#include "ui_framework/photo_picker/detail/ZqPickerCollectionScreen.h"

#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

ZqPickerCollectionScreen::ZqPickerCollectionScreen(std::unique_ptr<ZqAssetsCollectionViewLayout> layout)
    : m_layout(std::move(layout))
{
    QPointer<ZqPickerCollectionScreen> self(this);
    m_selectionObservation = ZqSelectedAssetsManager::instance()->observeSelectedAssets(
        [self](const ZqSelectedAssetsChange& change) {
            if (self && self->isViewLoaded())
                self->selectionChanged(change);
        });
}

ZqPickerCollectionScreen::~ZqPickerCollectionScreen()
{
    if (m_collectionView) {
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setDataSource(nullptr);
    }
}

void ZqPickerCollectionScreen::loadView()
{
    UIViewController::loadView();
    m_collectionView = new UICollectionView(view()->bounds(), std::move(m_layout));
    m_collectionView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_collectionView);
}

void ZqPickerCollectionScreen::setItemSelected(int item, bool select)
{
    const NSIndexPath path = NSIndexPath::indexPathForItem(item, 0);
    if (select)
        m_collectionView->selectItemAtIndexPath(path, false, UICollectionViewScrollPositionFlag::None);
    else
        m_collectionView->deselectItemAtIndexPath(path, false);
}
