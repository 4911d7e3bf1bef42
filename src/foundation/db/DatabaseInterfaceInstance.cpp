#include "foundation/db/DatabaseInterfaceInstance.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/SetAsideStores.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/db/detail/DatabaseFiles.h"

#include "shell/core/InterfaceFactory.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>

namespace {

// A statement that finds the database locked retries this long before it fails.
constexpr std::chrono::seconds kDatabaseBusyRetryInterval{60};

// The user's folder and databases stay out of device backups. A failure (logged by the sandbox)
// never stops the databases from working.
void leaveOutOfBackups(const QString& path)
{
    (void)platform::Sandbox::excludeFromBackup(path);
}

} // namespace

void DatabaseInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kDatabaseInterface, [&registry] {
        return std::make_shared<DatabaseInterfaceInstance>(registry);
    });
}

std::shared_ptr<DatabaseInterfaceInstance> DatabaseInterfaceInstance::instance(InterfaceFactory& registry)
{
    registerInterface(registry);
    return registry.interfaceFor<DatabaseInterfaceInstance>(InterfaceFactory::kDatabaseInterface);
}

DatabaseInterfaceInstance::DatabaseInterfaceInstance(InterfaceFactory& registry) : m_registry(registry)
{
    if (auto* application = QCoreApplication::instance())
        m_releaseAtQuit = QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                                           [this] { releaseDatabases(); });
}

DatabaseInterfaceInstance::~DatabaseInterfaceInstance()
{
    QObject::disconnect(m_releaseAtQuit);
}

DatabaseSetupContext DatabaseInterfaceInstance::currentSetupContext()
{
    const CurUserInfo& user = CurUserInfo::instance();
    const QString resourcePath = platform::Bundle::mainBundle().resourcePath();
    return DatabaseSetupContext{
        .cachePath = ZqBaseFileConfigManager::shareManager().cachePath(),
        .resourcePath = resourcePath,
        .uid = user.qwUid(),
        .userType = user.userType(),
        .appVersion = OtherUnit::getLocAppVersionInt(),
        .schemaVersions = DatabaseUpdater::schemaVersionsFromResources(resourcePath),
    };
}

bool DatabaseInterfaceInstance::setupDatabase()
{
    return setupDatabase(currentSetupContext());
}

bool DatabaseInterfaceInstance::setupDatabase(const DatabaseSetupContext& context)
{
    std::lock_guard setup(m_setupMutex);
    m_context = context;
    const bool folderReady = createUserDirectory();
    databaseUpdate();
    const bool userOpened = openUserDatabase() != nullptr;
    const bool snsOpened = openSNSDatabase() != nullptr;
    return folderReady && userOpened && snsOpened;
}

