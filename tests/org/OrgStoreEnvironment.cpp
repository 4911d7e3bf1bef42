#include "OrgStoreEnvironment.h"

#include "org/TovaneUnvOrgInterface.h"

#include "UserStoreEnvironment.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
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

std::optional<UserInterface::ProfileMap>
RecordingUserInterface::usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                       const ProfileFilter& filter, ErrorOut error)
{
    if (!uids)
        return std::nullopt;
    ProfileMap found;
    for (const std::uint64_t uid : *uids) {
        if (DetailUserInfoPtr info = userInfoFromDiskSyncWithUid(uid, error); info && (!filter || filter(*info)))
            found.insert(uid, std::move(info));
    }
    return found;
}

void RecordingUserInterface::updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode)
{
    std::lock_guard lock(m_mutex);
    m_handOvers.push_back({infos, mode, QThread::currentThread() == QCoreApplication::instance()->thread()});
}

void RecordingUserInterface::userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    const DetailUserInfoPtr info = userInfoFromDiskSyncWithUid(uid, nullptr);
    if (complete)
        complete(info, UserInfoCacheType::Database, std::nullopt);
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

bool OrgStoreEnvironment::setUpUserDatabase()
{
    m_databasesOpen = storetest::setUpUserDatabases(cache.path(), kMe, 1);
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

void OrgStoreEnvironment::execute(const QString& sql, const QVariantList& values)
{
    storetest::userExecute(sql, values);
}

QStringList OrgStoreEnvironment::column(const QString& sql, const QVariantList& values)
{
    return storetest::userColumn(sql, values);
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
