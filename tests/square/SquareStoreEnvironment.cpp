#include "SquareStoreEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/db/SquareDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QDir>

void SquareStoreEnvironment::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
    InterfaceFactory& registry = InterfaceFactory::factory();
    LifeSquareInterface::registerInterface(registry);
    // The upgrade asks the interfaces created so far.
    ASSERT_TRUE(registry.interfaceFor(InterfaceFactory::kLifeSquareInterface));
}

void SquareStoreEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Bundle::setMainResourcePath({});
}

bool SquareStoreEnvironment::setUpDatabases()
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

void SquareStoreEnvironment::placeUserDatabase(const QString& script) const
{
    DbConnection db(QDir(cache.path()).filePath(QStringLiteral("103%1.db").arg(kMe)));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(script));
}

void SquareStoreEnvironment::placeSocialDatabase(const QString& script) const
{
    ASSERT_TRUE(QDir(cache.path()).mkpath(QString::number(kMe)));
    DbConnection db(socialDatabasePath());
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(script));
}

QString SquareStoreEnvironment::socialDatabasePath() const
{
    return QDir(cache.path()).filePath(QStringLiteral("%1/SNS.db").arg(kMe));
}

void SquareStoreEnvironment::execute(const QString& sql, const QVariantList& values)
{
    const auto queue = SquareDao::snsDatabaseQueue();
    ASSERT_TRUE(queue);
    bool done = false;
    queue->inDatabase([&](DbConnection& db) { done = db.executeUpdate(sql, values).ok(); });
    EXPECT_TRUE(done) << sql.toStdString();
}

QStringList SquareStoreEnvironment::column(const QString& sql, const QVariantList& values)
{
    QStringList texts;
    const auto queue = SquareDao::snsDatabaseQueue();
    if (!queue) {
        ADD_FAILURE() << "no social database";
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
