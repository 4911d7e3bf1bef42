#include "backpack/ranking/RankingListMainTableView.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListMainTableViewCell.h"
#include "backpack/ranking/RankingListTableViewDelegate.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/image/ImageLoader.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include "platform/DispatchQueue.h"

#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <cmath>

namespace {

constexpr int kIconMargin = 40; // the first place's icon stays this far from the right edge
constexpr qreal kTopThreeWidth = 313;
constexpr qreal kTopThreeHeight = 228;
constexpr qreal kFirstPlaceWidth = 630;
constexpr qreal kFirstPlaceHeight = 390;

qreal textWidth(const QString& text, const QFont& font)
{
    return NSStringSizeWithFont(text, font).width();
}

} // namespace

RankingListMainTableView::RankingListMainTableView(const QRectF& frame)
    : UITableView(frame)
{
    setDelegate(this);
    setDataSource(this);
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    setBackgroundColor(Qt::transparent);
}

RankingListMainTableView::~RankingListMainTableView()
{
    setDelegate(nullptr);
    setDataSource(nullptr);
}

void RankingListMainTableView::setListData(std::shared_ptr<QList<RankingListRankBean>> listData)
{
    m_listData = listData ? std::move(listData) : std::make_shared<QList<RankingListRankBean>>();
}

int RankingListMainTableView::numberOfRows(qsizetype entries)
{
    if (entries <= 0)
        return 0;
    if (entries == 1)
        return 1;
    if (entries <= 3)
        return 2;
    return int((entries - 1) / 3) + 2;
}

qreal RankingListMainTableView::rowHeight(int row, qreal width)
{
    if (row == 0)
        return kFirstRowHeight;
    if (row == 1)
        return kSecondRowHeight;
    return (width - 10) / 3;
}

std::int64_t RankingListMainTableView::firstIndexOfRow(int row)
{
    return row <= 1 ? row : 3 * std::int64_t(row) - 3;
}

std::int64_t RankingListMainTableView::tapIndex(int row, int slot)
{
    return firstIndexOfRow(row) + qBound(1, slot, 3) - 1;
}

void RankingListMainTableView::reportTapAtRow(int row, int slot)
{
    if (m_mainDelegate)
        m_mainDelegate->handleSingleTapWithIndex(tapIndex(row, slot));
}

void RankingListMainTableView::scrollViewDidScroll(UIScrollView*)
{
    if (m_mainDelegate)
        m_mainDelegate->rankingListScrollViewDidScroll(this);
}

void RankingListMainTableView::scrollViewDidEndDragging(UIScrollView*, bool willDecelerate)
{
    if (m_mainDelegate)
        m_mainDelegate->rankingListScrollViewDidEndDragging(this, willDecelerate);
}

int RankingListMainTableView::numberOfRowsInSection(UITableView*, int)
{
    return numberOfRows(m_listData->size());
}

qreal RankingListMainTableView::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return rowHeight(indexPath.row(), bounds().width());
}

UITableViewCell* RankingListMainTableView::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    const QString& identifier = row == 0 ? kIdentifierFirst : row == 1 ? kIdentifierSecond : kIdentifierOther;
    auto* cell = dynamic_cast<RankingListMainTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        const int type = row == 0   ? RankingListMainTableViewCell::kTypeOne
                         : row == 1 ? RankingListMainTableViewCell::kTypeTwo
                                    : RankingListMainTableViewCell::kTypeThree;
        cell = new RankingListMainTableViewCell(UITableViewCellStyle::Default, identifier, type);
        cell->setTableViewDelegate(this);
        cell->setBackgroundColor(Qt::transparent);
    }
    const qsizetype n = m_listData->size();
    if (n == 0)
        return cell;
    if (row == 0) {
        firstCellSetting(0, cell);
    } else if (row == 1) {
        if (n > 1)
            secondCellSetting(1, cell, 101, 102, 103);
        fillOrHideSlot(2, cell, 201);
    } else {
        const std::int64_t i = firstIndexOfRow(row);
        if (n - 1 >= i)
            otherCellSetting(i, cell, 101, 102, 103);
        fillOrHideSlot(i + 1, cell, 201);
        fillOrHideSlot(i + 2, cell, 301);
    }
    return cell;
}

