#include "foundation/db/detail/StatementHandle.h"

#include "foundation/db/DbError.h"

#include <sqlite3.h>

namespace dbdetail {

namespace {

int bindOne(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULongLong:
        // Ids above the signed range keep their bits, so they read back unchanged as unsigned.
        return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return SQLITE_MISMATCH;
    const QByteArray utf8 = value.toString().toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

StatementHandle::~StatementHandle()
{
    sqlite3_finalize(m_stmt);
}

void StatementHandle::reset()
{
    sqlite3_reset(m_stmt);
}

platform::Status StatementHandle::bind(const QVariantList& values)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != values.size()) {
        return dberror::make(SQLITE_RANGE, QStringLiteral("the statement takes %1 values, %2 were given")
                                               .arg(expected)
                                               .arg(values.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const int rc = bindOne(m_stmt, i + 1, values.at(i));
        if (rc == SQLITE_MISMATCH) {
            return dberror::make(dberror::UnsupportedValue,
                                 QStringLiteral("value %1 of type %2 has no SQLite form")
                                     .arg(i + 1)
                                     .arg(QString::fromLatin1(values.at(i).typeName())));
        }
        if (rc != SQLITE_OK)
            return lastError();
    }
    return {};
}

platform::Error StatementHandle::lastError() const
{
    return dberror::make(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace dbdetail
