#include "foundation/db/DatabaseUpdater.h"

#include "foundation/db/DbConnection.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDir>

#include <algorithm>

namespace {

// A stored version number: the text's leading digits as the platform reads them ("12" and
// "12abc" give 12), 0 for anything else.
std::uint64_t storedVersionNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const std::uint64_t value = trimmed.left(digits).toULongLong(&ok);
    return ok ? value : 0;
}

} // namespace

DatabaseUpdater::DatabaseUpdater(QVariantList schemaVersions, std::int64_t appVersion, InterfaceFactory& registry)
    : m_schemaVersions(std::move(schemaVersions))
    , m_appVersion(appVersion)
    , m_registry(registry)
{
}

QVariantList DatabaseUpdater::schemaVersionsFromResources(const QString& resourcePath)
{
    const QString path = QDir(resourcePath).filePath(QStringLiteral("versionDatabase.plist"));
    const platform::Result<QVariant> list = platform::PropertyList::readFile(path);
    if (!list) {
        LOG_ERROR(u"cannot read %@: %@", path, list.error().localizedDescription());
        return {};
    }
    return list.value().toMap().value(QStringLiteral("versions")).toList();
}

bool DatabaseUpdater::updateDatabaseWithPath(const QString& path)
{
    m_iLocalVersion = static_cast<std::int64_t>(storedVersionNumber(getDBInfoValue(path).sValue));
    const std::int64_t running = getCurrentAppDBVersion().toLongLong();
    if (m_iLocalVersion == running)
        return true;
    bool allMigrated = true;
    for (const auto& module : m_registry.interfaces()) {
        if (!module->databaseUpdate(m_iLocalVersion))
            allMigrated = false;
    }
    return allMigrated;
}

platform::Status DatabaseUpdater::updateDatabaseVersionWithPath(const QString& path) const
{
    return setDBInfoValue(getCurrentAppDBVersion(), path);
}

DbVersionModel DatabaseUpdater::getDBInfoValue(const QString& path)
{
    DbVersionModel model{QStringLiteral(""), QStringLiteral("")};
    DbConnection db(path);
    if (!db.openMaybeEncrypto())
        return model;
    auto rows = db.executeQuery(QStringLiteral("SELECT * FROM paramdef WHERE name='version'"));
    if (!rows || !rows.value().next())
        return model;
    const DbResultSet& row = rows.value();
    const int name = row.columnIndex(QStringLiteral("name"));
    const int value = row.columnIndex(QStringLiteral("value"));
    if (row.isNull(name) || row.isNull(value))
        return {QStringLiteral("version"), QStringLiteral("0")};
    return {row.text(name), row.text(value)};
}

platform::Status DatabaseUpdater::setDBInfoValue(const QVariant& value, const QString& path)
{
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened)
        return opened;
    return db.executeUpdate(QStringLiteral("UPDATE paramdef set value = ?  WHERE name = 'version'"), {value});
}

QVariant DatabaseUpdater::getCurrentAppDBVersion() const
{
    std::int32_t largest = 0;
    for (const QVariant& entry : m_schemaVersions) {
        const QVariantMap version = entry.toMap();
        const QVariant schema = version.value(QStringLiteral("databaseversion"));
        if (version.value(QStringLiteral("versiontitle")).toLongLong() == m_appVersion)
            return schema;
        largest = std::max(largest, schema.toInt());
    }
    return QString::number(largest);
}

platform::Status DatabaseUpdater::runMigration(const QString& path, const QStringList& statements)
{
    if (statements.isEmpty())
        return {};
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened)
        return opened;
    if (platform::Status began = db.beginTransaction(); !began)
        return began;
    for (const QString& statement : statements) {
        if (platform::Status ran = db.executeUpdate(statement); !ran) {
            (void)db.rollback();
            return ran;
        }
    }
    platform::Status committed = db.commit();
    if (!committed)
        (void)db.rollback();
    return committed;
}
