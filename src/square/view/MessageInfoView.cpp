#include "square/view/MessageInfoView.h"

#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace {

const QRectF kHeaderAvatarFrame(10, 10, 45, 45);
constexpr qreal kHeaderTextX = 65;
constexpr qreal kHeaderNameTop = 10;
constexpr qreal kHeaderSourceTop = 35;
constexpr qreal kHeaderLineHeight = 20;
constexpr qreal kHeaderRightMargin = 10;
constexpr qreal kHeaderTimePadding = 10;
const QColor kHeaderSourceColor(0, 104, 203);
const QColor kHeaderTimeColor(143, 143, 143);

UILabel* makeMessageHeaderLabel(qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

MessageInfoView::MessageInfoView(const QRectF& frame)
    : UIView(frame)
    , m_avatarView(new CircleAvatarView(kHeaderAvatarFrame))
    , m_userNameLabel(makeMessageHeaderLabel(18, Qt::black))
    , m_groupNameButton(new UIButton(UIButtonType::Custom, QRectF(kHeaderTextX, kHeaderSourceTop, frame.width() - kHeaderTextX - kHeaderRightMargin, kHeaderLineHeight)))
    , m_timeLabel(makeMessageHeaderLabel(12, kHeaderTimeColor))
{
    m_avatarView->setImage(UIImage::imageNamed(QStringLiteral("photowall_grid_default.png")));
    m_avatarView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_avatarView, [this] { tapOnAvatarView(); });
    addSubview(m_avatarView);

    m_userNameLabel->setFrame(QRectF(kHeaderTextX, kHeaderNameTop, 0, kHeaderLineHeight));
    addSubview(m_userNameLabel);

    m_groupNameButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_groupNameButton->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_groupNameButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_groupNameButton->setTitleColor(kHeaderSourceColor, UIControlStateFlag::Normal);
    m_groupNameButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { groupButtonClick(); });
    addSubview(m_groupNameButton);

    m_timeLabel->setFrame(QRectF(0, kHeaderNameTop, 0, kHeaderLineHeight));
    addSubview(m_timeLabel);
}

void MessageInfoView::drawCellHeightWithOrginalInfo(const std::shared_ptr<OriginalInfo>& originalInfo,
                                                    const std::shared_ptr<ReplyUserInfo>& userInfo)
{
    m_originalInfo = originalInfo;
    m_userInfo = userInfo;
    const qreal width = frame().width();
    // A null placeholder is the shared avatar placeholder.
    if (userInfo && userInfo->uid != 0)
        setAvatarWithUid(m_avatarView, userInfo->uid);
    m_userNameLabel->setText(userInfo ? userInfo->username : QString());

    const QString sourceName = originalInfo ? originalInfo->sourceName : QString();
    const bool team = originalInfo && originalInfo->sourceType == OriginalInfo::kSourceTeam;
    const QString source = platform::format(team ? "来自%@小组" : "来自%@社团", sourceName);
    m_groupNameButton->setTitle(source, UIControlStateFlag::Normal);
    QRectF sourceFrame = m_groupNameButton->frame();
    const qreal titleWidth = std::ceil(NSStringSizeWithFont(source, m_groupNameButton->titleLabel()->font()).width());
    sourceFrame.setWidth(std::min(titleWidth, width - kHeaderTextX - kHeaderRightMargin));
    m_groupNameButton->setFrame(sourceFrame);

    const QString time = originalInfo ? LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(originalInfo->time))
                                      : QString();
    m_timeLabel->setText(time);
    const qreal timeWidth = calculateStrWidthWithStr(time, QSizeF(-1, kHeaderLineHeight),
                                                     m_timeLabel->font())
                          + kHeaderTimePadding;
    m_timeLabel->setFrame(QRectF(width - timeWidth, kHeaderNameTop, timeWidth, kHeaderLineHeight));
    m_userNameLabel->setFrame(QRectF(kHeaderTextX, kHeaderNameTop, std::max<qreal>(0, width - timeWidth - kHeaderTextX), kHeaderLineHeight));
}

qreal MessageInfoView::calculateStrWidthWithStr(const QString& text, const QSizeF& size, const QFont& font)
{
    return std::ceil(NSStringSizeWithFont(text, font, size, NSLineBreakMode::ByTruncatingTail).width());
}

void MessageInfoView::tapOnAvatarView()
{
    if (m_jumpToUserBlock && m_userInfo)
        m_jumpToUserBlock(m_userInfo->uid);
}

void MessageInfoView::groupButtonClick()
{
    if (m_jumpToGroupBlock && m_originalInfo)
        m_jumpToGroupBlock(m_originalInfo->sourceId, m_originalInfo->sourceName, m_originalInfo->sourceType);
}
