#include "square/view/PostInfoSubCell.h"

#include "square/model/PostInfo.h"
#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr qreal kAvatarOrigin = 9;
constexpr qreal kAvatarSide = 39;
constexpr qreal kNameX = kAvatarOrigin + kAvatarSide + 9;
constexpr qreal kNameY = 10;
constexpr qreal kNameHeight = 19;
constexpr qreal kTimeY = kNameY + kNameHeight;
// The user module's shared placeholder, shown for an author without an id.
const QString kAvatarPlaceholder = QStringLiteral("SystemAvatar/avatar_placeholder.png");

} // namespace

PostInfoSubCell::PostInfoSubCell(const QRectF& frame)
    : UIView(frame)
{
    const qreal width = frame.width();
    m_avatarView = new CircleAvatarView(QRectF(kAvatarOrigin, kAvatarOrigin, kAvatarSide, kAvatarSide));
    m_avatarView->setImage(UIImage::imageNamed(kDefaultAvatarImage));
    m_avatarView->setUserInteractionEnabled(true);
    addSubview(m_avatarView);

    m_nameLabel = new UILabel(QRectF(kNameX, kNameY, width - kNameX - 9, kNameHeight));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setFont(UIFont::systemFontOfSize(18));
    m_nameLabel->setUserInteractionEnabled(true);
    addSubview(m_nameLabel);

    m_timeLabel = new UILabel(QRectF(kNameX, kTimeY, width - kNameX - 9, frame.height() - kTimeY));
    m_timeLabel->setBackgroundColor(Qt::transparent);
    m_timeLabel->setTextColor(QColor(QStringLiteral("#959595")));
    m_timeLabel->setFont(UIFont::systemFontOfSize(12));
    addSubview(m_timeLabel);

    setTapActionWithBlock(m_avatarView, [this] { tapOnAvatarViewOrNameLabel(); });
    setTapActionWithBlock(m_nameLabel, [this] { tapOnAvatarViewOrNameLabel(); });
}

void PostInfoSubCell::drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post, bool isHotPost)
{
    m_avatarView->setImage(UIImage());
    m_nameLabel->setText(QString());
    m_timeLabel->setText(QString());
    m_userInfo = post ? post->user : nullptr;
    if (!post)
        return;

    if (m_userInfo && m_userInfo->uid != 0) {
        setAvatarWithUid(m_avatarView, m_userInfo->uid);
    } else {
        cancelCurrentUidImageLoad(m_avatarView);
        m_avatarView->setImage(UIImage::imageNamed(kAvatarPlaceholder));
    }
    const QString name = m_userInfo ? m_userInfo->nickname : QString();
    m_nameLabel->setText(name);
    m_timeLabel->setText(LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(post->time)));

    double width = getLabelWidthWithText(name);
    if (!isHotPost && width > m_nameLabel->frame().width())
        width = frame().width() - m_avatarView->frame().right() - 18;
    setNameWidth(width);
}

void PostInfoSubCell::setNameWidth(double width)
{
    m_nameWidth = width;
    QRectF rect = m_nameLabel->frame();
    rect.setWidth(width);
    m_nameLabel->setFrame(rect);
}

void PostInfoSubCell::setTimeWidth(double width)
{
    m_timeWidth = width;
    QRectF rect = m_timeLabel->frame();
    rect.setWidth(width);
    m_timeLabel->setFrame(rect);
}

void PostInfoSubCell::resetFrame()
{
    QRectF rect = m_nameLabel->frame();
    rect.setWidth(nameWidthNew);
    m_nameLabel->setFrame(rect);
}

double PostInfoSubCell::getLabelWidthWithText(const QString& text) const
{
    return std::ceil(QFontMetricsF(m_nameLabel->font()).horizontalAdvance(text));
}

void PostInfoSubCell::tapOnAvatarViewOrNameLabel()
{
    if (jumpToUserHome && m_userInfo)
        jumpToUserHome(m_userInfo->uid);
}
