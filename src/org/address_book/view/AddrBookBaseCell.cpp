#include "org/address_book/view/AddrBookBaseCell.h"

#include "org/view/AddressBookColors.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QPainter>

void AddrBookBaseCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    auto* selected = new UIView();
    selected->setBackgroundColor(addressBookColors().cellSelect);
    setSelectedBackgroundView(selected);

    m_categoryAvatar = new CircleAvatarView(QRectF(17, 6, 32, 32));
    contentView()->addSubview(m_categoryAvatar);
    m_categoryName = new UILabel(QRectF(59, 0, 100, 44));
    m_categoryName->setBackgroundColor(Qt::transparent);
    m_categoryName->setTextColor(QColor(0x13, 0x13, 0x13));
    m_categoryName->setFont(UIFont::systemFontOfSize(15));
    m_categoryName->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_categoryName);
}

void AddrBookBaseCell::drawRect(QPainter& painter, const QRectF& rect)
{
    const AddressBookColors colors = addressBookColors();
    painter.fillRect(rect, colors.cell);
    QPen line(colors.separator, 1);
    line.setCapStyle(Qt::SquareCap);
    painter.setPen(line);
    const qreal height = bounds().height();
    painter.drawLine(QPointF(49, height), QPointF(bounds().width() - 1, height));
}
