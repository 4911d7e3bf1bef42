#pragma once

#include "foundation/db/DbVersionModel.h"

#include "platform/Result.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

class InterfaceFactory;

// Keeps the schema version of the per-user databases and runs the modules' migrations.
//
// Each database holds its schema version in the 'version' row of its `paramdef` table. The
// resource "versionDatabase.plist" names the schema version of each application version; when
// the version in the user database differs from the running one, every module interface of the
// registry migrates its own tables from the stored version.
class DatabaseUpdater {
public:
    // `schemaVersions`: the "versions" list of "versionDatabase.plist" (entries with
    // "versiontitle", an application version in integer form, and "databaseversion");
    // `appVersion`: the running application version in integer form.
    DatabaseUpdater(QVariantList schemaVersions, std::int64_t appVersion, InterfaceFactory& registry);

    // The "versions" list of the resource "versionDatabase.plist" in the resource folder; empty
    // (and logged) when it is missing or malformed.
    static QVariantList schemaVersionsFromResources(const QString& resourcePath);

    // Brings the database at the path to the running schema version: true when it already is or
    // every module migrated it. Every module is asked, also after one failed. Writes no version;
    // the caller does that afterwards.
    bool updateDatabaseWithPath(const QString& path);

    // Writes the running schema version into the database at the path.
    platform::Status updateDatabaseVersionWithPath(const QString& path) const;

    // The database's 'version' row: empty texts when the database cannot be opened or has no
    // such row, name "version" and value "0" when a column of the row is null. All of these
    // read as version 0.
    static DbVersionModel getDBInfoValue(const QString& path);
    // Updates the 'version' row; a database without one is left unchanged.
    static platform::Status setDBInfoValue(const QVariant& value, const QString& path);

    // The running schema version: the entry of the running application version as stored
    // (text or number), else the largest schema version of the list as decimal text.
    QVariant getCurrentAppDBVersion() const;

    // The version the last updateDatabaseWithPath() read from the database.
    std::int64_t iLocalVersion() const { return m_iLocalVersion; }
    void setILocalVersion(std::int64_t version) { m_iLocalVersion = version; }

    // What a module's migration does: opens the database at the path (plain or encrypted) and
    // runs the statements in one transaction, committing only when all of them succeeded.
    // Nothing to run succeeds at once.
    static platform::Status runMigration(const QString& path, const QStringList& statements);

private:
    QVariantList m_schemaVersions;
    std::int64_t m_appVersion;
    InterfaceFactory& m_registry; // not owned; the registry lives for the process
    std::int64_t m_iLocalVersion = 0;
};
