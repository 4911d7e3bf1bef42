// The square's tables reaching social databases of earlier builds at login.
#include "SquareStoreEnvironment.h"

#include "square/db/SquareDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString userDatabaseOfVersion(int version)
{
    return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
           "INSERT INTO paramdef VALUES ('version', '%1');"
           "CREATE TABLE info (uid integer NOT NULL, username text, spell2 text, sex integer, status integer);"_s.arg(version);
}

// The square tables of the first release, with rows.
const QString kWaveOneSquare = u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                               "INSERT INTO paramdef VALUES ('version', '%1');"
                               "CREATE TABLE square (content text, extra text);"
                               "INSERT INTO square VALUES ('{}', 'x');"
                               "CREATE TABLE post (id integer PRIMARY KEY, article text);"
                               "INSERT INTO post VALUES (1, 'old');"_s;

class SquareUpgradeTest : public SquareStoreEnvironment {
protected:
    // The statement the post table was made with: the current one, whoever made it.
    QStringList postSchema() { return column(u"select sql from sqlite_master where name='post'"_s); }
};

} // namespace

TEST_F(SquareUpgradeTest, AFirstReleaseFileGetsBothTablesAnewAndEmpty)
{
    placeUserDatabase(userDatabaseOfVersion(24));
    placeSocialDatabase(kWaveOneSquare.arg(24));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select count(*) from square"_s), QStringList{u"0"_s});
    EXPECT_EQ(column(u"select count(*) from post"_s), QStringList{u"0"_s});
    EXPECT_EQ(postSchema(), QStringList{SquareDao::dbUpdateTo25(24).last()});
    EXPECT_EQ(column(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
    EXPECT_TRUE(SquareDao::saveSquareInfo(std::make_shared<SquareInfo>()));
}

TEST_F(SquareUpgradeTest, ALaterFileWithoutTheTablesGainsThemInPlace)
{
    placeUserDatabase(userDatabaseOfVersion(27));
    placeSocialDatabase(u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                        "INSERT INTO paramdef VALUES ('version', '27');"
                        "CREATE TABLE kept (a text); INSERT INTO kept VALUES ('mine');"_s);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select a from kept"_s), QStringList{u"mine"_s}) << "upgraded in place, not reset";
    EXPECT_EQ(postSchema(), QStringList{SquareDao::dbUpdateTo25(24).last()});
    EXPECT_EQ(column(u"select count(*) from square"_s), QStringList{u"0"_s});
}

TEST_F(SquareUpgradeTest, AFileOfVersion25KeepsItsRows)
{
    placeUserDatabase(userDatabaseOfVersion(25));
    placeSocialDatabase(u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                        "INSERT INTO paramdef VALUES ('version', '25');"
                        "CREATE TABLE square (content text);"
                        "INSERT INTO square VALUES ('{\"communities\": [{\"id\": 3, \"name\": \"kept\"}]}');"_s
                        + SquareDao::dbUpdateTo25(24).last() + u";INSERT INTO post (id, article) VALUES (8, 'kept');"_s);
    ASSERT_TRUE(setUpDatabases());
    const auto stored = SquareDao::getSquareInfo();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->communities.size(), 1);
    EXPECT_EQ(stored->communities[0]->name, u"kept"_s);
    EXPECT_EQ(column(u"select article from post"_s), QStringList{u"kept"_s});
}

TEST(SquareUpgradeStepsTest, TheStepTo25DropsAndCreatesBothTablesUpTo24Only)
{
    const QStringList statements = SquareDao::dbUpdateTo25(24);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0], u"DROP TABLE if exists square"_s);
    EXPECT_EQ(statements[1], u"CREATE TABLE square (content text)"_s);
    EXPECT_EQ(statements[2], u"DROP TABLE if exists post"_s);
    EXPECT_TRUE(statements[3].startsWith(u"CREATE TABLE post (id integer  PRIMARY KEY,user text"_s));
    EXPECT_EQ(SquareDao::dbUpdateTo25(17).size(), 4);
    EXPECT_TRUE(SquareDao::dbUpdateTo25(25).isEmpty());
    EXPECT_TRUE(SquareDao::dbUpdateTo25(28).isEmpty());
}
