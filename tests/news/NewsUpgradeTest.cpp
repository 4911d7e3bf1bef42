// The news tables reaching social databases of earlier builds at login.
#include "NewsStoreEnvironment.h"

#include "news/db/NewsDao.h"

using namespace Qt::StringLiterals;

namespace {

QString userDatabaseOfVersion(int version)
{
    return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
           "INSERT INTO paramdef VALUES ('version', '%1');"
           "CREATE TABLE info (uid integer NOT NULL, username text, spell2 text, sex integer, status integer);"_s.arg(version);
}

QString socialDatabase(int version, const QString& rest)
{
    return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
           "INSERT INTO paramdef VALUES ('version', '%1');"_s.arg(version)
           + rest;
}

// The news tables of the first release, with rows.
const QString kWaveOneNews = u"CREATE TABLE newsinfo (id text PRIMARY KEY, title text, extra text);"
                             "INSERT INTO newsinfo VALUES ('1', 'old', 'x');"
                             "CREATE TABLE topicnewsinfo (id text PRIMARY KEY, title text);"
                             "INSERT INTO topicnewsinfo VALUES ('2', 'old');"
                             "CREATE TABLE topicinfo (newsid text PRIMARY KEY);"
                             "CREATE TABLE newsidreaded (id text PRIMARY KEY);"
                             "INSERT INTO newsidreaded VALUES ('1');"_s;

class NewsUpgradeTest : public NewsStoreEnvironment {
protected:
    QStringList schemas()
    {
        return column(u"select sql from sqlite_master where type='table' and name in "
                      "('newsinfo','topicnewsinfo','topicinfo','newsidreaded') order by name"_s);
    }
    static QStringList currentSchemas()
    {
        const QStringList steps = NewsDao::dbUpdateTo25(24);
        // newsidreaded, newsinfo, topicinfo, topicnewsinfo
        return {steps[7], steps[1], steps[5], steps[3]};
    }
    void expectWorkingTables()
    {
        auto info = std::make_shared<NewsInfo>();
        info->newsId = u"5"_s;
        EXPECT_TRUE(NewsDao::batchSaveNewsInfos({info}));
        EXPECT_TRUE(NewsDao::batchSaveNewsInfosOfTopic({info}));
        EXPECT_TRUE(NewsDao::saveAlreadyReadNewsId(u"5"_s));
        TopicInfo head;
        head.newsId = u"5"_s;
        EXPECT_TRUE(NewsDao::saveTopicInfo(head));
    }
};

} // namespace

TEST_F(NewsUpgradeTest, AFirstReleaseFileGetsTheFourTablesAnewAndEmpty)
{
    placeUserDatabase(userDatabaseOfVersion(24));
    placeSocialDatabase(socialDatabase(24, kWaveOneNews));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(schemas(), currentSchemas());
    for (const QString& table : NewsDao::newsTables())
        EXPECT_EQ(column(u"select count(*) from "_s + table), QStringList{u"0"_s}) << table.toStdString();
    EXPECT_EQ(column(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
    expectWorkingTables();
}

TEST_F(NewsUpgradeTest, ALaterFileWithoutTheTablesGainsThemInPlace)
{
    placeUserDatabase(userDatabaseOfVersion(28));
    placeSocialDatabase(socialDatabase(28, u"CREATE TABLE kept (a text); INSERT INTO kept VALUES ('mine');"_s));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select a from kept"_s), QStringList{u"mine"_s}) << "upgraded in place, not reset";
    EXPECT_EQ(schemas(), currentSchemas());
    expectWorkingTables();
}

TEST_F(NewsUpgradeTest, AFileOfVersion25KeepsItsRows)
{
    const QStringList steps = NewsDao::dbUpdateTo25(24);
    placeUserDatabase(userDatabaseOfVersion(25));
    placeSocialDatabase(socialDatabase(25, steps[1] + u";"_s + steps[3] + u";"_s + steps[5] + u";"_s + steps[7]
                                               + u";INSERT INTO newsinfo (id, title, time) VALUES ('8', 'kept', 1);"
                                                 "INSERT INTO newsidreaded VALUES ('8');"_s));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select title from newsinfo"_s), QStringList{u"kept"_s});
    EXPECT_EQ(NewsDao::getAlreadyReadNewsId({u"8"_s}), QStringList{u"8"_s});
    EXPECT_TRUE(NewsDao::databaseUpdateDao(25)) << "no statements: an empty transaction commits";
    EXPECT_EQ(column(u"select title from newsinfo"_s), QStringList{u"kept"_s});
}

TEST(NewsUpgradeStepsTest, TheStepTo25DropsAndCreatesTheFourTablesUpTo24Only)
{
    const QStringList statements = NewsDao::dbUpdateTo25(24);
    ASSERT_EQ(statements.size(), 8);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(statements[2 * i], u"DROP TABLE if exists "_s + NewsDao::newsTables()[i]);
        EXPECT_TRUE(statements[2 * i + 1].startsWith(u"CREATE TABLE "_s + NewsDao::newsTables()[i] + u" ("_s));
    }
    EXPECT_EQ(NewsDao::dbUpdateTo25(17).size(), 8);
    EXPECT_TRUE(NewsDao::dbUpdateTo25(25).isEmpty());
    EXPECT_TRUE(NewsDao::dbUpdateTo25(29).isEmpty());
}
