#include "find_friend/view/AddFriendBaseTableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

AddFriendBaseTableViewCell::AddFriendBaseTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_avatarView(new CircleAvatarView(QRectF(0, 0, 40, 40)))
    , m_avatarButton(new UIButton(UIButtonType::Custom, QRectF(0, 0, 40, 40)))
    , m_nameLabel(new UILabel)
    , m_triangleImageView(new UIImageView(UIImage::imageNamed(QStringLiteral("triangle_arrow.png"))))
{
    m_avatarView->setInnerBackgroundColor(Qt::white);
    contentView()->addSubview(m_avatarView);
    m_avatarButton->setBackgroundColor(Qt::transparent);
    m_avatarButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_avatarButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFaceClick(); });
    m_avatarView->addSubview(m_avatarButton);
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_triangleImageView);
}

void AddFriendBaseTableViewCell::onFaceClick()
{
    if (m_delegate && m_indexPath.isValid())
        m_delegate->userfaceDidClickWithIndexPath(m_indexPath);
}
