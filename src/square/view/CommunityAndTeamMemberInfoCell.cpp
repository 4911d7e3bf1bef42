#include "square/view/CommunityAndTeamMemberInfoCell.h"

#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>

namespace {

UILabel* makeCardLabel(const QRectF& frame, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setTextColor(QColor(QStringLiteral("#ffffff")));
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

void CommunityAndTeamMemberInfoCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);

    m_avartarBackImageView = new UIView(QRectF(95, 50, 88, 88));
    m_avartarBackImageView->layer()->setCornerRadius(44);
    m_avartarBackImageView->layer()->setMasksToBounds(true);
    m_avartarBackImageView->layer()->setBorderWidth(2);
    m_avartarBackImageView->layer()->setBorderColor(QColor(QStringLiteral("#44505f")));
    m_avartarBackImageView->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_avartarBackImageView);

    m_avartarView = new CircleAvatarView(QRectF(105, 60, 68, 68));
    m_avartarView->setBorderColor(QColor(QStringLiteral("#e1e1e2")));
    m_avartarView->setBorderWith(2);
    m_avartarView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_avartarView);

    m_avatarButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_avatarButton->setFrame(m_avartarView->bounds());
    m_avatarButton->setBackgroundColor(Qt::transparent);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickavatarButton(); });
    m_avartarView->addSubview(m_avatarButton);

    m_userNameLabel = makeCardLabel(QRectF(70, 148, 80, 20), 18);
    contentView()->addSubview(m_userNameLabel);

    m_userRoleImageView = new UIImageView(QRectF(165, 148, 55, 20));
    m_userRoleImageView->setImage(UIImage::imageNamed(QStringLiteral("creater_backImage.png")));
    m_userRoleImageView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_userRoleImageView);

    m_userRoleLabel = makeCardLabel(QRectF(167, 148, 53, 20), 12);
    contentView()->addSubview(m_userRoleLabel);

    const QRectF content = contentView()->frame();
    m_lineImageView = new UIView(QRectF(content.x() + 15, 188, content.width(), 1));
    m_lineImageView->setBackgroundColor(QColor(QStringLiteral("#606a72")));
    contentView()->addSubview(m_lineImageView);
}

void CommunityAndTeamMemberInfoCell::drawUserInfoCellWithUserRole(const QString& role)
{
    const auto user = UserInterface::singleton();
    const std::uint64_t uid = user ? user->curUserUid() : 0;
    m_userNameLabel->setText(user ? user->userName() : QString());
    if (uid != 0)
        setAvatarWithUid(m_avartarView, uid);
    else
        m_avartarView->setImage(UIImage::imageNamed(kAvatarPlaceholder));
    m_userRoleLabel->setText(role);
}

void CommunityAndTeamMemberInfoCell::onclickavatarButton()
{
    if (m_avatarTapDelegate)
        m_avatarTapDelegate->touchAvatar(m_avartarView);
}
