#include "richtext/input/InputPhotoPickerMainPanel.h"

#include "richtext/input/detail/InputResources.h"

#include "ui_framework/image/UIImage_MethodExt.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

using richtext_input::detail::hexColor;
using richtext_input::detail::inputImage;

namespace {

const QString kPicCell = QStringLiteral("picCell");
const QSizeF kItemSize(90, 130);
constexpr qreal kItemSpacing = 5;
constexpr qreal kPictureStripHeight = 150;

} // namespace

// --- A tile ---

PanelPictureCell::PanelPictureCell(const QRectF& frame)
    : UICollectionViewCell(frame), m_backImageView(new UIImageView), m_deleteButton(new UIButton(UIButtonType::Custom))
{
    m_backImageView->setClipsToBounds(true);
    contentView()->addSubview(m_backImageView);
    // Read uncached from the bundle; the skin folder when the bundle's root lacks it.
    UIImage badge = imageFileNamed(QStringLiteral("post_image_delete.png"));
    if (badge.isNull())
        badge = inputImage(QStringLiteral("post_image_delete.png"));
    m_deleteButton->setImage(badge, UIControlStateFlag::Normal);
    m_deleteButton->setBackgroundColor(Qt::transparent);
    UIButton* button = m_deleteButton;
    m_deleteButton->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { deleteSelectPic(button); });
    contentView()->addSubview(m_deleteButton);
    layoutSubviews();
}

void PanelPictureCell::layoutSubviews()
{
    UICollectionViewCell::layoutSubviews();
    const QSizeF size = bounds().size();
    m_backImageView->setFrame(QRectF(0, 12, size.width() - 12, size.height() - 12));
    m_deleteButton->setFrame(QRectF(size.width() - 24, 0, 24, 24));
}

void PanelPictureCell::deleteSelectPic(UIButton*)
{
    if (m_picCellDelegate)
        m_picCellDelegate->deleteSelectPicInCell(this);
}

// --- The strip ---

PanelPicturesView::PanelPicturesView(const QRectF& frame) : UIView(frame)
{
    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setItemSize(kItemSize);
    layout->setMinimumLineSpacing(kItemSpacing);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset(UIEdgeInsets{20, 15, 0, 15});
    m_pictureCollectionView = new UICollectionView(QRectF(0, 0, bounds().width(), kPictureStripHeight), std::move(layout));
    m_pictureCollectionView->setBackgroundColor(Qt::transparent);
    m_pictureCollectionView->setShowsHorizontalScrollIndicator(false);
    m_pictureCollectionView->registerClass(kPicCell, [] { return new PanelPictureCell; });
    m_pictureCollectionView->setDataSource(this);
    m_pictureCollectionView->setDelegate(this);
    addSubview(m_pictureCollectionView);

    m_tipLabel = new UILabel(QRectF(0, kPictureStripHeight + 16, bounds().width(), 14));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setFont(UIFont::systemFontOfSize(15));
    // A grey of the same hue as the pale C8CBCB, dark enough to read on the panel's light grey.
    m_tipLabel->setTextColor(hexColor(QStringLiteral("#999C9C")));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_tipLabel);
}

PanelPicturesView::~PanelPicturesView()
{
    m_pictureCollectionView->setDelegate(nullptr);
    m_pictureCollectionView->setDataSource(nullptr);
}

void PanelPicturesView::setPicturesArray(const QList<UIImage>& pictures)
{
    m_picturesArray = pictures;
    m_picCount = static_cast<int>(pictures.size());
    if (m_picCount <= kMostPictures - 1)
        m_picturesArray.append(inputImage(QStringLiteral("post_image_add.png")));
    m_pictureCollectionView->reloadData();
    updateViewByPicturesCount();
}

void PanelPicturesView::updateViewByPicturesCount()
{
    m_tipLabel->setText(QStringLiteral("已选%1张,还可以添加%2张").arg(m_picCount).arg(kMostPictures - m_picCount));
    const auto items = static_cast<qreal>(m_picturesArray.size());
    const qreal total = kItemSize.width() * items + kItemSpacing * items - kItemSpacing + 30;
    UICollectionViewFlowLayout* layout = m_pictureCollectionView->collectionViewLayout();
    const qreal width = m_pictureCollectionView->bounds().width();
    if (total < width)
        layout->setSectionInset(UIEdgeInsets{20, (width - total) / 2 + 15, 0, 0});
    else
        layout->setSectionInset(UIEdgeInsets{20, 15, 0, 15});
}

bool PanelPicturesView::isAddTile(int item) const
{
    return m_picCount <= kMostPictures - 1 && item == m_picturesArray.size() - 1;
}

int PanelPicturesView::numberOfItemsInSection(UICollectionView*, int)
{
    return static_cast<int>(m_picturesArray.size());
}

UICollectionViewCell* PanelPicturesView::cellForItemAtIndexPath(UICollectionView* view, const NSIndexPath& indexPath)
{
    auto* cell = static_cast<PanelPictureCell*>(view->dequeueReusableCellWithReuseIdentifier(kPicCell, indexPath));
    const int item = indexPath.item();
    cell->backImageView()->setImage(m_picturesArray.value(item));
    if (isAddTile(item)) {
        cell->deleteButton()->setHidden(true);
        cell->backImageView()->setContentMode(UIViewContentMode::ScaleToFill);
    } else {
        cell->deleteButton()->setHidden(false);
        cell->backImageView()->setContentMode(UIViewContentMode::ScaleAspectFill);
    }
    cell->setPicCellDelegate(this);
    cell->deleteButton()->setBackgroundColor(Qt::transparent);
    return cell;
}

void PanelPicturesView::didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath)
{
    if (!m_picDelegate)
        return;
    if (isAddTile(indexPath.item()))
        m_picDelegate->pickPhotoButtonClicked();
    else
        m_picDelegate->showPhotoAtIndex(indexPath.item());
}

void PanelPicturesView::deleteSelectPicInCell(PanelPictureCell* cell)
{
    const int index = m_pictureCollectionView->indexPathForCell(cell).item();
    if (index < 0 || index >= m_picCount)
        return;
    m_picturesArray.removeAt(index);
    if (m_picCount == kMostPictures)
        m_picturesArray.append(inputImage(QStringLiteral("post_image_add.png")));
    --m_picCount;
    if (m_picDelegate)
        m_picDelegate->deletePhotoAtIndex(index);
    m_pictureCollectionView->reloadData();
    updateViewByPicturesCount();
}

// --- The board ---

InputPhotoPickerMainPanel::InputPhotoPickerMainPanel(const QRectF& frame) : InputMainPanel(frame)
{
    m_panelPicturesView = new PanelPicturesView(QRectF(0, 0, bounds().width(), 216));
    m_panelPicturesView->setBackgroundColor(QColor(236, 236, 236));
    m_panelPicturesView->setPicturesArray({});
    addSubview(m_panelPicturesView);
}