void RankingListMainTableView::fillOrHideSlot(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag)
{
    UIView* photo = cell->contentView()->viewWithTag(imageViewTag);
    if (!photo)
        return;
    const bool past = index >= m_listData->size();
    photo->setHidden(past);
    if (past)
        return;
    if (index == 2)
        secondCellSetting(index, cell, imageViewTag, imageViewTag + 1, imageViewTag + 2);
    else
        otherCellSetting(index, cell, imageViewTag, imageViewTag + 1, imageViewTag + 2);
}

void RankingListMainTableView::firstCellSetting(std::int64_t index, RankingListMainTableViewCell* cell)
{
    fillSlot(index, cell, 101, 102, 103);
}

void RankingListMainTableView::secondCellSetting(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag,
                                                 int labelTag, int flowerTag)
{
    fillSlot(index, cell, imageViewTag, labelTag, flowerTag);
}

void RankingListMainTableView::otherCellSetting(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag,
                                                int labelTag, int flowerTag)
{
    fillSlot(index, cell, imageViewTag, labelTag, flowerTag);
}

void RankingListMainTableView::fillSlot(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag,
                                        int labelTag, int flowerTag)
{
    if (index < 0 || index >= m_listData->size())
        return;
    UIView* content = cell->contentView();
    auto* count = dynamic_cast<UILabel*>(content->viewWithTag(labelTag));
    auto* name = dynamic_cast<UILabel*>(content->viewWithTag(labelTag + 3));
    auto* icon = dynamic_cast<UIImageView*>(content->viewWithTag(flowerTag));
    if (!count || !name || !icon)
        return;
    const RankingListRankBean& entry = m_listData->at(index);
    const bool topThree = index <= 2;
    if (const auto ranking = RankingListInterface::rankingListInterface())
        requestImageViewTag(imageViewTag,
                            ranking->rankingListURLOfUserID(entry.uid, topThree ? kTopThreeAvatarSpec : kOtherAvatarSpec), cell,
                            index);

    count->setText(QStringLiteral(" %1").arg(entry.total));
    name->setText(entry.name);
    changeFlowerOrSecretImage(icon);
    const QFont font = UIFont::systemFontOfSize(index == 0 ? 15 : 12);
    count->setFont(font);
    name->setFont(font);
    const qreal countWidth = textWidth(count->text(), font);
    const qreal nameWidth = textWidth(name->text(), font);
    QRectF countFrame = count->frame();
    QRectF nameFrame = name->frame();
    QRectF iconFrame = icon->frame();
    countFrame.setWidth(countWidth);
    nameFrame.setWidth(nameWidth);
    if (index == 0) {
        nameFrame.moveTopLeft(QPointF(5, 0));
        countFrame.moveTopLeft(QPointF(nameFrame.right(), 0));
        iconFrame.moveLeft(countFrame.right() + 5);
        const qreal limit = cell->tileWidth() - kIconMargin;
        if (iconFrame.x() >= limit) {
            iconFrame.moveLeft(limit);
            countFrame.moveTopLeft(QPointF(iconFrame.x() - countWidth - 2, 0));
            nameFrame = QRectF(5, nameFrame.y(), countFrame.x(), nameFrame.height());
        }
    } else {
        countFrame.moveTopLeft(QPointF(iconFrame.x() - countWidth - 2, 5.5));
        nameFrame.moveTopLeft(QPointF(countFrame.x() - nameWidth - 2, 5.5));
        if (nameFrame.x() <= 0)
            nameFrame = QRectF(2, nameFrame.y(), countFrame.x(), nameFrame.height());
        iconFrame.moveTop(countFrame.y() + 9);
    }
    count->setFrame(countFrame);
    name->setFrame(nameFrame);
    icon->setFrame(iconFrame);
}

