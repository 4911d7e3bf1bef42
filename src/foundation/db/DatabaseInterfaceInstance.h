#pragma once

#include "foundation/db/DatabaseSetupContext.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "shell/core/BaseInterface.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <memory>
#include <mutex>

class InterfaceFactory;

// The database module's interface: sets up the current user's two databases at every login and
// hands their queues and paths to the feature DAOs.
//
// The user database ("<cache>/103<uid>.db", beside the user's folder) is encrypted with the
// store key (StoreKeys); the social database ("<cache>/<uid>/SNS.db") is plain. A set-up creates
// the user's folder, brings an existing user database to the store key, copies a missing
// database from its template, upgrades the schema through
// every module (DatabaseUpdater), resets the databases to their templates after a failed
// upgrade (only once they are backed up), and opens each database behind a serial queue.
//
// Thread-safe: the set-up runs on the login's thread while DAOs read the fields from theirs.
class DatabaseInterfaceInstance : public BaseInterface {
public:
    static inline const QString kUserTemplate = QStringLiteral("user.db");
    static inline const QString kStudentTemplate = QStringLiteral("student.db");
    static inline const QString kSnsTemplate = QStringLiteral("SNS.db");
    static constexpr std::int64_t kStudentUserType = 2;

    // The registry's database interface, created on first use unless the application or a
    // test registered another.
    static std::shared_ptr<DatabaseInterfaceInstance> instance(InterfaceFactory& registry);
    // Registers the creator of the database interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Releases the databases when the application is about to quit (releaseDatabases()).
    explicit DatabaseInterfaceInstance(InterfaceFactory& registry);
    ~DatabaseInterfaceInstance() override;

    // Prepares and opens both databases of the user the context names. True when the user's
    // folder exists (or was made) and both queues are open. Runs synchronously; the feature
    // modules are told of the login only afterwards.
    bool setupDatabase(const DatabaseSetupContext& context);
    // The same for the user logged in now, with the configured cache folder, the bundle's
    // resources and the running version.
    bool setupDatabase();
    static DatabaseSetupContext currentSetupContext();

    // Closes both databases for good and lets their queues go; a DAO asking afterwards finds
    // none until the next set-up, and a block that still holds one of the queues finds its
    // connection closed. Runs as the application quits, before the application object goes: a
    // queue's thread cannot be stopped once it has.
    void releaseDatabases();

    QString userDatabasePath() const;
    std::shared_ptr<ZqEncryptoDatabaseQueue> userDatabaseQueue() const;
    // A read-only connection to the user database beside its queue's, for reads that need not
    // wait for the queue's blocks; nullptr when it could not be opened (or before a set-up).
    std::shared_ptr<ZqEncryptoDatabaseQueue> userDatabaseReaderQueue() const;
    // Closes the reader's connection until its next read, so that what it holds goes back while
    // the program is quiet.
    void closeUserDatabaseReader();
    QString snsDatabasePath() const;
    std::shared_ptr<DbQueue> snsDatabaseQueue() const;

    // The steps of the set-up, on the context of the set-up under way.
    bool createUserDirectory();
    void databaseUpdate();
    using BaseInterface::databaseUpdate;
    // Templates by name to database paths: copies the missing ones, upgrades, and after a
    // failed upgrade backs up and resets the ones that existed. False when a copy, a backup or
    // a reset failed.
    bool databaseUpdateWithPath(QHash<QString, QString> templates);
    // Copies the database and its "-wal" and "-shm" files to "<file>.bak".
    bool backUpDataBaseWithPath(const QString& path);
    // Replaces the database (and its companions) by a copy of the template.
    bool overWriteDataBaseWithPath(const QString& path, const QString& templateName);
    std::shared_ptr<ZqEncryptoDatabaseQueue> openUserDatabase();
    std::shared_ptr<DbQueue> openSNSDatabase();
    std::shared_ptr<ZqEncryptoDatabaseQueue> openEncryptedDatabaseWithPath(const QString& path);
    std::shared_ptr<DbQueue> openDatabaseWithPath(const QString& path);

private:
    QString userDirectoryPath() const;
    QString templatePath(const QString& templateName) const;
    // Copies a template to a database path that has no file.
    bool copyTemplate(const QString& templateName, const QString& path, const QString& failureText);
    void stampVersion(const QString& path);
    DatabaseUpdater makeUpdater() const;
    // The queues now in the fields.
    QList<std::shared_ptr<DbQueue>> openQueues() const;
    // Closes the connections of the queues now in the fields (a later block reopens them).
    void closeQueues();

    InterfaceFactory& m_registry; // not owned; the registry lives for the process
    QMetaObject::Connection m_releaseAtQuit;

    std::recursive_mutex m_setupMutex; // one set-up at a time; its steps may be called alone
    DatabaseSetupContext m_context;    // guarded by m_setupMutex; the set-up under way

    mutable std::mutex m_mutex;
    QString m_userDatabasePath;                               // guarded by m_mutex
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_userDatabaseQueue; // guarded by m_mutex
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_userDatabaseReader; // guarded by m_mutex
    QString m_snsDatabasePath;                                // guarded by m_mutex
    std::shared_ptr<DbQueue> m_snsDatabaseQueue;              // guarded by m_mutex
};
