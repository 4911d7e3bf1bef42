#include "foundation/db/detail/BindValue.h"

#include <sqlite3.h>

namespace dbdetail {

namespace {

// The number read as the type the value holds, which skips the variant's general conversion.
template<typename Number>
int bindInteger(sqlite3_stmt* statement, int position, const QVariant& value)
{
    // Unsigned values above the signed range keep their bits, so they read back unchanged as
    // unsigned.
    return sqlite3_bind_int64(statement, position, static_cast<sqlite3_int64>(value.value<Number>()));
}

int bindText(sqlite3_stmt* statement, int position, const QString& value)
{
    const QByteArray text = value.toUtf8();
    return sqlite3_bind_text64(statement, position, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

int bindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bindInteger<bool>(statement, position, value);
    case QMetaType::Int:
        return bindInteger<int>(statement, position, value);
    case QMetaType::UInt:
        return bindInteger<uint>(statement, position, value);
    case QMetaType::Long:
        return bindInteger<long>(statement, position, value);
    case QMetaType::LongLong:
        return bindInteger<qlonglong>(statement, position, value);
    case QMetaType::Short:
        return bindInteger<short>(statement, position, value);
    case QMetaType::UShort:
        return bindInteger<ushort>(statement, position, value);
    case QMetaType::Char:
        return bindInteger<char>(statement, position, value);
    case QMetaType::SChar:
        return bindInteger<signed char>(statement, position, value);
    case QMetaType::UChar:
        return bindInteger<uchar>(statement, position, value);
    case QMetaType::ULong:
        return bindInteger<ulong>(statement, position, value);
    case QMetaType::ULongLong:
        return bindInteger<qulonglong>(statement, position, value);
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QString: // the held text, without a copy of it first
        return bindText(statement, position, *static_cast<const QString*>(value.constData()));
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return SQLITE_MISMATCH;
    return bindText(statement, position, value.toString());
}

QString mismatchMessage(int position, const QVariant& value)
{
    return QStringLiteral("value %1 of type %2 has no SQLite form").arg(position).arg(QString::fromLatin1(value.typeName()));
}

} // namespace dbdetail