void RankingListMainTableView::changeFlowerOrSecretImage(UIImageView* icon) const
{
    if (m_rankType == RankingListInterface::kRankTypeFlower)
        icon->setImage(UIImage::imageNamed(QStringLiteral("rank_list_flower.png")));
    else if (m_rankType == RankingListInterface::kRankTypeSecretLove)
        icon->setImage(UIImage::imageNamed(QStringLiteral("rank_list_heart.png")));
}

void RankingListMainTableView::requestImageViewTag(int imageViewTag, const QString& strURL, RankingListMainTableViewCell* cell,
                                                   std::int64_t row)
{
    const int slot = imageViewTag / 100;
    const QPointer<UIImageView> photo(dynamic_cast<UIImageView*>(cell->contentView()->viewWithTag(imageViewTag)));
    if (!photo)
        return;
    const std::uint64_t number = cell->nextPhotoNumber(slot);
    const bool topThree = row <= 2;
    const UIImage placeholder = UIImage::imageNamed(topThree ? QStringLiteral("rank_list_three_pic_default_face.png")
                                                             : QStringLiteral("rank_list_default_face.png"));
    photo->setImage(placeholder);
    const QPointer<RankingListMainTableViewCell> owner(cell);
    auto completed = [photo, owner, slot, number, topThree, placeholder, row](const UIImage& image, const platform::Error&,
                                                                              ImageCacheType, const QUrl&, bool finished) {
        if (!photo || image.isNull() || !finished)
            return;
        if (!topThree) {
            photo->setImage(image);
            return;
        }
        photo->setImage(placeholder);
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [photo, owner, slot, number, image, row] {
            UIImage prepared = imageFitScreen(image, row);
            dispatch_async_counted(platform::DispatchQueue::main(), [photo, owner, slot, number, prepared] {
                // A reused row shows another entry's photo by now.
                if (photo && owner && owner->photoNumber(slot) == number)
                    photo->setImage(prepared);
            });
        });
    };
    cell->setPhotoLoad(slot, ImageLoader::sharedManager().loadImageWithURL(QUrl(strURL), ImageLoaderOption::RetryFailed, {},
                                                                           std::move(completed)));
}

UIImage RankingListMainTableView::scaleImage(const UIImage& image, const QSizeF& size)
{
    const qreal scale = UIScreen::mainScreen()->scale();
    QImage canvas(QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale))),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(canvas.size())), image.image());
    }
    return UIImage(std::move(canvas), scale);
}

UIImage RankingListMainTableView::imageFitScreen(const UIImage& image, std::int64_t row)
{
    const QSizeF size = image.size();
    if (size.isEmpty())
        return image;
    const qreal width = size.width();
    const qreal height = size.height();
    if (row == 1 || row == 2) {
        if (width / kTopThreeWidth - height / kTopThreeHeight >= 0)
            return scaleImage(image, QSizeF(kTopThreeWidth, height * kTopThreeWidth / width));
        return scaleImage(image, QSizeF(width * kTopThreeHeight / height, kTopThreeHeight));
    }
    // The first place covers its tile: the larger ratio, then the top-left 630 × 390 points.
    const qreal ratio = std::max(kFirstPlaceWidth / width, kFirstPlaceHeight / height);
    const UIImage scaled = scaleImage(image, QSizeF(width * ratio, height * ratio));
    const qreal scale = scaled.scale();
    const QRect cut = QRect(0, 0, qRound(kFirstPlaceWidth * scale), qRound(kFirstPlaceHeight * scale))
                          .intersected(scaled.image().rect());
    return UIImage(scaled.image().copy(cut), scale);
}
