#include "GroupStoreEnvironment.h"

#include "group/GroupInterfaceInstance.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QDir>

void GroupStoreEnvironment::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
    InterfaceFactory& registry = InterfaceFactory::factory();
    GroupInterfaceInstance::registerInterface(registry);
    // The upgrade asks the interfaces created so far.
    ASSERT_TRUE(std::dynamic_pointer_cast<GroupInterfaceInstance>(registry.groupInterface()));
}

void GroupStoreEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Bundle::setMainResourcePath({});
}

bool GroupStoreEnvironment::setUpDatabases()
{
    DatabaseSetupContext context;
    context.cachePath = cache.path();
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = kMe;
    context.userType = 1;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    m_databasesOpen = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
    return m_databasesOpen;
}

void GroupStoreEnvironment::placeUserDatabase(const QString& script) const
{
    DbConnection db(QDir(cache.path()).filePath(QStringLiteral("103%1.db").arg(kMe)));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(script));
}

void GroupStoreEnvironment::execute(const QString& sql, const QVariantList& values)
{
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    ASSERT_TRUE(queue);
    bool done = false;
    queue->inDatabase([&](DbConnection& db) { done = db.executeUpdate(sql, values).ok(); });
    EXPECT_TRUE(done) << sql.toStdString();
}

QStringList GroupStoreEnvironment::column(const QString& sql, const QVariantList& values)
{
    QStringList texts;
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    if (!queue) {
        ADD_FAILURE() << "no user database";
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
