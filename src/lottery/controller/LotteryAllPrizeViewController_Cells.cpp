// The all-prizes screen's grade cells: the grade line, a block per prize with its picture and
// either its crawling strip of winners or the invitation to try, and the crawl itself.
#include "lottery/controller/LotteryAllPrizeViewController.h"

#include "lottery/controller/detail/LotteryPrizeGrades.h"
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LOTTTableViewCell.h"

#include "backpack/core/RankingListInterface.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kStripGap = 25;
constexpr qreal kFirstViewX = 50;
constexpr qreal kWinnerViewHeight = 55;
constexpr qreal kLowerLineY = 30;
constexpr int kDeptOffset = 1;
constexpr int kNameOffset = 2;
constexpr int kDateOffset = 3;

const QColor kWinnerTextColor(144, 127, 111);
const QColor kQuietGrey(102, 102, 102);
const QColor kCountColor(255, 96, 0);

qreal rightEdge(const UIView* view)
{
    return view->frame().x() + view->frame().width();
}

UILabel* makeWinnerLabel(UIView* parent, int tag)
{
    auto* label = new UILabel;
    label->setTag(tag);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(kWinnerTextColor);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

QString countText(const TLotteryLogList* winners)
{
    if (!winners)
        return {};
    if (winners->allTotal >= 100)
        return u"（99+人）"_s;
    if (winners->allTotal <= 0)
        return u"（0人）"_s;
    return platform::format("（%zd人）", winners->allTotal);
}

} // namespace

UITableViewCell* LotteryAllPrizeViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    const QString identifier = platform::format("LOTTALL %zd", row);
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeGradeCell(row, identifier);
    refreshGradeLine(cell, row);
    cell->setHidden(row >= m_allPrizeArray.size() || m_allPrizeArray.at(row).isEmpty());
    return cell;
}

