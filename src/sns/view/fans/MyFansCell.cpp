#include "sns/view/fans/MyFansCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPainter>

namespace {

// The address book's row colours (the application's colour theme).
const QColor kFanRowColour(0xf9, 0xf9, 0xf9);
const QColor kFanRowSelectedColour(0xc7, 0xc7, 0xc7);
const QColor kFanSeparatorColour(0xdf, 0xdf, 0xdf);
const QColor kFanNameColour(0x13, 0x13, 0x13);

} // namespace

void MyFansCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(kFanRowSelectedColour);
    setSelectedBackgroundView(selected);
    setBackgroundColor(Qt::transparent);

    m_avaterView = new CircleAvatarView(QRectF(14, 10, 40, 40));
    contentView()->addSubview(m_avaterView);
    const QRectF avatar = m_avaterView->frame();
    m_sexImageView = new UIImageView(QRectF(avatar.right() - 15, avatar.bottom() - 15, 15, 15));
    contentView()->addSubview(m_sexImageView);
    m_nameLabel = new UILabel(QRectF(avatar.right() + 19, 0, 150, 60));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextAlignment(NSTextAlignment::Left);
    m_nameLabel->setTextColor(kFanNameColour);
    m_nameLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_nameLabel);
    m_attentionBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_attentionBtn->setFrame(QRectF(245, 17.5, 63, 25));
    m_attentionBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_attentionBtn->addTarget(m_attentionBtn, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAttendFriend(); });
    contentView()->addSubview(m_attentionBtn);
    setAttentionStatus(false);
}

void MyFansCell::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, kFanRowColour);
    QPen line(kFanSeparatorColour, 1);
    line.setCapStyle(Qt::SquareCap);
    painter.setPen(line);
    const qreal y = bounds().height() - 0.5;
    painter.drawLine(QPointF(49, y), QPointF(bounds().width() - 1, y));
}

void MyFansCell::setUid(std::uint64_t uid)
{
    m_uid = uid;
    setAvatarWithUid(m_avaterView, uid);
    setTextWithUid(m_nameLabel, uid);
}

void MyFansCell::setUserName(const QString& name)
{
    m_userName = name;
    m_nameLabel->setText(name);
}

void MyFansCell::setSexType(std::int32_t sex)
{
    m_sexType = sex;
    if (sex == 1)
        m_sexImageView->setImage(UIImage::imageNamed(QStringLiteral("find_result_boy.png")));
    else if (sex == 2)
        m_sexImageView->setImage(UIImage::imageNamed(QStringLiteral("find_result_girl.png")));
    else if (sex == 0)
        m_sexImageView->setImage(UIImage());
}

void MyFansCell::setAttentionStatus(bool followed)
{
    m_attentionStatus = followed;
    attention_button::setFollowed(m_attentionBtn, followed);
}

void MyFansCell::onAttendFriend()
{
    if (m_delegate)
        m_delegate->clickAttentionBtn(m_uid);
}
