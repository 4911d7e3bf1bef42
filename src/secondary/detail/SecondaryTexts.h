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
