#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"

#include "DbTestSupport.h"
#include "MigrationFakes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

using dbtest::MigratingModule;
using dbtest::schemaVersions;

class DatabaseUpdaterTest : public ::testing::Test {
protected:
    // A database with a `paramdef` table and, unless `version` is invalid, a 'version' row.
    void makeVersionedDatabase(const QVariant& version)
    {
        DbConnection db(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE paramdef (name text, value)")));
        if (version.isValid()) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO paramdef VALUES ('version', ?)"), {version}));
        }
    }

    std::shared_ptr<MigratingModule> addRecorder(const QString& accessor, MigratingModule::Steps steps = {})
    {
        return dbtest::addModule(registry, accessor,
                                 std::make_shared<MigratingModule>([this] { return path; }, std::move(steps)));
    }

    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    dbtest::TestRegistry registry;
};

TEST_F(DatabaseUpdaterTest, TheRunningSchemaVersionComesFromTheVersionTable)
{
    struct Case {
        const char* name;
        QVariantList versions;
        std::int64_t appVersion;
        QVariant expected;
    };
    const Case cases[] = {
        {"the entry of the running version, as stored",
         schemaVersions({{1000000, 1}, {2010000, QStringLiteral("3")}, {3000000, 9}}), 2010000, QStringLiteral("3")},
        {"the first matching entry wins", schemaVersions({{2010000, 2}, {2010000, 5}}), 2010000, 2},
        {"an entry's version title may be text", {QVariantMap{{QStringLiteral("versiontitle"), QStringLiteral("2010000")},
                                                              {QStringLiteral("databaseversion"), 4}}},
         2010000, 4},
        {"no entry: the largest schema version as text", schemaVersions({{1000000, 7}, {2000000, QStringLiteral("12")}, {3000000, 3}}),
         9000000, QStringLiteral("12")},
        {"an empty list", {}, 1000000, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DatabaseUpdater(c.versions, c.appVersion, registry).getCurrentAppDBVersion(), c.expected);
    }
}

TEST_F(DatabaseUpdaterTest, TheStoredVersionIsReadFromTheVersionRow)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: no row
        DbVersionModel expected;
    };
    const Case cases[] = {
        {"text", QStringLiteral("7"), {QStringLiteral("version"), QStringLiteral("7")}},
        {"a number", 7, {QStringLiteral("version"), QStringLiteral("7")}},
        {"a null value", QVariant::fromValue(nullptr), {QStringLiteral("version"), QStringLiteral("0")}},
        {"no row", QVariant(), {QStringLiteral(""), QStringLiteral("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        makeVersionedDatabase(c.stored);
        const DbVersionModel read = DatabaseUpdater::getDBInfoValue(path);
        EXPECT_EQ(read.sName, c.expected.sName);
        EXPECT_EQ(read.sValue, c.expected.sValue);
    }
    const DbVersionModel unreadable = DatabaseUpdater::getDBInfoValue(dir.filePath(QStringLiteral("no/such.db")));
    EXPECT_TRUE(unreadable.sName.isEmpty());
    EXPECT_TRUE(unreadable.sValue.isEmpty());
}

TEST_F(DatabaseUpdaterTest, VersionsAreWrittenIntoPlainAndEncryptedDatabases)
{
    makeVersionedDatabase(QStringLiteral("1"));
    ASSERT_TRUE(DatabaseUpdater::setDBInfoValue(QStringLiteral("2"), path));
    EXPECT_EQ(DatabaseUpdater::getDBInfoValue(path).sValue, QStringLiteral("2"));

    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase()));
    DatabaseUpdater updater(schemaVersions({{1000000, 5}}), 1000000, registry);
    ASSERT_TRUE(updater.updateDatabaseVersionWithPath(path));
    EXPECT_EQ(DatabaseUpdater::getDBInfoValue(path).sValue, QStringLiteral("5"));
}

TEST_F(DatabaseUpdaterTest, ADatabaseWithoutAVersionRowIsLeftUnchanged)
{
    makeVersionedDatabase(QVariant());
    EXPECT_TRUE(DatabaseUpdater::setDBInfoValue(QStringLiteral("3"), path));
    EXPECT_TRUE(DatabaseUpdater::getDBInfoValue(path).sValue.isEmpty());
    EXPECT_FALSE(DatabaseUpdater::setDBInfoValue(QStringLiteral("3"), dir.filePath(QStringLiteral("no/such.db"))));
}

