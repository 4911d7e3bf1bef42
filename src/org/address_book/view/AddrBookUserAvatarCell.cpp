#include "org/address_book/view/AddrBookUserAvatarCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kAvatarSize = 22;
constexpr qreal kAvatarRightMargin = 15;
constexpr qreal kAvatarTop = 11;
constexpr qreal kNameLeft = 200;
constexpr qreal kNameGap = 6;
constexpr qreal kRedPointSize = 5;
constexpr qreal kRedPointOffset = 18;

} // namespace

void AddrBookUserAvatarCell::initSubViews()
{
    AddrBookBaseCell::initSubViews();
    m_userAvatar = new CircleAvatarView(QRectF(0, kAvatarTop, kAvatarSize, kAvatarSize));
    contentView()->addSubview(m_userAvatar);
    m_userName = new UILabel();
    m_userName->setFont(UIFont::systemFontOfSize(12));
    m_userName->setTextColor(QColor(0x5f, 0x5f, 0x5f));
    m_userName->setTextAlignment(NSTextAlignment::Right);
    m_userName->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_userName);
    m_redPointImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("public_first_click.png")));
    m_redPointImageView->setHidden(true);
    contentView()->addSubview(m_redPointImageView);
}

void AddrBookUserAvatarCell::layoutSubviews()
{
    AddrBookBaseCell::layoutSubviews();
    const qreal avatarX = bounds().width() - kAvatarRightMargin - kAvatarSize;
    m_userAvatar->setFrame(QRectF(avatarX, kAvatarTop, kAvatarSize, kAvatarSize));
    m_userName->setFrame(QRectF(kNameLeft, 0, avatarX - kNameLeft - kNameGap, bounds().height()));
    m_redPointImageView->setFrame(QRectF(avatarX + kRedPointOffset, kAvatarTop, kRedPointSize, kRedPointSize));
}
