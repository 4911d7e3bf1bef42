#include "UserStoreEnvironment.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Result.h"

#include <QDir>

namespace {

std::shared_ptr<DbQueue> socialDatabaseQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->snsDatabaseQueue() : nullptr;
}

std::shared_ptr<DbQueue> userDatabaseQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabaseQueue() : nullptr;
}

void executeOn(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values)
{
    ASSERT_TRUE(queue) << "the database is not open";
    queue->inDatabase([&](DbConnection& db) {
        const platform::Status done = db.executeUpdate(sql, values);
        EXPECT_TRUE(done) << sql.toStdString() << ": " << done.error().localizedDescription().toStdString();
    });
}

QStringList columnOf(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values)
{
    QStringList texts;
    if (!queue) {
        ADD_FAILURE() << "the database is not open";
        return texts;
    }
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows) {
            ADD_FAILURE() << sql.toStdString();
            return;
        }
        while (rows.value().next())
            texts << (rows.value().isNull(0) ? QStringLiteral("NULL") : rows.value().text(0));
    });
    return texts;
}

} // namespace

void storetest::userExecute(const QString& sql, const QVariantList& values)
{
    executeOn(userDatabaseQueue(), sql, values);
}

QStringList storetest::userColumn(const QString& sql, const QVariantList& values)
{
    return columnOf(userDatabaseQueue(), sql, values);
}

UserStoreEnvironment::UserStoreEnvironment(quint64 uid, RegisterInterface registerInterface, QString interfaceName)
    : m_uid(uid)
    , m_registerInterface(registerInterface)
    , m_interfaceName(std::move(interfaceName))
{
}

void UserStoreEnvironment::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(m_uid);
    InterfaceFactory& registry = InterfaceFactory::factory();
    m_registerInterface(registry);
    // The upgrade asks the interfaces created so far.
    ASSERT_TRUE(registry.interfaceFor(m_interfaceName));
}

void UserStoreEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Bundle::setMainResourcePath({});
}

bool UserStoreEnvironment::setUpDatabases()
{
    m_databasesOpen = storetest::setUpUserDatabases(cache.path(), m_uid);
    return m_databasesOpen;
}

void UserStoreEnvironment::placeUserDatabase(const QString& script) const
{
    DbConnection db(QDir(cache.path()).filePath(QStringLiteral("103%1.db").arg(m_uid)));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(script));
}

void UserStoreEnvironment::placeSocialDatabase(const QString& script) const
{
    ASSERT_TRUE(QDir(cache.path()).mkpath(QString::number(m_uid)));
    DbConnection db(socialDatabasePath());
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(script));
}

QString UserStoreEnvironment::socialDatabasePath() const
{
    return QDir(cache.path()).filePath(QStringLiteral("%1/SNS.db").arg(m_uid));
}

void UserStoreEnvironment::execute(const QString& sql, const QVariantList& values)
{
    executeOn(socialDatabaseQueue(), sql, values);
}

QStringList UserStoreEnvironment::column(const QString& sql, const QVariantList& values)
{
    return columnOf(socialDatabaseQueue(), sql, values);
}

void UserStoreEnvironment::userExecute(const QString& sql, const QVariantList& values)
{
    storetest::userExecute(sql, values);
}

QStringList UserStoreEnvironment::userColumn(const QString& sql, const QVariantList& values)
{
    return storetest::userColumn(sql, values);
}
