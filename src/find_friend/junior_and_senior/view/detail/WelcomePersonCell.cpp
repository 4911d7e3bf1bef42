#include "find_friend/junior_and_senior/view/detail/WelcomePersonCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

WelcomePersonCell::WelcomePersonCell(UITableViewCellStyle style, const QString& reuseIdentifier, QString brotherTag,
                                     QString sisterTag)
    : ZqBaseTableViewCell(style, reuseIdentifier), m_brotherTag(std::move(brotherTag)), m_sisterTag(std::move(sisterTag))
{
}

void WelcomePersonCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_avatarView = new CircleAvatarView(QRectF(14, 30 - 20, 40, 40));
    contentView()->addSubview(m_avatarView);
    m_nameLabel = welcome_cell::makeDarkLabel(QRectF(), welcome_cell::helvetica(15));
    contentView()->addSubview(m_nameLabel);
    m_tagView = new UIImageView(QRectF(m_avatarView->frame().right() + 9, 22, 35, 18));
    contentView()->addSubview(m_tagView);
}

void WelcomePersonCell::setUid(std::uint64_t uid)
{
    m_uid = uid;
    setAvatarWithUid(m_avatarView, uid);
    setTextWithUid(m_nameLabel, uid);
}

void WelcomePersonCell::setUserName(const QString& name)
{
    const QSizeF size = welcome_cell::textSize(name, m_nameLabel->font(), 150);
    m_nameLabel->setText(name);
    m_nameLabel->setFrame(QRectF(m_avatarView->frame().right() + 18, 0, size.width(), 60));
    QRectF tag = m_tagView->frame();
    tag.moveLeft(m_nameLabel->frame().right() + 10);
    m_tagView->setFrame(tag);
}

void WelcomePersonCell::setSexType(qint32 sex)
{
    m_sexType = sex;
    if (sex == 1)
        m_tagView->setImage(UIImage::imageNamed(m_brotherTag));
    else if (sex == 2)
        m_tagView->setImage(UIImage::imageNamed(m_sisterTag));
    else if (sex == 0)
        m_tagView->setImage(UIImage());
}

void WelcomePersonCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 49);
}
