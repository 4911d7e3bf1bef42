#include "find_friend/junior_and_senior/view/MyJuniorApplyCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void MyJuniorApplyCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_avaterView = new CircleAvatarView(QRectF(14, 28 - 20, 40, 40));
    contentView()->addSubview(m_avaterView);
    const QRectF avatar = m_avaterView->frame();
    m_sexImageView = new UIImageView(QRectF(avatar.right() - 15, avatar.bottom() - 15, 15, 15));
    contentView()->addSubview(m_sexImageView);
    m_nameLabel = new UILabel(QRectF(avatar.right() + 9, 0, 150, 56));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextColor(QColor(0x13, 0x13, 0x13));
    m_nameLabel->setTextAlignment(NSTextAlignment::Left);
    m_nameLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_nameLabel);
    m_agreementBtn = new UIButton(UIButtonType::Custom, QRectF(245, 28 - 12.5, 63, 25));
    m_agreementBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_agreementBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAgreeJuniorApply(); });
    contentView()->addSubview(m_agreementBtn);
}

void MyJuniorApplyCell::setUid(std::uint64_t uid)
{
    m_uid = uid;
    setAvatarWithUid(m_avaterView, uid);
    setTextWithUid(m_nameLabel, uid);
}

void MyJuniorApplyCell::setUserName(const QString& name)
{
    m_nameLabel->setText(name);
}

void MyJuniorApplyCell::setSexType(qint32 sex)
{
    m_sexType = sex;
    if (sex == 1)
        m_sexImageView->setImage(UIImage::imageNamed(QStringLiteral("applylist_boy.png")));
    else if (sex == 2)
        m_sexImageView->setImage(UIImage::imageNamed(QStringLiteral("applylist_girl.png")));
    else if (sex == 0)
        m_sexImageView->setImage(UIImage());
}

void MyJuniorApplyCell::setAgreeStatus(bool agreed)
{
    m_agreeStatus = agreed;
    m_agreementBtn->setTitle(agreed ? QStringLiteral("已同意") : QStringLiteral("同意"), UIControlStateFlag::Normal);
    m_agreementBtn->setEnabled(!agreed);
    m_agreementBtn->setBackgroundImage(
        UIImage::imageNamed(agreed ? QStringLiteral("has_attention_btn_bg.png") : QStringLiteral("attention_btn_bg.png")),
        UIControlStateFlag::Normal);
}

void MyJuniorApplyCell::onAgreeJuniorApply()
{
    if (m_delegate)
        m_delegate->clickAgreeApplyBtn(m_uid);
}

void MyJuniorApplyCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 49);
}
