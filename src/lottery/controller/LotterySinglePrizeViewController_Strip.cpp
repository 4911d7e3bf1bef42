// The single-prize screen's prize strip (its pages, arrows and selection) and its winner rows.
#include "lottery/controller/LotterySinglePrizeViewController.h"

#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LOTTTableViewCell.h"

#include "backpack/core/RankingListInterface.h"
#include "user/core/CurUserInfo.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Format.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kPrizeStep = 78;
// Two prizes spread over the page.
constexpr qreal kPairLabelX = 32;
constexpr qreal kPairBoxX = 42;
constexpr qreal kPairStep = 111;
constexpr qreal kFirstRowHeight = 40;
constexpr qreal kRowHeight = 32;
// The first winner row's content sits this much lower, centred in its taller row.
constexpr qreal kFirstRowDrop = 8;

const QColor kWinnerRowTextColor(144, 127, 111);
const QColor kStripCountColor(255, 96, 0);

const QString kFirstIdentifier = u"LOTTFirst"_s;
const QString kSpecialIdentifier = u"LOTTSPECIAL"_s;
const QString kSingleIdentifier = u"LOTTSingle"_s;

UILabel* stripLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(1);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

UILabel* winnerLabel(UIView* parent, const QRectF& frame, int tag)
{
    auto* label = new UILabel(frame);
    label->setTag(tag);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(kWinnerRowTextColor);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

void moveToY(UIView* view, qreal y)
{
    QRectF frame = view->frame();
    frame.moveTop(y);
    view->setFrame(frame);
}

} // namespace

int LotterySinglePrizeViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_lotteryDic.value(m_currentPrizeId).size()) + 1;
}

qreal LotterySinglePrizeViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.row() == 0)
        return 0;
    return indexPath.row() == 1 ? kFirstRowHeight : kRowHeight;
}

qreal LotterySinglePrizeViewController::heightForHeaderInSection(UITableView*, int)
{
    return kStripHeight;
}

UIView* LotterySinglePrizeViewController::viewForHeaderInSection(UITableView* tableView, int)
{
    if (!m_lottcell)
        m_lottcell = makeStrip();
    if (!m_isPrizeNumberShow && !m_lotteryDic.isEmpty())
        showPrizeNumbers();
    // The table deletes its section views when it reloads: it gets a holder of the one strip,
    // which reloadWinners takes out first.
    auto* holder = new UIView(QRectF(0, 0, tableView->bounds().width(), kStripHeight));
    m_lottcell->setFrame(holder->bounds());
    m_lottcell->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    holder->addSubview(m_lottcell);
    return holder;
}

void LotterySinglePrizeViewController::reloadWinners()
{
    if (m_lottcell)
        m_lottcell->removeFromSuperview();
    if (auto* table = dynamic_cast<UITableView*>(view()->viewWithTag(kTableTag)))
        table->reloadData();
}

UITableViewCell* LotterySinglePrizeViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    if (row == 0) {
        UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kFirstIdentifier);
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyle::Default, kFirstIdentifier);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        }
        return cell;
    }
    const QString& identifier = row == 1 ? kSpecialIdentifier : kSingleIdentifier;
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeWinnerCell(identifier);
    const QList<TLotteryInfoLog> winners = m_lotteryDic.value(m_currentPrizeId);
    if (row - 1 < winners.size())
        fillWinnerCell(cell, winners.at(row - 1), row == 1);
    return cell;
}

UITableViewCell* LotterySinglePrizeViewController::makeWinnerCell(const QString& identifier)
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    UIView* content = cell->contentView();
    const qreal drop = identifier == kSpecialIdentifier ? kFirstRowDrop : 0;
    auto* avatar = new UIImageView(QRectF(10, 4 + drop, 22, 24));
    avatar->setTag(kAvatarTag);
    avatar->setBackgroundColor(QColor(240, 240, 240));
    avatar->layer()->setBorderWidth(0.3);
    avatar->layer()->setBorderColor(QColor(Qt::lightGray));
    content->addSubview(avatar);
    winnerLabel(content, QRectF(40, 8 + drop, 132, 15), kDeptTag);
    winnerLabel(content, QRectF(182, 8 + drop, 48, 15), kNameTag);
    winnerLabel(content, QRectF(255, 8 + drop, 35, 15), kDateTag);
    return cell;
}