TEST_F(DatabaseUpdaterTest, EqualVersionsAskNoModule)
{
    makeVersionedDatabase(QStringLiteral("4"));
    auto module = addRecorder(QStringLiteral("a"));
    DatabaseUpdater updater(schemaVersions({{1000000, 4}}), 1000000, registry);
    EXPECT_TRUE(updater.updateDatabaseWithPath(path));
    EXPECT_TRUE(module->asked.empty());
    EXPECT_EQ(updater.iLocalVersion(), 4);
}

TEST_F(DatabaseUpdaterTest, DifferentVersionsAskEveryModuleInCreationOrderWithTheStoredVersion)
{
    struct Case {
        const char* name;
        QVariant stored;
        std::int64_t asked;
    };
    const Case cases[] = {
        {"an older database", QStringLiteral("2"), 2},
        {"a newer database under an older application", QStringLiteral("9"), 9},
        {"no version row", QVariant(), 0},
        {"an empty version", QStringLiteral(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        makeVersionedDatabase(c.stored);
        dbtest::TestRegistry modules;
        std::vector<QString> order;
        struct Named : BaseInterface {
            Named(QString name, std::vector<QString>& order, std::vector<std::int64_t>& asked) : name(std::move(name)), order(order), asked(asked) {}
            bool databaseUpdate(std::int64_t version) override
            {
                order.push_back(name);
                asked.push_back(version);
                return true;
            }
            QString name;
            std::vector<QString>& order;
            std::vector<std::int64_t>& asked;
        };
        std::vector<std::int64_t> asked;
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
            dbtest::addModule(modules, name, std::make_shared<Named>(name, order, asked));
        DatabaseUpdater updater(schemaVersions({{1000000, 5}}), 1000000, modules);
        EXPECT_TRUE(updater.updateDatabaseWithPath(path));
        EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        EXPECT_EQ(asked, std::vector<std::int64_t>(3, c.asked));
        EXPECT_EQ(updater.iLocalVersion(), c.asked);
    }
}

TEST_F(DatabaseUpdaterTest, AFailingModuleFailsTheUpgradeAfterEveryModuleWasAsked)
{
    makeVersionedDatabase(QStringLiteral("1"));
    auto before = addRecorder(QStringLiteral("before"), {{2, {QStringLiteral("CREATE TABLE before_v2 (x)")}}});
    auto failing = addRecorder(QStringLiteral("failing"), {{2, {QStringLiteral("CREATE TABLE failing_v2 (x)"),
                                                                 QStringLiteral("INSERT INTO no_such_table VALUES (1)")}}});
    auto after = addRecorder(QStringLiteral("after"), {{2, {QStringLiteral("CREATE TABLE after_v2 (x)")}}});
    DatabaseUpdater updater(schemaVersions({{1000000, 2}}), 1000000, registry);
    EXPECT_FALSE(updater.updateDatabaseWithPath(path));
    EXPECT_EQ(after->asked, std::vector<std::int64_t>{1});

    DbConnection db(path);
    ASSERT_TRUE(db.open());
    auto tables = db.executeQuery(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE name LIKE '%_v2' ORDER BY name)"));
    ASSERT_TRUE(tables && tables.value().next());
    EXPECT_EQ(tables.value().text(0), QStringLiteral("after_v2,before_v2")) << "the failing migration rolled back whole";
}

TEST(DatabaseUpdaterResources, TheVersionTableNamesTheTemplatesSchemaVersion)
{
    const QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    const QVariantList versions = DatabaseUpdater::schemaVersionsFromResources(resources);
    ASSERT_FALSE(versions.isEmpty());
    dbtest::TestRegistry registry;
    // The largest schema version is the running one for a version the table does not list.
    const QVariant running = DatabaseUpdater(versions, 0, registry).getCurrentAppDBVersion();
    for (const QString& name : {QStringLiteral("user.db"), QStringLiteral("student.db"), QStringLiteral("SNS.db")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(DatabaseUpdater::getDBInfoValue(resources + u'/' + name).sValue, running.toString())
            << "a schema change updates the templates and the version table together";
    }
    testsupport::TempDir empty;
    EXPECT_TRUE(DatabaseUpdater::schemaVersionsFromResources(empty.path()).isEmpty());
}

} // namespace
