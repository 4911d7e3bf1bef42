#include "find_friend/junior_and_senior/view/FindMySeniorsCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kTextWidth = 200;
constexpr qreal kRowRight = 290;

UILabel* makeLabel(const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

void FindMySeniorsCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_avatarView = new CircleAvatarView(QRectF(14, 35 - 45.0 / 2, 45, 45));
    contentView()->addSubview(m_avatarView);
    const QColor dark(0x13, 0x13, 0x13);
    const QColor grey(0x72, 0x72, 0x72);
    m_nameLabel = makeLabel(dark);
    m_classLabel = makeLabel(dark);
    m_hometownLabel = makeLabel(grey);
    m_highSchoolLabel = makeLabel(grey);
    for (UILabel* label : {m_nameLabel, m_classLabel, m_hometownLabel, m_highSchoolLabel})
        contentView()->addSubview(label);
    auto* arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("applyArrow.png")));
    arrow->setFrame(QRectF(295, 25, 10, 15));
    contentView()->addSubview(arrow);
}

void FindMySeniorsCell::setUid(std::uint64_t uid)
{
    m_uid = uid;
    setAvatarWithUid(m_avatarView, uid);
}

void FindMySeniorsCell::setUserName(const QString& name)
{
    m_nameLabel->setFont(welcome_cell::helvetica(15));
    m_nameLabel->setText(name);
    m_nameLabel->setFrame(QRectF(QPointF(70, 19), welcome_cell::textSize(name, m_nameLabel->font(), kTextWidth)));
}

void FindMySeniorsCell::setProfessionName(const QString& profession)
{
    m_classLabel->setFont(welcome_cell::helvetica(15));
    m_classLabel->setText(profession);
    const QRectF name = m_nameLabel->frame();
    const qreal x = name.right() + 8;
    m_classLabel->setFrame(QRectF(x, name.y(), kRowRight - x, name.height()));
}

void FindMySeniorsCell::setHometownName(const QString& hometown)
{
    m_hometownLabel->setFont(welcome_cell::helvetica(11));
    m_hometownLabel->setText(hometown);
    const QRectF name = m_nameLabel->frame();
    m_hometownLabel->setFrame(QRectF(QPointF(name.x(), name.bottom() + 6),
                                     welcome_cell::textSize(hometown, m_hometownLabel->font(), kTextWidth)));
}

void FindMySeniorsCell::setHighSchoolName(const QString& highSchool)
{
    m_highSchoolLabel->setFont(welcome_cell::helvetica(11));
    m_highSchoolLabel->setText(highSchool);
    const QRectF hometown = m_hometownLabel->frame();
    const qreal x = hometown.right() + 9;
    m_highSchoolLabel->setFrame(QRectF(x, hometown.y(), kRowRight - x, hometown.height()));
}

void FindMySeniorsCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 49);
}
