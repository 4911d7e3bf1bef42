#include "org/view/AddressBookRows.h"

#include "org/view/AddressBookColors.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QPainter>
#include <QPen>

void drawAddressBookRow(QPainter& painter, const QRectF& rect)
{
    const AddressBookColors theme = addressBookColors();
    painter.fillRect(rect, theme.cell);
    QPen line(theme.separator, 1);
    line.setCapStyle(Qt::SquareCap);
    painter.setPen(line);
    painter.drawLine(QPointF(52, rect.height()), QPointF(rect.width() - 1, rect.height()));
}

UILabel* makeRowLabel(qreal fontSize, const QColor& color, NSTextAlignment alignment)
{
    auto* label = new UILabel;
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    label->setText(QStringLiteral(""));
    return label;
}
