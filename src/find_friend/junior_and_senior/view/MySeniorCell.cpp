#include "find_friend/junior_and_senior/view/MySeniorCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

const QColor kNameColor(0x13, 0x13, 0x13);

UILabel* makeLabel(const QRectF& frame, const QFont& font)
{
    auto* label = new UILabel(frame);
    label->setFont(font);
    label->setTextColor(kNameColor);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

void MySeniorDefaultTitleCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_circleView = new CircleAvatarView(QRectF(14, 29 - 20, 40, 40));
    m_circleView->setImage(UIImage::imageNamed(QStringLiteral("whereIsSenior.png")));
    contentView()->addSubview(m_circleView);
    m_titleLabel = makeLabel(QRectF(m_circleView->frame().right() + 18, 0, 150, 58), welcome_cell::helvetica(18));
    m_titleLabel->setText(QStringLiteral("发现学长学姐"));
    contentView()->addSubview(m_titleLabel);
}

void MySeniorDefaultTitleCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 0);
}

void MySeniorCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_avaterView = new CircleAvatarView(QRectF(14, 30 - 20, 40, 40));
    contentView()->addSubview(m_avaterView);
    m_nameLabel = makeLabel(QRectF(), welcome_cell::helvetica(15));
    contentView()->addSubview(m_nameLabel);
    m_seniorTagBackgroundView = new UIImageView(QRectF(m_nameLabel->frame().right() + 9, 22, 35, 18));
    contentView()->addSubview(m_seniorTagBackgroundView);
}

void MySeniorCell::setUid(std::uint64_t uid)
{
    m_uid = uid;
    setAvatarWithUid(m_avaterView, uid);
    setTextWithUid(m_nameLabel, uid);
}

void MySeniorCell::setUserName(const QString& name)
{
    const QSizeF size = welcome_cell::textSize(name, m_nameLabel->font(), 150);
    m_nameLabel->setText(name);
    m_nameLabel->setFrame(QRectF(m_avaterView->frame().right() + 18, 0, size.width(), 60));
    QRectF tag = m_seniorTagBackgroundView->frame();
    tag.moveLeft(m_nameLabel->frame().right() + 10);
    m_seniorTagBackgroundView->setFrame(tag);
}

void MySeniorCell::setSexType(qint32 sex)
{
    m_sexType = sex;
    if (sex == 1)
        m_seniorTagBackgroundView->setImage(UIImage::imageNamed(QStringLiteral("mySeniorBrotherTag.png")));
    else if (sex == 2)
        m_seniorTagBackgroundView->setImage(UIImage::imageNamed(QStringLiteral("mySeniorSisterTag.png")));
    else if (sex == 0)
        m_seniorTagBackgroundView->setImage(UIImage());
}

void MySeniorCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 49);
}
