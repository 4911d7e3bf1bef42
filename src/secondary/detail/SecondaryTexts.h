#pragma once

#include <QColor>
#include <QString>

namespace secondary_detail {

// The market's text of a key, from its own string table.
QString secondaryText(const QString& key);

// The market's screen background, RGB (241, 239, 239).
inline QColor marketBackgroundColor()
{
    return QColor(241, 239, 239);
}

} // namespace secondary_detail

#include <cstdint>

class UILabel;

namespace secondary_detail {

// A price as the market shows it, without its unit: a whole number (within the float's
// 2^-23) as "%i", anything else as "%g" (so 1234567.5 shows "1.23457e+06").
QString priceText(float price);
// A price followed by the localised price unit.
QString priceWithUnit(float price);
// The text and colour of a status: none for a deal on sale, "done" in orange, "withdrawn" in
// green.
QString statusText(std::int32_t status);
QColor statusColor(std::int32_t status, const QColor& onSale);
// The width of a label's text in its font, rounded up; 0 without text.
qreal textWidthOf(const UILabel* label);

} // namespace secondary_detail