UITableViewCell* LotteryAllPrizeViewController::makeGradeCell(int row, const QString& reuseIdentifier)
{
    auto* cell = new LOTTTableViewCell(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setDashWidth(2, 2, 2);
    cell->setSelectedBackgroundViewGradientColors({QColor(Qt::white)});
    cell->setSelectionGradientDirection(3);
    QList<CrawlStrip> strips;
    const QList<TPrize> prizes = row < m_allPrizeArray.size() ? m_allPrizeArray.at(row) : QList<TPrize>();
    for (int index = 0; index < prizes.size(); ++index)
        cell->contentView()->addSubview(makePrizeBlock(prizes.at(index), index, strips));
    addGradeLine(cell, row);
    if (!strips.isEmpty())
        startCrawl(strips);
    return cell;
}

UIView* LotteryAllPrizeViewController::makePrizeBlock(const TPrize& prize, int index, QList<CrawlStrip>& strips)
{
    const bool won = m_lotteryDic.contains(prize.prize_id);
    auto* block = new UIView(QRectF(0, kGradeLineHeight + kPrizeBlockHeight * index, 296, 81));

    auto* name = new UILabel(QRectF(12, 0, 0, 0));
    name->setFont(UIFont::systemFontOfSize(14));
    name->setText(prize.prize_name);
    const QSizeF fitted = name->sizeThatFits(QSizeF(250, 18));
    name->setFrame(QRectF(12, 0, std::min<qreal>(fitted.width(), 250), std::min<qreal>(fitted.height(), 18)));
    if (!won)
        name->setTextColor(kQuietGrey);
    block->addSubview(name);

    auto* pictureBox = new UIView(QRectF(12, 24, 51, 51));
    pictureBox->setBackgroundColor(Qt::transparent);
    pictureBox->layer()->setBorderWidth(1);
    pictureBox->layer()->setBorderColor(QColor(Qt::lightGray));
    auto* picture = new UIImageView(QRectF(5, 5, 41, 41));
    picture->setBackgroundColor(Qt::transparent);
    pictureBox->addSubview(picture);
    block->addSubview(pictureBox);
    m_pictureLoads.loadPicture(picture, LotteryRequestNet::getOnePrizeImage(prize.prize_id, CurUserInfo::instance().dwUnitId(),
                                                            kPictureSize));

    auto* area = new UIView(QRectF(71, 24, kStripWidth, 54));
    block->addSubview(area);
    if (won) {
        area->setClipsToBounds(true);
        CrawlStrip strip;
        strip.prizeId = prize.prize_id;
        qreal x = kFirstViewX;
        for (QPointer<UIView>& slot : strip.views) {
            UIView* winners = lotteryDetailViewWithInfo(prize.prize_id, x);
            area->addSubview(winners);
            slot = winners;
            x = rightEdge(winners) + kStripGap;
        }
        strips.append(strip);
        return block;
    }
    auto* invitation = new UILabel(QRectF(0, 16, 140, 21));
    invitation->setFont(UIFont::systemFontOfSize(12));
    invitation->setTextColor(kQuietGrey);
    invitation->setText(kNobodyWonText);
    area->addSubview(invitation);
    auto* tryButton = new UIButton(UIButtonType::Custom, QRectF(157, 10, 60, 27));
    tryButton->setTitle(kTryText, UIControlStateFlag::Normal);
    tryButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    tryButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    tryButton->setBackgroundImage(UIImage::imageNamed(u"loginButton.png"_s), UIControlStateFlag::Normal);
    tryButton->setBackgroundImage(UIImage::imageNamed(u"loginButton_clicked.png"_s), UIControlStateFlag::Highlighted);
    tryButton->addAction(UIControlEvent::TouchUpInside,
                         [this](UIControl* sender, UIEvent*) { tryHandle(static_cast<UIButton*>(sender)); });
    area->addSubview(tryButton);
    return block;
}

void LotteryAllPrizeViewController::addGradeLine(UITableViewCell* cell, int row)
{
    UIView* content = cell->contentView();
    auto* icon = new UIImageView(QRectF(12, 16, 19, 13));
    icon->setTag(kIconTag);
    content->addSubview(icon);
    auto* title = new UILabel(QRectF(37, 12, 50, 21));
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTag(kTitleTag);
    content->addSubview(title);
    auto* count = new UILabel(QRectF(rightEdge(title), 12, 85, 21));
    count->setFont(UIFont::systemFontOfSize(14));
    count->setAdjustsFontSizeToFitWidth(true);
    count->setMinimumScaleFactor(8.0 / 14); // no smaller than 8 points
    count->setTextColor(kCountColor);
    count->setTag(kCountTag);
    const TLotteryLogList* winners = lottery_detail::winnersOfGrade(m_lotteryDataSource, row + 1);
    count->setText(countText(winners));
    content->addSubview(count);

    auto* more = new UIButton(UIButtonType::Custom, QRectF(228, 8, 60, 27));
    more->setTag(kMoreTag);
    more->setTitle(kMoreText, UIControlStateFlag::Normal);
    more->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    more->setTitleColor(QColor(144, 127, 111), UIControlStateFlag::Normal);
    more->setTitleColor(QColor(248, 188, 127), UIControlStateFlag::Highlighted);
    more->setBackgroundImage(UIImage::imageNamed(u"lott_more_normal.png"_s).stretchableImageWithLeftCapWidth(5, 5),
                             UIControlStateFlag::Normal);
    more->setBackgroundImage(UIImage::imageNamed(u"lott_more_click.png"_s).stretchableImageWithLeftCapWidth(5, 5),
                             UIControlStateFlag::Highlighted);
    more->addAction(UIControlEvent::TouchUpInside,
                    [this](UIControl* sender, UIEvent*) { moreHandle(static_cast<UIButton*>(sender)); });
    if (!winners || winners->prizeArray().isEmpty()) {
        more->setHidden(true);
        more->setTitleColor(QColor(Qt::lightGray), UIControlStateFlag::Normal);
    }
    content->addSubview(more);
}

void LotteryAllPrizeViewController::refreshGradeLine(UITableViewCell* cell, int row) const
{
    UIView* content = cell->contentView();
    auto* icon = dynamic_cast<UIImageView*>(content->viewWithTag(kIconTag));
    UIView* title = content->viewWithTag(kTitleTag);
    UIView* count = content->viewWithTag(kCountTag);
    if (!icon || !title || !count)
        return;
    if (auto* titleLabel = dynamic_cast<UILabel*>(title))
        titleLabel->setText(platform::format("%@等奖", numberChangeWithInt(row)));
    static const QStringList ribbons{u"lott_first_prize.png"_s, u"lott_second_prize.png"_s, u"lott_third_prize.png"_s};
    if (row < ribbons.size()) {
        icon->setImage(UIImage::imageNamed(ribbons.at(row)));
        icon->setHidden(false);
        title->setFrame(QRectF(37, 12, 50, 21));
        return;
    }
    icon->setHidden(true);
    title->setFrame(QRectF(12, 12, 50, 21));
    count->setFrame(QRectF(62, 12, 85, 21));
}

void LotteryAllPrizeViewController::startCrawl(const QList<CrawlStrip>& strips)
{
    auto timer = std::make_unique<platform::Timer>();
    QPointer<LotteryAllPrizeViewController> guard(this);
    timer->start(platform::DispatchQueue::main(), std::chrono::milliseconds(kTickMilliseconds), true,
                 [guard, strips] {
                     if (guard)
                         guard->handleSecondTimer(strips);
                 });
    m_timerArray.push_back(std::move(timer));
}

void LotteryAllPrizeViewController::handleSecondTimer(const QList<CrawlStrip>& strips)
{
    for (const CrawlStrip& strip : strips) {
        UIView* first = strip.views[0];
        UIView* second = strip.views[1];
        UIView* third = strip.views[2];
        if (!first || !second || !third)
            continue;
        for (UIView* view : {first, second, third})
            view->setFrame(view->frame().translated(-1, 0));
        const auto joinBehind = [this, &strip](UIView* view, const UIView* ahead) {
            QRectF frame = view->frame();
            frame.moveLeft(rightEdge(ahead) + kStripGap);
            view->setFrame(frame);
            changeUpViewWithData(strip.prizeId, view);
        };
        if (rightEdge(third) == kStripWidth) {
            joinBehind(first, third);
            m_firstLoadFlag = true;
        }
        if (m_firstLoadFlag && rightEdge(first) == kStripWidth)
            joinBehind(second, first);
        if (m_firstLoadFlag && rightEdge(second) == kStripWidth)
            joinBehind(third, second);
    }
}

UIView* LotteryAllPrizeViewController::lotteryDetailViewWithInfo(std::int64_t prizeId, qreal x)
{
    auto* view = new UIView(QRectF(std::ceil(x), 0, 0, kWinnerViewHeight));
    for (const int avatarTag : {kUpperAvatarTag, kLowerAvatarTag}) {
        const qreal y = avatarTag == kUpperAvatarTag ? 0 : kLowerLineY;
        auto* avatar = new UIImageView(QRectF(0, y, 24, 24));
        avatar->setTag(avatarTag);
        avatar->setBackgroundColor(QColor(240, 240, 240));
        avatar->layer()->setBorderWidth(0.3);
        avatar->layer()->setBorderColor(QColor(Qt::lightGray));
        view->addSubview(avatar);
        for (const int offset : {kDeptOffset, kNameOffset, kDateOffset})
            makeWinnerLabel(view, avatarTag + offset);
    }
    changeUpViewWithData(prizeId, view);
    return view;
}

void LotteryAllPrizeViewController::changeUpViewWithData(std::int64_t prizeId, UIView* view)
{
    layoutWinners(view, takeShownWinners(prizeId));
}

QList<TLotteryInfoLog> LotteryAllPrizeViewController::takeShownWinners(std::int64_t prizeId)
{
    QList<TLotteryInfoLog>& queue = m_lotteryDic[prizeId];
    QList<TLotteryInfoLog> shown = queue.mid(0, 2);
    for (qsizetype moved = 0; moved < shown.size(); ++moved)
        queue.append(queue.takeFirst());
    return shown;
}

void LotteryAllPrizeViewController::layoutWinners(UIView* view, const QList<TLotteryInfoLog>& winners)
{
    qreal widestDept = 0;
    qreal widestName = 0;
    for (int line = 0; line < 2; ++line) {
        const int base = line == 0 ? kUpperAvatarTag : kLowerAvatarTag;
        const bool shown = line < winners.size();
        for (const int offset : {0, kDeptOffset, kNameOffset, kDateOffset})
            if (UIView* part = view->viewWithTag(base + offset))
                part->setHidden(!shown);
        if (!shown)
            continue;
        const TLotteryInfoLog& winner = winners.at(line);
        const qreal y = (line == 0 ? 0 : kLowerLineY) + 4;
        auto* dept = static_cast<UILabel*>(view->viewWithTag(base + kDeptOffset));
        auto* name = static_cast<UILabel*>(view->viewWithTag(base + kNameOffset));
        auto* date = static_cast<UILabel*>(view->viewWithTag(base + kDateOffset));
        dept->setText(winner.deptName);
        name->setText(winner.user_name);
        date->setText(QDateTime::fromSecsSinceEpoch(winner.create_dt).toString(u"MM-dd"_s));
        for (UILabel* label : {dept, name, date}) {
            label->setFrame(QRectF(0, y, 0, 15));
            label->sizeToFit();
        }
        dept->setFrame(QRectF(31, y, dept->frame().width(), 15));
        widestDept = std::max(widestDept, dept->frame().width());
        widestName = std::max(widestName, name->frame().width());
        const auto ranking = RankingListInterface::rankingListInterface();
        const QString avatarUrl = ranking ? ranking->rankingListURLOfUserID(quint64(winner.uid), 0) : QString();
        m_pictureLoads.loadPicture(static_cast<UIImageView*>(view->viewWithTag(base)), avatarUrl);
    }
    const qreal nameX = 31 + widestDept + 10;
    const qreal dateX = nameX + widestName + 10;
    for (const int base : {kUpperAvatarTag, kLowerAvatarTag}) {
        UIView* name = view->viewWithTag(base + kNameOffset);
        UIView* date = view->viewWithTag(base + kDateOffset);
        name->setFrame(QRectF(nameX, name->frame().y(), name->frame().width(), 15));
        date->setFrame(QRectF(dateX, date->frame().y(), date->frame().width(), 15));
    }
    const qreal width = std::ceil(rightEdge(view->viewWithTag(kUpperAvatarTag + kDateOffset)) + 2);
    QRectF frame = view->frame();
    frame.setWidth(width);
    view->setFrame(frame);
}

UITableViewCell* LotteryAllPrizeViewController::getCellFromContentviewSubview(UIView* view) const
{
    // The button sits in the cell's content view, or one view deeper.
    for (UIView* ancestor = view ? view->superview() : nullptr; ancestor; ancestor = ancestor->superview())
        if (auto* cell = dynamic_cast<UITableViewCell*>(ancestor))
            return cell;
    return nullptr;
}
