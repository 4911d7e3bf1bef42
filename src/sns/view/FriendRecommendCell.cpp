#include "sns/view/FriendRecommendCell.h"

#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

constexpr qreal kAvatarSide = 50;

UILabel* makeLabel(const QColor& color, qreal fontSize)
{
    auto* label = new UILabel;
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setFont(UIFont::boldSystemFontOfSize(fontSize));
    return label;
}

} // namespace

FriendRecommendCell::FriendRecommendCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      m_avatarImageView(new UIImageView(QRectF(15, 5, kAvatarSide, kAvatarSide))),
      m_nameLabel(makeLabel(QColor(94, 80, 67), 18)),
      m_memoLabel(makeLabel(QColor(144, 127, 111), 15)),
      m_followButton(new UIButton(UIButtonType::Custom))
{
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
    m_avatarImageView->setUserInteractionEnabled(true);
    m_avatarImageView->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer* tap) {
        if (tap->state() == UIGestureRecognizerState::Recognized && tap->view() == m_avatarImageView && m_delegate)
            m_delegate->friendRecommendCelDidClickAvatarWithUid(m_uid);
    }));
    m_followButton->setImage(UIImage::imageNamed(QStringLiteral("adsbk_add_friend.png")), UIControlStateFlag::Normal);
    m_followButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFollowAction(); });
    for (UIView* subview : {static_cast<UIView*>(m_avatarImageView), static_cast<UIView*>(m_nameLabel),
                            static_cast<UIView*>(m_memoLabel), static_cast<UIView*>(m_followButton)})
        contentView()->addSubview(subview);
}

void FriendRecommendCell::onFollowAction()
{
    if (m_delegate)
        m_delegate->friendRecommendCellDoFollowWithUid(m_uid);
}

void FriendRecommendCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal textX = m_avatarImageView->frame().right() + 10;
    m_nameLabel->setFrame(QRectF(textX, 5, 100, 20));
    m_memoLabel->setFrame(QRectF(textX, m_nameLabel->frame().bottom() + 5, 150, 20));
    m_followButton->setFrame(QRectF(contentView()->bounds().width() - 65, 0, 60, 60));
}
