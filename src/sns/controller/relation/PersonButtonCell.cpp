#include "sns/controller/relation/PersonButtonCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "ui_framework/hud/HUDPanelView.h"

PersonButtonCell::PersonButtonCell(const QString& reuseIdentifier, const Look& look)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* ring = new UIImageView(QRectF(4, -1, 64, 64));
    ring->setImage(UIImage::imageNamed(QStringLiteral("set_picture.png")));
    contentView()->addSubview(ring);
    m_avatar = new UIImageView(QRectF(13, 8, 46, 46));
    contentView()->addSubview(m_avatar);
    m_name = new UILabel(look.nameFrame);
    m_name->setFont(UIFont::systemFontOfSize(look.nameFontSize));
    m_name->setTextColor(QColor(0x58, 0x49, 0x3c));
    m_name->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_name);
    m_remove = UIButton::buttonWithType(UIButtonType::System);
    m_remove->setFrame(QRectF(230, 20, 80, 25));
    m_remove->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_remove->setTitle(look.buttonTitle, UIControlStateFlag::Normal);
    contentView()->addSubview(m_remove);
}

void showPeopleMask(QPointer<HUDPanelView>& mask, UIView* parent, const QRectF& frame, const QString& text)
{
    if (mask || !parent)
        return;
    mask = new HUDPanelView(parent);
    mask->setFrame(frame);
    mask->setLabelText(text);
    parent->addSubview(mask);
    mask->show(true);
}

void hidePeopleMask(QPointer<HUDPanelView>& mask)
{
    if (!mask)
        return;
    mask->hide(false);
    mask->deleteLater();
    mask = nullptr;
}
