#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QDir>

namespace org_db {

namespace {

// The most variables one statement may bind in the SQLCipher we link, less room for the others.
constexpr qsizetype kChunkSize = 900;

} // namespace

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool inTransaction(const std::function<void(DbConnection&)>& block)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) {
        block(db);
        return true;
    });
}

bool runAll(bool inTransaction, const std::function<bool(DbConnection&)>& statements)
{
    bool allRan = false;
    const auto block = [&](DbConnection& db) { allRan = statements(db); };
    const bool ran = inTransaction ? org_db::inTransaction(block) : inDatabase(block);
    return ran && allRan;
}

bool run(DbConnection& db, const QString& sql, const QVariantList& values)
{
    return static_cast<bool>(db.executeUpdate(sql, values));
}

bool replaceRow(DbConnection& db, const QString& into, const QVariantList& values)
{
    if (db.executeKept(QStringLiteral("INSERT INTO ") + into, values))
        return true;
    return static_cast<bool>(db.executeKept(QStringLiteral("REPLACE INTO ") + into, values));
}

bool update(const QString& sql, const QVariantList& values)
{
    return user_db::update(user_db::currentUserQueue(), sql, values);
}

qint64 firstInteger(const QString& sql, const QVariantList& values)
{
    return user_db::firstInteger(user_db::currentUserQueue(), sql, values);
}

QString userDatabasePath()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabasePath() : QString();
}

QString userTemplatePath()
{
    return QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate);
}

quint32 columnU32(const DbResultSet& row, const QString& column)
{
    return static_cast<quint32>(row.value(column).toLongLong());
}

quint64 columnU64(const DbResultSet& row, const QString& column)
{
    return static_cast<quint64>(row.value(column).toLongLong());
}

bool columnFlag(const DbResultSet& row, const QString& column)
{
    const QVariant value = row.value(column);
    // Flags written by other builds may be texts ("true", "false").
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value.toString() == u'1';
    return value.toLongLong() != 0;
}

QString columnText(const DbResultSet& row, const QString& column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QStringLiteral("") : value.toString();
}

std::optional<quint64> parseId(const QVariant& element)
{
    switch (element.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return element.toULongLong();
    case QMetaType::Double: {
        const double value = element.toDouble();
        if (value < 0 || value != static_cast<double>(static_cast<quint64>(value)))
            return std::nullopt;
        return static_cast<quint64>(value);
    }
    case QMetaType::QString: {
        bool ok = false;
        const quint64 value = element.toString().trimmed().toULongLong(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString placeholders(qsizetype count)
{
    QString marks;
    marks.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return marks;
}

void forEachChunk(const QVariantList& values,
                  const std::function<void(const QString& marks, const QVariantList& chunk)>& run)
{
    for (qsizetype from = 0; from < values.size(); from += kChunkSize) {
        const QVariantList chunk = values.mid(from, kChunkSize);
        run(placeholders(chunk.size()), chunk);
    }
}

DetailUserInfoPtr storedProfile(quint64 uid)
{
    const auto users = UserInterface::singleton();
    return users ? users->userInfoFromDiskSyncWithUid(uid, nullptr) : nullptr;
}

QHash<std::uint64_t, DetailUserInfoPtr> storedProfiles(const QList<std::uint64_t>& uids)
{
    const auto users = UserInterface::singleton();
    if (!users || uids.isEmpty())
        return {};
    return users->usersInfosFromDiskSyncWithUids(uids, nullptr).value_or(QHash<std::uint64_t, DetailUserInfoPtr>());
}

void handOverProfiles(QList<DetailUserInfoPtr> profiles, int mode)
{
    dispatch_async_counted(platform::DispatchQueue::main(), [profiles = std::move(profiles), mode] {
        if (const auto users = UserInterface::singleton())
            users->updateUsersInfos(profiles, mode);
    });
}

} // namespace org_db