void LotterySinglePrizeViewController::fillWinnerCell(UITableViewCell* cell, const TLotteryInfoLog& winner, bool firstRow)
{
    UIView* content = cell->contentView();
    auto* avatar = dynamic_cast<UIImageView*>(content->viewWithTag(kAvatarTag));
    auto* dept = dynamic_cast<UILabel*>(content->viewWithTag(kDeptTag));
    auto* name = dynamic_cast<UILabel*>(content->viewWithTag(kNameTag));
    auto* date = dynamic_cast<UILabel*>(content->viewWithTag(kDateTag));
    if (!avatar || !dept || !name || !date)
        return;
    const qreal drop = firstRow ? kFirstRowDrop : 0;
    moveToY(avatar, 4 + drop);
    for (UILabel* label : {dept, name, date})
        moveToY(label, 8 + drop);
    dept->setText(winner.deptName);
    name->setText(winner.user_name);
    date->setText(QDateTime::fromSecsSinceEpoch(winner.create_dt).toString(u"MM-dd"_s));
    avatar->setImage(UIImage());
    const auto ranking = RankingListInterface::rankingListInterface();
    m_pictureLoads.loadPicture(avatar, ranking ? ranking->rankingListURLOfUserID(quint64(winner.uid), 0) : QString());
}

LOTTTableViewCell* LotterySinglePrizeViewController::makeStrip()
{
    auto* cell = new LOTTTableViewCell(UITableViewCellStyle::Default, QString());
    cell->setFrame(QRectF(0, 0, view()->frame().width(), 0));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setDashWidth(2, 2, 2);
    cell->setSelectedBackgroundViewGradientColors({Qt::white});
    cell->setSelectionGradientDirection(3);
    UIView* content = cell->contentView();

    m_leftButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_leftButton->setFrame(QRectF(0, 48, 30, 35));
    m_leftButton->setImage(UIImage::imageNamed(u"lott_left_arrow_normal.png"_s), UIControlStateFlag::Normal);
    m_leftButton->setImage(UIImage::imageNamed(u"lott_left_arrow_click.png"_s), UIControlStateFlag::Highlighted);
    m_leftButton->setHidden(true);
    m_leftButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { leftArrowHandle(m_leftButton); });
    content->addSubview(m_leftButton);
    m_rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_rightButton->setFrame(QRectF(265, 48, 30, 35));
    m_rightButton->setImage(UIImage::imageNamed(u"lott_right_arrow_normal.png"_s), UIControlStateFlag::Normal);
    m_rightButton->setImage(UIImage::imageNamed(u"lott_right_arrow_click.png"_s), UIControlStateFlag::Highlighted);
    m_rightButton->setHidden(m_prizeArray.size() <= kPrizesPerPage);
    m_rightButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { rightArrowHandle(m_rightButton); });
    content->addSubview(m_rightButton);

    m_scroll = new UIScrollView(QRectF(31, 0, kStripWidth, kStripHeight));
    m_scroll->setPagingEnabled(true);
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setDelegate(this);
    m_scroll->setContentSize(QSizeF((lastPage() + 1) * kStripWidth, kStripHeight));
    m_labelArray.clear();
    for (int i = 0; i < m_prizeArray.size(); ++i)
        addPrize(m_scroll, m_prizeArray.at(i), i);
    content->addSubview(m_scroll);
    markSelectedBox();
    return cell;
}

