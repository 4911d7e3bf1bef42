#include "OrgStoreEnvironment.h"

#include "org/TovaneUnvOrgInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

DetailUserInfoPtr RecordingUserInterface::userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const auto queue = database ? database->userDatabaseQueue() : nullptr;
    if (!queue)
        return nullptr;
    std::shared_ptr<DetailUserInfo> info;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select username, spell2, sex, status, wemuid from info where uid = ?"),
                                    {QVariant::fromValue<quint64>(uid)});
        if (!rows || !rows.value().next())
            return;
        info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->strUserName = rows.value().text(0);
        info->strSpell2 = rows.value().text(1);
        info->dwSex = static_cast<std::uint32_t>(rows.value().int64(2));
        info->dwStatus = static_cast<std::uint32_t>(rows.value().int64(3));
        info->qwWemUid = static_cast<std::uint64_t>(rows.value().int64(4));
    });
    return info;
}

void RecordingUserInterface::updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode)
{
    std::lock_guard lock(m_mutex);
    m_handOvers.push_back({infos, mode, QThread::currentThread() == QCoreApplication::instance()->thread()});
}

std::vector<RecordingUserInterface::HandOver> RecordingUserInterface::handOvers() const
{
    std::lock_guard lock(m_mutex);
    return m_handOvers;
}

void RecordingUserInterface::clear()
{
    std::lock_guard lock(m_mutex);
    m_handOvers.clear();
}

std::shared_ptr<RecordingUserInterface> RecordingUserInterface::shared()
{
    static const auto users = std::make_shared<RecordingUserInterface>();
    return users;
}

void OrgStoreEnvironment::SetUp()
{
    VirtualClockTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kMe);
    InterfaceFactory& registry = InterfaceFactory::factory();
    TovaneUnvOrgInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    users->clear();
    // The upgrade asks the interfaces created so far.
    ASSERT_TRUE(registry.orgInterface());
    ASSERT_EQ(registry.userInterface(), users);
}

void OrgStoreEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    CurUserInfo::instance().setDetailUserInfo(nullptr);
    platform::Bundle::setMainResourcePath({});
    VirtualClockTest::TearDown();
}

bool org_test::setUpUserDatabase(const QString& cachePath, quint64 uid, std::int64_t userType)
{
    DatabaseSetupContext context;
    context.cachePath = cachePath;
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = uid;
    context.userType = userType;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
}

bool OrgStoreEnvironment::setUpUserDatabase()
{
    m_databasesOpen = org_test::setUpUserDatabase(cache.path(), kMe, 1);
    return m_databasesOpen;
}

QString OrgStoreEnvironment::userDatabasePath() const
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabasePath();
}

QString OrgStoreEnvironment::placeDatabase(const QString& script) const
{
    const QString path = QDir(cache.path()).filePath(QStringLiteral("103%1.db").arg(kMe));
    DbConnection db(path);
    EXPECT_TRUE(db.open());
    EXPECT_TRUE(db.executeStatements(script));
    return path;
}

void org_test::execute(const QString& sql, const QVariantList& values)
{
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    ASSERT_TRUE(queue);
    queue->inDatabase([&](DbConnection& db) {
        const platform::Status done = db.executeUpdate(sql, values);
        ASSERT_TRUE(done) << sql.toStdString() << ": " << done.error().localizedDescription().toStdString();
    });
}

void OrgStoreEnvironment::execute(const QString& sql, const QVariantList& values)
{
    org_test::execute(sql, values);
}

QStringList org_test::column(const QString& sql, const QVariantList& values)
{
    QStringList texts;
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    EXPECT_TRUE(queue);
    if (!queue)
        return texts;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        EXPECT_TRUE(rows) << sql.toStdString();
        while (rows && rows.value().next())
            texts.append(rows.value().isNull(0) ? QStringLiteral("NULL") : rows.value().text(0));
    });
    return texts;
}

QStringList OrgStoreEnvironment::column(const QString& sql, const QVariantList& values)
{
    return org_test::column(sql, values);
}

void OrgStoreEnvironment::storeProfile(quint64 uid, const QString& name, const QString& spell2, int sex)
{
    execute(QStringLiteral("insert into info (uid, username, spell2, sex, status) values (?,?,?,?,0)"),
            {QVariant::fromValue<quint64>(uid), name, spell2.isNull() ? QVariant::fromValue(nullptr) : QVariant(spell2),
             QVariant::fromValue<qint64>(sex)});
}

DetailUserInfoPtr OrgStoreEnvironment::profile(quint64 uid, const QString& name, std::uint32_t status)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    info->strUserName = name;
    info->dwStatus = status;
    return info;
}
