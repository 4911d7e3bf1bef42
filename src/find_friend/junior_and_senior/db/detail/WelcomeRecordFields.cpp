#include "find_friend/junior_and_senior/db/detail/WelcomeRecordFields.h"

#include <QDateTime>

namespace welcome_record_fields {

namespace {

bool isAbsent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

quint64 uid(const QVariant& value)
{
    if (isAbsent(value))
        return 0;
    bool ok = false;
    // Integers come as 64-bit integers from the JSON reader, never through a double.
    const quint64 id = value.toULongLong(&ok);
    return ok ? id : 0;
}

QString text(const QVariant& value)
{
    return isAbsent(value) ? QString() : value.toString();
}

qint32 sex(const QVariant& value)
{
    const int code = isAbsent(value) ? 0 : value.toInt();
    return code == 1 || code == 2 ? code : 0;
}

QString joinYear(const QVariant& seconds)
{
    const qint64 moment = isAbsent(seconds) ? 0 : seconds.toLongLong();
    return QString::number(QDateTime::fromSecsSinceEpoch(moment).date().year());
}

} // namespace welcome_record_fields
