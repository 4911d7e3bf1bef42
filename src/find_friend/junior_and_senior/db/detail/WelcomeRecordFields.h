#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// How the freshman-welcome records read the fields the two of them share, from a list item of
// the welcome-new service and from a table row.
namespace welcome_record_fields {

// A user id from a JSON number or decimal text; 0 when missing or not a number.
quint64 uid(const QVariant& value);
// A text field: null when missing or JSON null, numbers as their decimal text.
QString text(const QVariant& value);
// A sex code: 2 and 1 stay, anything else (missing, 3, text) is 0 "not given".
qint32 sex(const QVariant& value);
// The calendar year in the device's time zone of a moment in seconds since 1970 (0 when
// missing), as decimal text.
QString joinYear(const QVariant& seconds);

} // namespace welcome_record_fields
