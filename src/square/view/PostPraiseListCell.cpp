#include "square/view/PostPraiseListCell.h"

#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPraiseListNameFontSize = 15;
constexpr double kPraiseListTimeFontSize = 10;
constexpr double kPraiseListTimeTop = 23;
constexpr double kPraiseListTimeHeight = 12;
constexpr double kPraiseListNameTop = 31;
constexpr double kPraiseListNameHeight = 16;
constexpr double kPraiseListContentBottom = 10;

double praiseListTextWidth(const QString& text, double fontSize)
{
    return std::ceil(QFontMetricsF(UIFont::systemFontOfSize(fontSize)).horizontalAdvance(text));
}

UILabel* makePraiseListLabel(const QColor& color, double fontSize)
{
    auto* label = new UILabel();
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

} // namespace

PostPraiseListCell::Layout PostPraiseListCell::layoutFor(double cellWidth, const QString& name, const QString& time)
{
    Layout layout;
    const double timeWidth = praiseListTextWidth(time, kPraiseListTimeFontSize);
    layout.time = QRectF(cellWidth - kTimeRightMargin - timeWidth, kPraiseListTimeTop, timeWidth, kPraiseListTimeHeight);
    const double nameLeft = kAvatarLeft + kAvatarSize + kAvatarToNameGap;
    const double room = std::max(0.0, layout.time.left() - kNameToTimeGap - nameLeft);
    layout.name = QRectF(nameLeft, kPraiseListNameTop, std::min(praiseListTextWidth(name, kPraiseListNameFontSize), room), kPraiseListNameHeight);
    return layout;
}

void PostPraiseListCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    m_avatarImageView = new CircleAvatarView(QRectF(kAvatarLeft, kAvatarTop, kAvatarSize, kAvatarSize));
    m_avatarImageView->setUserInteractionEnabled(true);
    const QPointer<PostPraiseListCell> self(this);
    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer* recognizer) {
        if (self && recognizer->state() == UIGestureRecognizerState::Recognized)
            self->tapOnAvatarView();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    m_avatarImageView->addGestureRecognizer(tap);
    contentView()->addSubview(m_avatarImageView);

    m_nameLabel = makePraiseListLabel(QColor(QStringLiteral("#141414")), kPraiseListNameFontSize);
    contentView()->addSubview(m_nameLabel);
    m_timeLabel = makePraiseListLabel(QColor(QStringLiteral("#828282")), kPraiseListTimeFontSize);
    contentView()->addSubview(m_timeLabel);
}

double PostPraiseListCell::drawCellWithData(const std::shared_ptr<PraiseInfo>& praise)
{
    m_praiseInfo = praise;
    setBackgroundColor(QColor(QStringLiteral("#F9F9F9")));
    drawPersonInfo(praise);
    return kAvatarSize + kAvatarTop + kPraiseListContentBottom;
}

void PostPraiseListCell::drawPersonInfo(const std::shared_ptr<PraiseInfo>& praise)
{
    const std::shared_ptr<ReplyUserInfo> user = praise ? praise->user : nullptr;
    if (user)
        setAvatarWithUid(m_avatarImageView, user->uid, qint64(user->sysavatar));
    else
        cancelCurrentUidImageLoad(m_avatarImageView);
    const QString name = user ? user->username : QString();
    const QString time = praise ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(praise->time)) : QString();
    m_nameLabel->setText(name);
    m_timeLabel->setText(time);
    placeLabels();
}

void PostPraiseListCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    if (m_nameLabel)
        placeLabels();
}

void PostPraiseListCell::placeLabels()
{
    const Layout layout = layoutFor(frame().width(), m_nameLabel->text(), m_timeLabel->text());
    m_timeLabel->setFrame(layout.time);
    m_nameLabel->setFrame(layout.name);
}

void PostPraiseListCell::tapOnAvatarView()
{
    const quint64 uid = m_praiseInfo && m_praiseInfo->user ? m_praiseInfo->user->uid : 0;
    if (m_jumpToUserHome && uid != 0)
        m_jumpToUserHome(uid);
}
