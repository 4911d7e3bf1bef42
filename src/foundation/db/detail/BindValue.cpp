#include "foundation/db/detail/BindValue.h"

#include <sqlite3.h>

namespace dbdetail {

int bindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Values above the signed range keep their bits, so they read back unchanged as unsigned.
        return sqlite3_bind_int64(statement, position, static_cast<sqlite3_int64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return SQLITE_MISMATCH;
    const QByteArray text = value.toString().toUtf8();
    return sqlite3_bind_text64(statement, position, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

QString mismatchMessage(int position, const QVariant& value)
{
    return QStringLiteral("value %1 of type %2 has no SQLite form").arg(position).arg(QString::fromLatin1(value.typeName()));
}

} // namespace dbdetail
