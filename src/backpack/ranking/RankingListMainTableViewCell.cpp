#include "backpack/ranking/RankingListMainTableViewCell.h"

#include "backpack/ranking/RankingListMainTableView.h"

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

UILabel* barLabel(int tag)
{
    auto* label = new UILabel(QRectF(0, 0, 0, RankingListMainTableViewCell::kBarHeight));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setTag(tag);
    return label;
}

std::size_t slotIndex(int slot)
{
    return static_cast<std::size_t>(qBound(1, slot, 3) - 1);
}

} // namespace

RankingListMainTableViewCell::RankingListMainTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier,
                                                           int type)
    : UITableViewCell(style, reuseIdentifier)
    , m_type(type)
    , m_width(contentView()->bounds().width() > 0 ? contentView()->bounds().width() : 320)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const QList<QRectF> frames = tileFrames(type, m_width);
    for (qsizetype k = 0; k < frames.size(); ++k) {
        const int nameTag = int(k + 1) * 100 + kNameTag;
        imageViewWithFrame(nameTag, frames.at(k));
        control(nameTag, frames.at(k));
    }
}

RankingListMainTableViewCell::~RankingListMainTableViewCell()
{
    for (SlotLoad& slot : m_loads) {
        if (slot.load)
            slot.load->cancel();
    }
    m_tableViewDelegate = nullptr;
}

QList<QRectF> RankingListMainTableViewCell::tileFrames(int type, qreal width)
{
    switch (type) {
    case kTypeOne:
        return {QRectF(2.5, 1.25, width - 5, 177.5)};
    case kTypeTwo: {
        const qreal c = (width - 7.5) / 2;
        return {QRectF(2.5, 1.25, c, 117.5), QRectF(c + 5, 1.25, c, 117.5)};
    }
    case kTypeThree: {
        const qreal c = (width - 10) / 3;
        const qreal h = c - 2.5;
        return {QRectF(2.5, 1.25, c, h), QRectF(c + 5, 1.25, c, h), QRectF(2 * c + 7.5, 1.25, c, h)};
    }
    default:
        return {};
    }
}

void RankingListMainTableViewCell::imageViewWithFrame(int nameTag, const QRectF& frame)
{
    const int base = nameTag - kNameTag;
    auto* photo = new UIImageView(frame);
    photo->setTag(base + kPhotoTag);
    auto* bar = new UIImageView(QRectF(0, frame.height() - kBarHeight, frame.width(), kBarHeight));
    bar->setImage(UIImage::imageNamed(QStringLiteral("rank_list_image_bg.png")).stretchableImageWithLeftCapWidth(2, 0));
    photo->addSubview(bar);
    bar->addSubview(barLabel(base + kCountTag));
    bar->addSubview(barLabel(nameTag));
    auto* icon = new UIImageView(QRectF(frame.width() - 13, 10, 11, 12));
    icon->setImage(UIImage::imageNamed(QStringLiteral("rank_list_flower.png")));
    icon->setTag(base + kIconTag);
    bar->addSubview(icon);
    contentView()->addSubview(photo);
}

void RankingListMainTableViewCell::control(int nameTag, const QRectF& frame)
{
    auto* tap = new UIControl(frame);
    tap->setBackgroundColor(Qt::transparent);
    tap->setTag(nameTag - kNameTag + kControlTag);
    tap->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { handleSingleTap(sender); });
    contentView()->addSubview(tap);
}

void RankingListMainTableViewCell::handleSingleTap(UIControl* sender)
{
    RankingListMainTableViewCell* cell = getCellFromContentviewSubview(sender);
    if (!cell || !cell->m_tableViewDelegate)
        return;
    RankingListMainTableView* table = cell->m_tableViewDelegate;
    const NSIndexPath path = table->indexPathForCell(cell);
    if (!path.isValid())
        return;
    table->reportTapAtRow(path.row(), sender->tag() / 100);
}

RankingListMainTableViewCell* RankingListMainTableViewCell::getCellFromContentviewSubview(UIView* view)
{
    UIView* parent = view ? view->superview() : nullptr;
    UIView* above = parent ? parent->superview() : nullptr;
    if (auto* cell = dynamic_cast<RankingListMainTableViewCell*>(above))
        return cell;
    return dynamic_cast<RankingListMainTableViewCell*>(above ? above->superview() : nullptr);
}

void RankingListMainTableViewCell::setPhotoLoad(int slot, std::shared_ptr<ImageLoadOperation> load)
{
    SlotLoad& held = m_loads.at(slotIndex(slot));
    if (held.load)
        held.load->cancel();
    held.load = std::move(load);
}

std::uint64_t RankingListMainTableViewCell::nextPhotoNumber(int slot)
{
    return ++m_loads.at(slotIndex(slot)).number;
}

std::uint64_t RankingListMainTableViewCell::photoNumber(int slot) const
{
    return m_loads.at(slotIndex(slot)).number;
}
