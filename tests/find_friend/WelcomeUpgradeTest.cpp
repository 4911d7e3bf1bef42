// The freshman welcome's tables reaching user databases of earlier schema versions at login:
// re-created empty up to 26 (also when the role table is there already, which must not reset
// the database), kept from 27 on, and made from the template where an earlier build left them
// out.
#include "WelcomeStoreEnvironment.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString stamped(int version)
{
    return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
           "INSERT INTO paramdef VALUES ('version', '%1');"
           "CREATE TABLE info (uid integer NOT NULL, username text);"
           "INSERT INTO info (uid, username) VALUES (7, 'kept');"_s.arg(version);
}

// The four tables as version 27 made them, each with a row.
QString currentTables()
{
    const QStringList steps = JuniorAndSeniorDao::dbUpdateTo27(26);
    return steps[1] + u";"_s + steps[3] + u";"_s + steps[5] + u";"_s + steps.last()
           + u";INSERT INTO seniorRelation(kivuid,relationuid,nickname,isapplyfortutor) values(1,100001,'张磊',0);"
             "INSERT INTO juniorRelation(kivuid,relationuid,nickname) values(1,100034,'李明');"
             "INSERT INTO juniorRequest(kivuid,relationuid,nickname) values(1,100036,'陈晨');"
             "INSERT INTO myJuniorAndSeniorInfo values(100031,1,2);"_s;
}

class WelcomeUpgradeTest : public WelcomeStoreEnvironment {
protected:
    QStringList schemas()
    {
        return userColumn(u"select sql from sqlite_master where type='table' and name in "
                          "('seniorRelation','juniorRelation','juniorRequest','myJuniorAndSeniorInfo') order by name"_s);
    }
    static QStringList templateSchemas()
    {
        const QStringList steps = JuniorAndSeniorDao::dbUpdateTo27(26);
        // juniorRelation, juniorRequest, myJuniorAndSeniorInfo, seniorRelation
        return {steps[3], steps[5], steps.last(), steps[1]};
    }
    QStringList rowCounts()
    {
        QStringList counts;
        for (const QString& table : JuniorAndSeniorDao::welcomeTables())
            counts += userColumn(u"select count(*) from "_s + table);
        return counts;
    }
    void expectVersion26UpgradeWith(const QString& tables)
    {
        placeUserDatabase(stamped(26) + tables);
        ASSERT_TRUE(setUpDatabases());
        EXPECT_EQ(rowCounts(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
        expectUpgradedInPlace();
    }
    void expectUpgradedInPlace()
    {
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place, not reset";
        EXPECT_EQ(schemas(), templateSchemas());
        EXPECT_TRUE(JuniorAndSeniorDao::instance().insertMyStudentJuniorRoleRecordWithCurrentUid(kMe, true, 1));
    }
};

} // namespace

TEST_F(WelcomeUpgradeTest, AVersion26DatabaseWithoutTheTablesGetsThemEmpty)
{
    expectVersion26UpgradeWith(QString());
}

// The step once failed on a database that had the role table: the failed upgrade reset the
// user's database to its template, messages and contacts lost.
TEST_F(WelcomeUpgradeTest, AVersion26DatabaseWithTheRoleTableHasItsTablesRecreatedInPlace)
{
    expectVersion26UpgradeWith(currentTables());
}

TEST_F(WelcomeUpgradeTest, AVersion26DatabaseLosesTheEarlyRoleTable)
{
    expectVersion26UpgradeWith(u"CREATE TABLE myJuniorOrSeniorInfo(kivuid bigint);INSERT INTO myJuniorOrSeniorInfo values(1);"_s);
    EXPECT_TRUE(userColumn(u"select name from sqlite_master where name='myJuniorOrSeniorInfo'"_s).isEmpty());
}

TEST_F(WelcomeUpgradeTest, AVersion27DatabaseKeepsItsRows)
{
    placeUserDatabase(stamped(27) + currentTables());
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(rowCounts(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    expectUpgradedInPlace();
}

TEST_F(WelcomeUpgradeTest, ADatabaseOfAnEarlierRunningVersionGainsTheTablesFromTheTemplate)
{
    placeUserDatabase(stamped(35));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(rowCounts(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    expectUpgradedInPlace();
}

TEST(WelcomeUpgradeStepsTest, TheStepDropsEachTableBeforeCreatingItUpTo26Only)
{
    const QStringList statements = JuniorAndSeniorDao::dbUpdateTo27(26);
    ASSERT_EQ(statements.size(), 9);
    for (const QString& table : JuniorAndSeniorDao::welcomeTables()) {
        const qsizetype drop = statements.indexOf(u"DROP TABLE if exists "_s + table);
        const auto create = std::find_if(statements.cbegin(), statements.cend(), [&](const QString& statement) {
            return statement.startsWith(u"CREATE TABLE "_s + table + u"("_s);
        });
        ASSERT_GE(drop, 0) << table.toStdString();
        ASSERT_NE(create, statements.cend()) << table.toStdString();
        EXPECT_LT(drop, create - statements.cbegin()) << table.toStdString();
    }
    EXPECT_EQ(JuniorAndSeniorDao::dbUpdateTo27(3), statements);
    EXPECT_TRUE(JuniorAndSeniorDao::dbUpdateTo27(27).isEmpty());
    EXPECT_TRUE(JuniorAndSeniorDao::dbUpdateTo27(36).isEmpty());
}
