// The identity record and the identity store over a user database made from the template.
#include "login/role/RoleDao.h"
#include "user/core/RoleInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "shell/core/InterfaceFactory.h"
#include "platform/Bundle.h"

#include "UserDatabases.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

namespace {

RoleInfo sampleRole(std::uint64_t uid, std::uint32_t unitId)
{
    RoleInfo role;
    role.qwUid = uid;
    role.strUserName = QStringLiteral("张子涵");
    role.dwType = 3;
    role.strWorkId = QStringLiteral("T2001");
    role.strStudentId = QStringLiteral("S-7");
    role.strDuty = QStringLiteral("教授");
    role.strMobilePhone = QStringLiteral("13800000001");
    role.strEmail = QStringLiteral("z@example.edu");
    role.dwSysAvatar = 4;
    role.dwUnitId = unitId;
    role.strUnitName = QStringLiteral("屿院");
    role.dwUnitType = 2;
    role.strJoinDate = QStringLiteral("2010-09-01");
    return role;
}

TEST(RoleInfoTest, IsReadFromAnEntryOfTheIdentityList)
{
    const QVariantMap entry{
        {QStringLiteral("uid"), qint64(9007199254740993)}, // beyond double's exact range
        {QStringLiteral("username"), QStringLiteral("张磊")},
        {QStringLiteral("type"), QStringLiteral("2")},
        {QStringLiteral("workid"), QVariant::fromValue(nullptr)},
        {QStringLiteral("studentid"), QStringLiteral("2021110101")},
        {QStringLiteral("unitid"), 1001},
        {QStringLiteral("unitname"), QStringLiteral("屿院")},
        {QStringLiteral("unittype"), 2},
        {QStringLiteral("unitcode"), QStringLiteral("yy")},
        {QStringLiteral("sysavatar"), QVariant::fromValue(nullptr)},
    };
    const std::optional<RoleInfo> role = RoleInfo::roleInfoWithDictionary(std::optional<QVariantMap>(entry));
    ASSERT_TRUE(role);
    EXPECT_EQ(role->qwUid, 9007199254740993ULL);
    EXPECT_EQ(role->strUserName, QStringLiteral("张磊"));
    EXPECT_EQ(role->dwType, 2u);
    EXPECT_EQ(role->strWorkId, QStringLiteral("")) << "a null counts as absent";
    EXPECT_EQ(role->dwSysAvatar, 0u) << "a null counts as absent, which reads as 0";
    EXPECT_EQ(role->dwUnitId, 1001u);
    EXPECT_EQ(role->strUnitName, QStringLiteral("屿院"));
    EXPECT_EQ(role->dwUnitType, 2u);
    EXPECT_FALSE(RoleInfo::roleInfoWithDictionary(std::nullopt));
}

TEST(RoleInfoTest, NamesItsType)
{
    const struct {
        std::uint32_t type;
        bool named;
    } cases[] = {{1, true}, {2, true}, {3, true}, {0, false}, {4, false}};
    QStringList names;
    for (const auto& c : cases) {
        RoleInfo role;
        role.dwType = c.type;
        EXPECT_EQ(!role.typeName().isEmpty(), c.named) << c.type;
        if (c.named)
            names.append(role.typeName());
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 3) << "each type has a name of its own";
}

class RoleDaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        DatabaseSetupContext context;
        context.cachePath = cache.path();
        context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
        context.uid = 200001;
        context.userType = 1;
        context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
        ASSERT_TRUE(login_test::registryDatabases()->setupDatabase(context));
    }
    void TearDown() override
    {
        login_test::releaseUserDatabases();
        platform::Bundle::setMainResourcePath({});
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    RoleDao& dao = RoleDao::instance();
};

TEST_F(RoleDaoTest, AReplacementIsReadBackWithEveryField)
{
    const QList<RoleInfo> roles{sampleRole(200001, 1001), sampleRole(300101, 1001), sampleRole(5, 2002)};
    ASSERT_TRUE(dao.resetAllRolesRecord(roles));
    const QList<RoleInfo> read = dao.getAllRoleInfo();
    ASSERT_EQ(read.size(), 3);
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], roles[i]) << i;
    EXPECT_EQ(dao.getRoleInfoByID(300101), roles[1]);
    EXPECT_TRUE(dao.isRoleRecordExist(5));
    EXPECT_FALSE(dao.isRoleRecordExist(6));
    EXPECT_FALSE(dao.getRoleInfoByID(6));

    // A second replacement leaves exactly its own list; a uid given twice keeps the last.
    RoleInfo changed = sampleRole(5, 3003);
    ASSERT_TRUE(dao.resetAllRolesRecord({sampleRole(5, 2002), changed}));
    EXPECT_EQ(dao.getAllRoleInfo(), QList<RoleInfo>{changed});
}

TEST_F(RoleDaoTest, AnEmptyReplacementAndTheDeletesEmptyTheTable)
{
    ASSERT_TRUE(dao.resetAllRolesRecord({sampleRole(1, 1001), sampleRole(2, 1001), sampleRole(3, 1001)}));
    ASSERT_TRUE(dao.deleteRoleRecord(2));
    EXPECT_EQ(dao.getAllRoleInfo().size(), 2);
    ASSERT_TRUE(dao.deleteAllRoleRecord());
    EXPECT_TRUE(dao.getAllRoleInfo().isEmpty());
    ASSERT_TRUE(dao.resetAllRolesRecord({sampleRole(1, 1001)}));
    ASSERT_TRUE(dao.resetAllRolesRecord({}));
    EXPECT_TRUE(dao.getAllRoleInfo().isEmpty());
}

TEST_F(RoleDaoTest, AFailedReplacementRollsBackToTheListBefore)
{
    const QList<RoleInfo> before{sampleRole(1, 1001), sampleRole(2, 1001)};
    ASSERT_TRUE(dao.resetAllRolesRecord(before));
    login_test::registryDatabases()->userDatabaseQueue()->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral(
            "CREATE TRIGGER refuse_666 BEFORE INSERT ON rolelist WHEN NEW.uid = 666 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    });
    EXPECT_FALSE(dao.resetAllRolesRecord({sampleRole(3, 1001), sampleRole(666, 1001), sampleRole(4, 1001)}));
    EXPECT_EQ(dao.getAllRoleInfo(), (QList<RoleInfo>{before[0], before[1]}));
}

TEST(RoleDaoWithoutDatabaseTest, AnswersEmptyAndSaysWhichOperationHadNoDatabase)
{
    testsupport::TempSandbox sandbox;
    testsupport::LogRecorder log;
    RoleDao& dao = RoleDao::instance();
    EXPECT_TRUE(dao.getAllRoleInfo().isEmpty());
    EXPECT_FALSE(dao.resetAllRolesRecord({sampleRole(1, 1001)}));
    EXPECT_FALSE(dao.isRoleRecordExist(1));
    EXPECT_FALSE(dao.deleteAllRoleRecord());
    for (const char* operation : {"getAllRoleInfo", "resetAllRolesRecord", "isRoleRecordExist", "deleteAllRoleRecord"})
        EXPECT_TRUE(log.contains(platform::log::Level::Error,
                                 QStringLiteral("error: db not open (%1)").arg(QLatin1String(operation))))
            << operation;
}

} // namespace