void LotterySinglePrizeViewController::addPrize(UIView* strip, const TPrize& prize, int index)
{
    qreal labelX = kPrizeStep * index + 6;
    qreal boxX = kPrizeStep * index + 16;
    if (m_prizeArray.size() == 1) { // the middle of the page
        labelX += kPrizeStep;
        boxX += kPrizeStep;
    } else if (m_prizeArray.size() == 2) {
        labelX = kPairLabelX + kPairStep * index;
        boxX = kPairBoxX + kPairStep * index;
    }
    UILabel* name = stripLabel(QRectF(labelX, 0, 70, 21));
    name->setText(prize.short_name.isEmpty() ? prize.prize_name : prize.short_name);
    strip->addSubview(name);
    m_nameLabelArray.append(name);

    UILabel* count = stripLabel(QRectF(labelX, 19, 70, 21));
    count->setHidden(true);
    count->setTextColor(kStripCountColor);
    count->setAdjustsFontSizeToFitWidth(true);
    count->setMinimumScaleFactor(8.0 / 14); // no smaller than 8 points
    strip->addSubview(count);
    m_labelArray.append(count);

    auto* box = new UIView(QRectF(boxX, 49, 51, 51));
    box->setUserInteractionEnabled(true);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(QColor(Qt::lightGray));
    box->setTag(int(prize.prize_id));
    auto* tap = new UITapGestureRecognizer([this, box](UIGestureRecognizer*) { handleSingleTap(box); });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    box->addGestureRecognizer(tap);
    auto* picture = new UIImageView(QRectF(5, 5, 41, 41));
    picture->setBackgroundColor(Qt::transparent);
    box->addSubview(picture);
    m_pictureLoads.loadPicture(picture, LotteryRequestNet::getOnePrizeImage(prize.prize_id, CurUserInfo::instance().dwUnitId(), kPictureSize));
    strip->addSubview(box);
    m_imageViewArray.append(box);
}

void LotterySinglePrizeViewController::showPrizeNumbers()
{
    m_isPrizeNumberShow = true;
    for (int i = 0; i < m_prizeArray.size() && i < m_labelArray.size(); ++i) {
        const qsizetype winners = m_lotteryDic.value(m_prizeArray.at(i).prize_id).size();
        if (winners == 0)
            continue;
        UILabel* count = m_labelArray.at(i);
        count->setText(winners >= 100 ? u"（99+人）"_s : platform::format("（%tu人）", winners));
        count->setHidden(false);
    }
}

void LotterySinglePrizeViewController::markSelectedBox()
{
    for (UIView* box : std::as_const(m_imageViewArray))
        box->layer()->setBorderColor(box->tag() == m_currentPrizeId ? kSelectedBorder : QColor(Qt::lightGray));
}

void LotterySinglePrizeViewController::handleSingleTap(UIView* box)
{
    if (!box || box->tag() == m_currentPrizeId)
        return;
    m_currentPrizeId = box->tag();
    reloadWinners();
    markSelectedBox();
}

int LotterySinglePrizeViewController::lastPage() const
{
    return m_prizeArray.isEmpty() ? 0 : int((m_prizeArray.size() - 1) / kPrizesPerPage);
}

int LotterySinglePrizeViewController::pageOfStrip() const
{
    return m_scroll ? int(std::fabs(m_scroll->contentOffset().x() / kStripWidth)) : 0;
}

void LotterySinglePrizeViewController::leftArrowHandle(UIButton*)
{
    const int page = pageOfStrip();
    if (page <= 0)
        return;
    m_scroll->setContentOffset(QPointF((page - 1) * kStripWidth, 0), true);
    m_leftButton->setHidden(page == 1);
    m_rightButton->setHidden(false);
}

void LotterySinglePrizeViewController::rightArrowHandle(UIButton*)
{
    const int page = pageOfStrip();
    if (page >= lastPage())
        return;
    m_scroll->setContentOffset(QPointF((page + 1) * kStripWidth, 0), true);
    m_rightButton->setHidden(page + 1 == lastPage());
    m_leftButton->setHidden(false);
}

void LotterySinglePrizeViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    LotteryBaseViewController::scrollViewDidEndDecelerating(scrollView);
    if (!m_scroll || scrollView != m_scroll)
        return;
    m_currentIndex = std::clamp(pageOfStrip(), 0, lastPage());
    m_leftButton->setHidden(m_currentIndex == 0);
    m_rightButton->setHidden(m_currentIndex == lastPage());
}
