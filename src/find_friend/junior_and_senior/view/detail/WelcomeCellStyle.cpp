#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "org/view/AddressBookColors.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <limits>

namespace welcome_cell {

void setUpRowBackground(ZqBaseTableViewCell* cell)
{
    auto* selected = new UIView(cell->frame());
    selected->setBackgroundColor(addressBookColors().cellSelect);
    cell->setSelectedBackgroundView(selected);
    cell->setBackgroundColor(Qt::transparent);
}

void drawRow(QPainter& painter, const QRectF& rect, const QRectF& bounds, qreal lineStart)
{
    const AddressBookColors colors = addressBookColors();
    painter.fillRect(rect, colors.cell);
    QPen line(colors.separator, 1);
    line.setCapStyle(Qt::SquareCap);
    painter.setPen(line);
    painter.drawLine(QPointF(lineStart, bounds.height()), QPointF(bounds.width() - 1, bounds.height()));
}

QSizeF textSize(const QString& text, const QFont& font, qreal width)
{
    if (text.isEmpty())
        return {};
    const QRectF limit(0, 0, width, std::numeric_limits<int>::max() / 2);
    return QFontMetricsF(font).boundingRect(limit, Qt::TextWordWrap, text).size();
}

QFont helvetica(qreal size)
{
    return UIFont::fontWithName(QStringLiteral("Helvetica"), size);
}

UILabel* makeDarkLabel(const QRectF& frame, const QFont& font)
{
    auto* label = new UILabel(frame);
    label->setFont(font);
    label->setTextColor(QColor(0x13, 0x13, 0x13));
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace welcome_cell
