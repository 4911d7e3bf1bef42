#pragma once

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbVersionModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>

class AccountSecretCipher;
class UserConfig;

namespace user_detail {

// What the two account stores share: one plain SQLite file in the Documents folder, made from a
// template among the resources and replaced by it while its schema version is 16 or lower; a
// connection per operation that waits up to 60 s for a busy file; and the seventeen columns
// that both tables have, with the ticket and its cipher key sealed (AccountSecretCipher).
class AccountDatabase {
public:
    // Files whose schema version is at most this are replaced by their template.
    static constexpr std::uint64_t kLastResetVersion = 16;

    virtual ~AccountDatabase();
    AccountDatabase(const AccountDatabase&) = delete;
    AccountDatabase& operator=(const AccountDatabase&) = delete;

    const QString& databasePath() const { return m_path; }
    // The version the file had when the store was made (0 for a new file).
    std::uint64_t iSysDbVer() const { return m_iSysDbVer; }

    // The database version of the running application by "versionDatabase.plist".
    static QString getAppDbVer();
    // The file's 'version' row; name "version" and value "0" when there is none.
    DbVersionModel getDbInfoValue() const;
    bool setDbInfoValue(const QString& value) const;
    // Replaces the file at the path (and its "-wal" and "-shm" files) by the template.
    bool overWriteDataBase(const QString& path) const;

protected:
    AccountDatabase(QString path, QString templateName, QString versionOpenFailText, AccountSecretCipher& cipher);

    // Copies the template to a missing file, or resets a file of an old schema; writes the
    // application's version and excludes the file from backups. False when that failed.
    bool prepareFile(const QString& copyFailText, const QString& resetFailText);
    // A connection to the file, or nothing (logged with the text).
    std::unique_ptr<DbConnection> openDatabase(const QString& openFailText) const;

    // The sealed ticket and cipher key a row holds now, which its update may have to keep.
    struct StoredSecrets {
        QString ticket;
        QString blowfish;
    };
    // Those of the row of `table` whose `keyColumn` is `key`; empty when there is none.
    StoredSecrets storedSecrets(DbConnection& db, const QString& table, const QString& keyColumn, const QVariant& key) const;

    // The record's values of the named columns, in that order; "lasttime" is now. The ticket and
    // its cipher key are sealed in place of `stored` (AccountSecretCipher::sealInPlaceOf).
    QVariantList valuesForColumns(const UserConfig& config, const QStringList& columns, const StoredSecrets& stored = {}) const;
    // Reads the seventeen shared columns of the row into the record.
    void readCommonColumns(const DbResultSet& row, UserConfig& config) const;

private:
    QString templatePath() const;

    const QString m_path;
    const QString m_templateName;
    const QString m_versionOpenFailText;
    AccountSecretCipher& m_cipher; // not owned; lives for the process
    std::uint64_t m_iSysDbVer = 0;
};

} // namespace user_detail
