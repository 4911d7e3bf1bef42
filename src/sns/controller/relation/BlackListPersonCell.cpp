#include "sns/controller/relation/BlackListPersonCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

BlackListPersonCell::BlackListPersonCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* ring = new UIImageView(QRectF(4, -1, 64, 64));
    ring->setImage(UIImage::imageNamed(QStringLiteral("set_picture.png")));
    contentView()->addSubview(ring);
    m_avatar = new UIImageView(QRectF(13, 8, 46, 46));
    contentView()->addSubview(m_avatar);
    m_name = new UILabel(QRectF(70, 25, 160, 15));
    m_name->setFont(UIFont::systemFontOfSize(15));
    m_name->setTextColor(QColor(0x58, 0x49, 0x3c));
    m_name->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_name);
    m_remove = UIButton::buttonWithType(UIButtonType::System);
    m_remove->setFrame(QRectF(230, 20, 80, 25));
    m_remove->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_remove->setTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList")),
                       UIControlStateFlag::Normal);
    contentView()->addSubview(m_remove);
}
