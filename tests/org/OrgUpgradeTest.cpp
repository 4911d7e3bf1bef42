// The organisation tables reaching databases of earlier builds at login, and the two upgrade
// steps on their own.
#include "OrgStoreEnvironment.h"

#include "org/store/OrgDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A first-release user database: stamped 17, a user table, none of the organisation tables.
const QString kStamped17 = u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                           "INSERT INTO paramdef VALUES ('version', '17');"
                           "CREATE TABLE info (uid integer NOT NULL, username text, spell2 text, sex integer, status integer);"
                           "INSERT INTO info (uid, username) VALUES (7, 'kept');"_s;

// A database of schema 20: the organisation tables of that time with rows, no `orgversion`.
const QString kVersion20 = u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                           "INSERT INTO paramdef VALUES ('version', '20');"
                           "CREATE TABLE info (uid integer NOT NULL, username text, spell2 text, sex integer, status integer);"
                           "CREATE TABLE unit (unitid integer PRIMARY KEY, unitcode text, unitname text, shortname text, "
                           "time integer, type integer, parentid integer, seq integer);"
                           "INSERT INTO unit (unitid, unitname) VALUES (1001, 'old unit');"
                           "CREATE TABLE dept (deptid integer, deptname text, shortname text, time integer, gid integer, "
                           "unitid integer, parentid integer, managerid integer, seq integer, allowgroup boolean, "
                           "allowbatch boolean, subcount integer, usercount integer, PRIMARY KEY (deptid, unitid));"
                           "INSERT INTO dept (deptid, deptname, unitid) VALUES (5, 'stale', 1001);"
                           "CREATE TABLE deptuser (uid integer, deptid integer, unitid integer, seq integer, "
                           "updatetime integer, PRIMARY KEY (uid, deptid, unitid));"
                           "INSERT INTO deptuser VALUES (9, 5, 1001, 1, 1);"_s;

class OrgUpgradeTest : public OrgStoreEnvironment {
protected:
    // A template of our own with rows in the reloaded tables, as the bundle's "user.db".
    void useTemplateWithRows()
    {
        ASSERT_TRUE(QDir().mkpath(m_templates.path()));
        const QString path = QDir(m_templates.path()).filePath(u"user.db"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        DbConnection db(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeStatements(u"INSERT INTO dept (deptid, deptname, unitid, parentid, managerid, seq) "
                                         "VALUES (1, 'template dept', 1001, 0, 5000000000, 3);"
                                         "INSERT INTO deptuser VALUES (200001, 1, 1001, 2, 1704067200);"
                                         "INSERT INTO orgversion VALUES (1, 11, 12, 13, 14, 0);"_s));
        platform::Bundle::setMainResourcePath(m_templates.path());
    }

    QStringList tables() { return column(u"select name from sqlite_master where type='table' order by name"_s); }

    testsupport::TempDir m_templates;
};

TEST_F(OrgUpgradeTest, AFirstReleaseDatabaseGainsEveryTableAndIndexInPlace)
{
    placeDatabase(kStamped17);
    ASSERT_TRUE(setUpUserDatabase());
    for (const QString& table : OrgDao::organisationTables())
        EXPECT_TRUE(tables().contains(table)) << table.toStdString();
    for (const char* index : {"idx_dept_unitid_parentid", "idx_deptuser_unitid_deptid", "idx_student_classid",
                              "idx_guardian_classid", "idx_master_classid", "idx_unit_parentid", "idx_class_unitid"})
        EXPECT_EQ(column(u"select count(*) from sqlite_master where type='index' and name=?"_s, {QString::fromLatin1(index)}),
                  QStringList{u"1"_s})
            << index;
    EXPECT_EQ(column(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
    EXPECT_EQ(column(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place, not reset";
    // The keys make REPLACE replace.
    execute(u"REPLACE INTO deptuser (uid,deptid,unitid,seq) VALUES(1,2,3,4)"_s);
    execute(u"REPLACE INTO deptuser (uid,deptid,unitid,seq) VALUES(1,2,3,5)"_s);
    EXPECT_EQ(column(u"select seq from deptuser"_s), QStringList{u"5"_s});
}

TEST_F(OrgUpgradeTest, AVersion20DatabaseRunsBothStepsAndHoldsTheTemplatesRows)
{
    useTemplateWithRows();
    placeDatabase(kVersion20);
    ASSERT_TRUE(setUpUserDatabase());
    EXPECT_EQ(column(u"select deptid || ':' || deptname || ':' || managerid from dept"_s),
              QStringList{u"1:template dept:5000000000"_s});
    EXPECT_EQ(column(u"select uid || ':' || deptid from deptuser"_s), QStringList{u"200001:1"_s});
    EXPECT_EQ(column(u"select type || ':' || orgver || ':' || userver from orgversion"_s), QStringList{u"1:11:14"_s});
    EXPECT_EQ(column(u"select unitname from unit"_s), QStringList{u"old unit"_s}) << "units are untouched";
    EXPECT_TRUE(tables().contains(u"guardian"_s)) << "the class tables came from the template";
}

// The steps by the old version, on a database that has every table (rows to see what ran).
TEST_F(OrgUpgradeTest, EachStepRunsOnlyBelowItsVersion)
{
    useTemplateWithRows();
    ASSERT_TRUE(setUpUserDatabase());
    struct Case {
        std::int64_t oldVersion;
        bool step21Ran;
        bool step24Ran;
    };
    for (const Case& c : {Case{20, true, true}, Case{21, false, true}, Case{23, false, true}, Case{24, false, false}}) {
        execute(u"delete from dept"_s);
        execute(u"delete from orgversion"_s);
        execute(u"insert into dept (deptid, unitid) values (77, 1)"_s);
        execute(u"insert into orgversion (type, orgver) values (2, 99)"_s);
        EXPECT_TRUE(OrgDao::instance().dbUpdateTo21(c.oldVersion)) << c.oldVersion;
        const bool versionsDropped = column(u"select orgver from orgversion where type = 2"_s).isEmpty();
        EXPECT_TRUE(OrgDao::instance().dbUpdateTo24(c.oldVersion)) << c.oldVersion;
        EXPECT_EQ(versionsDropped, c.step21Ran) << c.oldVersion;
        EXPECT_EQ(column(u"select deptid from dept"_s), c.step24Ran ? QStringList{u"1"_s} : QStringList{u"77"_s})
            << c.oldVersion;
    }
}

TEST_F(OrgUpgradeTest, TheHelperCreatesOnlyWhatIsMissingAndSaysWhat)
{
    const QString path = cache.filePath(u"plain.db"_s);
    DbConnection db(path);
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeStatements(u"CREATE TABLE unit (unitid integer PRIMARY KEY, parentid integer);"_s));
    const QString templatePath = QStringLiteral(TOVANE_RESOURCES_DIR "/user.db");
    auto made = template_tables::createMissingTemplateTables(db, templatePath, {u"unit"_s, u"dept"_s});
    ASSERT_TRUE(made);
    EXPECT_EQ(made.value(), QStringList{u"dept"_s});
    auto again = template_tables::createMissingTemplateTables(db, templatePath, {u"unit"_s, u"dept"_s});
    ASSERT_TRUE(again);
    EXPECT_TRUE(again.value().isEmpty());
    EXPECT_FALSE(template_tables::createMissingTemplateTables(db, templatePath, {u"nosuchtable"_s}));
    EXPECT_FALSE(template_tables::createMissingTemplateTables(db, cache.filePath(u"missing.db"_s), {u"unit"_s}));
}

} // namespace