QString DatabaseInterfaceInstance::userDatabasePath() const
{
    std::lock_guard lock(m_mutex);
    return m_userDatabasePath;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> DatabaseInterfaceInstance::userDatabaseQueue() const
{
    std::lock_guard lock(m_mutex);
    return m_userDatabaseQueue;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> DatabaseInterfaceInstance::userDatabaseReaderQueue() const
{
    std::lock_guard lock(m_mutex);
    return m_userDatabaseReader;
}

void DatabaseInterfaceInstance::closeUserDatabaseReader()
{
    if (const auto reader = userDatabaseReaderQueue())
        reader->close();
}

QString DatabaseInterfaceInstance::snsDatabasePath() const
{
    std::lock_guard lock(m_mutex);
    return m_snsDatabasePath;
}

std::shared_ptr<DbQueue> DatabaseInterfaceInstance::snsDatabaseQueue() const
{
    std::lock_guard lock(m_mutex);
    return m_snsDatabaseQueue;
}

QString DatabaseInterfaceInstance::userDirectoryPath() const
{
    return platform::format(u"%@/%llu", m_context.cachePath, m_context.uid);
}

QString DatabaseInterfaceInstance::templatePath(const QString& templateName) const
{
    return QDir(m_context.resourcePath).filePath(templateName);
}

DatabaseUpdater DatabaseInterfaceInstance::makeUpdater() const
{
    return DatabaseUpdater(m_context.schemaVersions, m_context.appVersion, m_registry);
}

bool DatabaseInterfaceInstance::createUserDirectory()
{
    std::lock_guard setup(m_setupMutex);
    const QString folder = userDirectoryPath();
    if (QFileInfo::exists(folder))
        return true;
    if (!QDir().mkpath(folder)) {
        LOG_ERROR(u"用户目录创建失败:%@", QStringLiteral("cannot create %1").arg(folder));
        return false;
    }
    leaveOutOfBackups(folder);
    return true;
}

void DatabaseInterfaceInstance::databaseUpdate()
{
    std::lock_guard setup(m_setupMutex);
    const QString userPath = platform::format(u"%@/103%llu.db", m_context.cachePath, m_context.uid);
    const QString snsPath = platform::format(u"%@/%llu/%@", m_context.cachePath, m_context.uid, kSnsTemplate);
    {
        std::lock_guard lock(m_mutex);
        m_userDatabasePath = userPath;
        m_snsDatabasePath = snsPath;
    }
    // Before the upgrade reads it: a store of the former passphrase is rekeyed, one that no key
    // opens is moved aside and made afresh from its template below.
    StoreKeys::bringToStoreKey(userPath);
    const QString userTemplate = m_context.userType == kStudentUserType ? kStudentTemplate : kUserTemplate;
    // Merged only into a store of the running schema, whose tables the merge writes.
    if (databaseUpdateWithPath({{userTemplate, userPath}, {kSnsTemplate, snsPath}}))
        (void)set_aside_stores::mergeInto(userPath);
}

bool DatabaseInterfaceInstance::databaseUpdateWithPath(QHash<QString, QString> templates)
{
    std::lock_guard setup(m_setupMutex);
    const QStringList names = templates.keys();
    for (const QString& name : names) {
        const QString path = templates.value(name);
        if (QFileInfo::exists(path))
            continue;
        if (!copyTemplate(name, path, QStringLiteral("用户数据库复制失败:%@")))
            return false;
        stampVersion(path);
        leaveOutOfBackups(path);
        // A database made from its template now is neither upgraded, backed up nor reset.
        templates.remove(name);
    }

    DatabaseUpdater updater = makeUpdater();
    if (updater.updateDatabaseWithPath(userDatabasePath())) {
        for (const QString& path : std::as_const(templates))
            stampVersion(path);
        return true;
    }

    LOG_ERROR(u"用户数据库升级失败");
    // The previous set-up's connections checkpoint their logs as they close, so the backups are
    // whole, and none of them is left on a file that is about to be replaced.
    closeQueues();
    // Every database is backed up before any is reset: without a backup a reset would lose the
    // user's data, so then all stay as they are and the next login tries the upgrade again.
    for (const QString& path : std::as_const(templates)) {
        if (!backUpDataBaseWithPath(path)) {
            LOG_ERROR(u"the databases are kept as they are, since %@ could not be backed up", path);
            return false;
        }
    }
    for (auto it = templates.cbegin(); it != templates.cend(); ++it) {
        if (!overWriteDataBaseWithPath(it.value(), it.key()))
            return false;
        stampVersion(it.value());
        leaveOutOfBackups(it.value());
    }
    return true;
}

bool DatabaseInterfaceInstance::backUpDataBaseWithPath(const QString& path)
{
    for (const QString& file : dbfiles::withCompanions(path)) {
        const QString backup = file + QStringLiteral(".bak");
        if (!QFileInfo::exists(file)) {
            // A companion backup left from an earlier backup would be restored with this one.
            QFile::remove(backup);
            continue;
        }
        if (platform::Status copied = dbfiles::copyReplacing(file, backup); !copied) {
            LOG_ERROR(u"用户数据库备份失败:%@", copied.error().localizedDescription());
            return false;
        }
    }
    return true;
}

bool DatabaseInterfaceInstance::overWriteDataBaseWithPath(const QString& path, const QString& templateName)
{
    std::lock_guard setup(m_setupMutex);
    const QStringList files = dbfiles::withCompanions(path);
    const QString failureTexts[] = {QStringLiteral("移除用户数据库失败:%@"), QStringLiteral("移除用户数据库wal从库失败:%@"),
                                    QStringLiteral("移除用户数据库shm从库失败:%@")};
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (platform::Status removed = dbfiles::removeIfPresent(files.at(i)); !removed) {
            LOG_ERROR(failureTexts[i], removed.error().localizedDescription());
            return false;
        }
    }
    return copyTemplate(templateName, path, QStringLiteral("用户数据库备份后复制失败:%@"));
}

bool DatabaseInterfaceInstance::copyTemplate(const QString& templateName, const QString& path,
                                             const QString& failureText)
{
    if (platform::Status copied = dbfiles::copyTemplate(templatePath(templateName), path); !copied) {
        LOG_ERROR(failureText, copied.error().localizedDescription());
        return false;
    }
    return true;
}

void DatabaseInterfaceInstance::stampVersion(const QString& path)
{
    if (platform::Status stamped = makeUpdater().updateDatabaseVersionWithPath(path); !stamped)
        LOG_ERROR(u"cannot write the schema version into %@: %@", path, stamped.error().localizedDescription());
}

QList<std::shared_ptr<DbQueue>> DatabaseInterfaceInstance::openQueues() const
{
    std::lock_guard lock(m_mutex);
    QList<std::shared_ptr<DbQueue>> queues;
    for (const std::shared_ptr<DbQueue>& queue : {std::shared_ptr<DbQueue>(m_userDatabaseReader),
                                                  std::shared_ptr<DbQueue>(m_userDatabaseQueue), m_snsDatabaseQueue}) {
        if (queue)
            queues.append(queue);
    }
    return queues;
}

void DatabaseInterfaceInstance::closeQueues()
{
    for (const auto& queue : openQueues())
        queue->close();
}

void DatabaseInterfaceInstance::releaseDatabases()
{
    std::lock_guard setup(m_setupMutex);
    // A background block still holding a queue must not open its file again once the stores
    // are let go: the process is quitting, or (in a test) the folder is about to go.
    for (const auto& queue : openQueues())
        queue->shutDown();
    std::lock_guard lock(m_mutex);
    m_userDatabaseReader.reset();
    m_userDatabaseQueue.reset();
    m_snsDatabaseQueue.reset();
}

std::shared_ptr<ZqEncryptoDatabaseQueue> DatabaseInterfaceInstance::openUserDatabase()
{
    auto queue = openEncryptedDatabaseWithPath(userDatabasePath());
    // Without a reader the reads it would take wait their turn on the queue.
    auto reader = queue ? ZqEncryptoDatabaseQueue::readerOf(*queue) : nullptr;
    if (reader)
        reader->setMaxBusyRetryTimeInterval(kDatabaseBusyRetryInterval);
    std::lock_guard lock(m_mutex);
    m_userDatabaseQueue = queue;
    m_userDatabaseReader = reader;
    return queue;
}

std::shared_ptr<DbQueue> DatabaseInterfaceInstance::openSNSDatabase()
{
    auto queue = openDatabaseWithPath(snsDatabasePath());
    std::lock_guard lock(m_mutex);
    m_snsDatabaseQueue = queue;
    return queue;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> DatabaseInterfaceInstance::openEncryptedDatabaseWithPath(const QString& path)
{
    // Converted here, before the queue opens the file: a plain file is encrypted once, a file
    // of the legacy encrypted layout rewritten once. Where that fails (another connection still
    // has the file open) it stays as it is, and keeps working, until the next set-up.
    platform::Error probeError;
    const bool encrypted = SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path, &probeError);
    const QByteArray passphrase = StoreKeys::storeKey();
    if (encrypted) {
        platform::Status upgraded = SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(path, passphrase);
        // A store whose rekey could not replace it yet still has the configured passphrase.
        if (!upgraded && upgraded.error().code == SQLITE_NOTADB && passphrase != SqliteDBEncryptManager::databasePassphrase())
            upgraded = SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(path, SqliteDBEncryptManager::databasePassphrase());
        if (!upgraded)
            LOG_ERROR(u"cannot convert %@ to the current layout: %@", path, upgraded.error().localizedDescription());
    } else if (probeError.domain.isEmpty()) {
        if (platform::Status converted = SqliteDBEncryptManager::encryptExistDatabase(path, passphrase); !converted)
            LOG_ERROR(u"cannot encrypt %@: %@", path, converted.error().localizedDescription());
    }
    auto queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
    if (queue)
        queue->setMaxBusyRetryTimeInterval(kDatabaseBusyRetryInterval);
    return queue;
}

std::shared_ptr<DbQueue> DatabaseInterfaceInstance::openDatabaseWithPath(const QString& path)
{
    auto queue = DbQueue::databaseQueueWithPath(path);
    if (queue)
        queue->setMaxBusyRetryTimeInterval(kDatabaseBusyRetryInterval);
    return queue;
}
