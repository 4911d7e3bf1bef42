#include "ui_framework/photo_picker/ZqPreSelectCollectionViewController.h"

#include "ui_framework/category/UIView_Motion.h"
#include "ui_framework/image/UIImage_RoundCorner.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"
#include "ui_framework/photo_picker/ZqPreSelectViewCell.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"
#include "ui_framework/view/UIPanddingButton.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QPointer>

#include <utility>

namespace {

constexpr qreal kThumbnailSide = 52;
constexpr qreal kStripInset = 10;
constexpr qreal kButtonMargin = 5;

} // namespace

QString preSelectConfirmTitle()
{
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    const QString confirm = platform::localizedString(QStringLiteral("ZqImagePickerController.comfirm"));
    if (selection->maximumNumberOfSelection() != 0)
        return platform::format(QStringLiteral("%@\n(%td/%td)"), confirm, qint64(selection->count()),
                                qint64(selection->maximumNumberOfSelection()));
    if (selection->showQuickSelectHeader())
        return confirm;
    return QString();
}

std::unique_ptr<ZqAssetsCollectionViewLayout> ZqPreSelectCollectionViewController::stripLayout()
{
    auto layout = ZqAssetsCollectionViewLayout::layout();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(49, 49));
    layout->setMinimumLineSpacing(10);
    return layout;
}

ZqPreSelectCollectionViewController::ZqPreSelectCollectionViewController(std::unique_ptr<ZqAssetsCollectionViewLayout> layout)
    : ZqPickerCollectionScreen(std::move(layout))
{
}

void ZqPreSelectCollectionViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin |
                                UIViewAutoresizingFlag::FlexibleBottomMargin);
    const QColor background = ZqImagePickerControllerDefines::shareDefines().defaultBackgroundColor();
    view()->setBackgroundColor(background);
    collectionView()->setBackgroundColor(background);
    collectionView()->setShowsHorizontalScrollIndicator(false);
    collectionView()->registerClass(ZqPreSelectViewCell::kReuseIdentifier, [] { return new ZqPreSelectViewCell; });
    collectionView()->setDataSource(this);
    collectionView()->setDelegate(this);
}

void ZqPreSelectCollectionViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The strip appears only as the child of the picker or the grid: its first appearance is
    // its arrival there.
    if (std::exchange(m_firstViewAppear, false))
        view()->addSubview(comfirmButton());
}

UIPanddingButton* ZqPreSelectCollectionViewController::comfirmButton()
{
    if (m_comfirmButton)
        return m_comfirmButton;
    const QRectF strip = view()->frame();
    const qreal side = strip.height() - 2 * kButtonMargin;
    m_comfirmButton = new UIPanddingButton(QRectF(strip.width() - side, (strip.height() - side) / 2, side, side));
    QPointer<ZqPreSelectCollectionViewController> self(this);
    m_comfirmButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onComfirmButtonClick();
    });
    m_comfirmButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleTopMargin |
                                         UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_comfirmButton->setBackgroundImageInsets(UIEdgeInsets{kStripInset, kStripInset, kStripInset, kStripInset});
    const QColor confirm = ZqImagePickerControllerDefines::shareDefines().defaultComfirmBackgroundColor();
    m_comfirmButton->setBackgroundImage(roundedCornerImage(imageWithColor(confirm, QSizeF(side, side)), 3, 0),
                                        UIControlStateFlag::Normal);
    m_comfirmButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_comfirmButton->titleLabel()->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_comfirmButton->titleLabel()->setNumberOfLines(0);
    m_comfirmButton->setTitle(preSelectConfirmTitle(), UIControlStateFlag::Normal);
    const std::shared_ptr<ZqSelectedAssetsManager> selection = ZqSelectedAssetsManager::instance();
    m_comfirmButton->setEnabled(selection->validateNumberOfSelections(quint64(selection->count())));
    // The thumbnails never run under the button.
    QRectF list = collectionView()->frame();
    list.setWidth(list.width() - side);
    collectionView()->setFrame(list);
    return m_comfirmButton;
}

void ZqPreSelectCollectionViewController::onComfirmButtonClick()
{
    if (m_delegate)
        m_delegate->preSelectCollectionViewControllerDidFinish(this);
}

int ZqPreSelectCollectionViewController::numberOfItemsInSection(UICollectionView*, int)
{
    return int(ZqSelectedAssetsManager::instance()->count());
}

UICollectionViewCell* ZqPreSelectCollectionViewController::cellForItemAtIndexPath(UICollectionView* collectionView,
                                                                                  const NSIndexPath& indexPath)
{
    auto* cell = static_cast<ZqPreSelectViewCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(ZqPreSelectViewCell::kReuseIdentifier, indexPath));
    cell->setAsset(ZqSelectedAssetsManager::instance()->selectedAssets().value(indexPath.item()));
    return cell;
}

QSizeF ZqPreSelectCollectionViewController::sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*,
                                                                  const NSIndexPath&)
{
    return QSizeF(kThumbnailSide, kThumbnailSide);
}

UIEdgeInsets ZqPreSelectCollectionViewController::insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int)
{
    return UIEdgeInsets{kStripInset, kStripInset, kStripInset, kStripInset};
}

void ZqPreSelectCollectionViewController::didSelectItemAtIndexPath(UICollectionView* collectionView,
                                                                   const NSIndexPath& indexPath)
{
    // The removal's announcement reloads this strip and deselects the photo elsewhere.
    const auto* cell = static_cast<ZqPreSelectViewCell*>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell && cell->asset())
        ZqSelectedAssetsManager::instance()->removeAsset(*cell->asset());
}

void ZqPreSelectCollectionViewController::selectionChanged(const ZqSelectedAssetsChange& change)
{
    if (change.kind == ZqSelectedAssetsChange::kRefused) {
        if (m_comfirmButton)
            shake(m_comfirmButton, 10, 2, 0.03);
        return;
    }
    collectionView()->reloadData();
    if (m_comfirmButton)
        m_comfirmButton->setTitle(preSelectConfirmTitle(), UIControlStateFlag::Normal);
    const int count = collectionView()->numberOfItemsInSection(0);
    if (count > 0)
        collectionView()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(count - 1, 0),
                                                  UICollectionViewScrollPositionFlag::None, false);
}
