// The microblog's tables of the social database: first pages by user and list, drafts with
// every value bound, and the upgrade of files of earlier builds.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/db/WeiboDao.h"

#include "shell/core/InterfaceFactory.h"

#include "UserStoreEnvironment.h"

#include "testsupport/LogRecorder.h"

using namespace Qt::StringLiterals;

namespace {

class WeiboStoreTest : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 100001;
    WeiboStoreTest()
        : UserStoreEnvironment(kMe, &WeiboInterfaceInstance::registerInterface, InterfaceFactory::kWeiboInterface)
    {
    }
    void SetUp() override
    {
        UserStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
};

class WeiboUpgradeTest : public WeiboStoreTest {
protected:
    void SetUp() override { UserStoreEnvironment::SetUp(); }
    static QString userDatabase(int version)
    {
        return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
               "INSERT INTO paramdef VALUES ('version', '%1');"
               "CREATE TABLE info (uid integer NOT NULL, username text, spell2 text, sex integer, status integer);"_s.arg(version);
    }
    static QString socialDatabase(int version, const QString& rest)
    {
        return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
               "INSERT INTO paramdef VALUES ('version', '%1');"_s.arg(version)
               + rest;
    }
    void expectWorkingTables()
    {
        EXPECT_TRUE(WeiboDao::updateCacheWithUid(kMe, 1, {u"{}"_s}));
        EXPECT_TRUE(WeiboDao::addDraftWithUid(kMe, *DraftObject::initWithContent(u"x"_s, {}, {}, u"1700000000"_s, 0)));
        EXPECT_EQ(column(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
    }
};

DraftObject draftAt(const QString& time, const QString& content)
{
    return *DraftObject::initWithContent(content, {}, {}, time, 0);
}

} // namespace

TEST_F(WeiboStoreTest, FirstPagesByUserAndList)
{
    struct Case {
        quint64 uid;
        quint64 type;
        bool kept;
    } const cases[] = {{kMe, 0, true}, {kMe, 1, true}, {kMe, 7, true}, {kMe, 8, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(WeiboDao::updateCacheWithUid(c.uid, c.type, {u"{\"topics\": []}"_s}), c.kept);
        EXPECT_EQ(WeiboDao::getCacheWithUid(c.uid, c.type).has_value(), c.kept);
    }
    EXPECT_EQ(column(u"select count(*) from weibo where uid=0 or type=8"_s), QStringList{u"0"_s});

    EXPECT_TRUE(WeiboDao::updateCacheWithUid(kMe, 1, {u"first"_s}));
    EXPECT_TRUE(WeiboDao::updateCacheWithUid(kMe, 1, {u"it's \"second\""_s}));
    EXPECT_FALSE(WeiboDao::updateCacheWithUid(kMe, 1, {})) << "an empty page keeps the stored one";
    EXPECT_EQ(WeiboDao::getCacheWithUid(kMe, 1), QStringList{u"it's \"second\""_s});
    EXPECT_EQ(WeiboDao::getCacheWithUid(kMe, 2), std::nullopt);
    EXPECT_TRUE(WeiboDao::updateCacheWithUid(kMe + 1, 1, {u"other"_s}));
    EXPECT_EQ(WeiboDao::getCacheWithUid(kMe, 1), QStringList{u"it's \"second\""_s}) << "one row per user and list";

    EXPECT_TRUE(WeiboDao::clearAllCache());
    EXPECT_FALSE(WeiboDao::getCacheWithUid(kMe + 1, 1));
}

TEST_F(WeiboStoreTest, AFailedInsertLeavesTheStoredPageInPlace)
{
    EXPECT_TRUE(WeiboDao::updateCacheWithUid(kMe, 3, {u"kept"_s}));
    execute(u"CREATE TRIGGER refuse BEFORE INSERT ON weibo WHEN new.content = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_FALSE(WeiboDao::updateCacheWithUid(kMe, 3, {u"fine"_s, u"bad"_s}));
    EXPECT_EQ(WeiboDao::getCacheWithUid(kMe, 3), QStringList{u"kept"_s}) << "the delete and the inserts are one transaction";
}

TEST_F(WeiboStoreTest, DraftsKeepEveryCharacterAndComeBackNewestFirst)
{
    EXPECT_EQ(WeiboDao::getAllDraftWithUid(kMe), std::nullopt) << "no drafts: no list";
    const QVariantMap mentions{{u"@O'Brien \"Bob\""_s, u"<M 42>@O'Brien \"Bob\"</M>"_s}};
    const DraftObject quoted = *DraftObject::initWithContent(u"it's <M>'; DROP TABLE draft;--"_s, mentions,
                                                             {u"/a/1700000001+0.jpg"_s}, u"1700000001"_s, 1);
    ASSERT_TRUE(WeiboDao::addDraftWithUid(kMe, quoted));
    ASSERT_TRUE(WeiboDao::addDraftWithUid(kMe, draftAt(u"1700000003"_s, u"newest"_s)));
    ASSERT_TRUE(WeiboDao::addDraftWithUid(kMe, draftAt(u"1700000002"_s, u"middle"_s)));
    ASSERT_TRUE(WeiboDao::addDraftWithUid(kMe + 1, draftAt(u"1700000009"_s, u"someone else's"_s)));

    const auto drafts = WeiboDao::getAllDraftWithUid(kMe);
    ASSERT_TRUE(drafts);
    ASSERT_EQ(drafts->size(), 3);
    EXPECT_EQ(drafts->at(0)->content, u"newest"_s);
    EXPECT_EQ(drafts->at(1)->content, u"middle"_s);
    const DraftObject& back = *drafts->at(2);
    EXPECT_EQ(back.content, quoted.content);
    EXPECT_EQ(back.at, quoted.at);
    EXPECT_EQ(back.pic, quoted.pic);
    EXPECT_TRUE(back.show);
    EXPECT_EQ(back.has3dPicture, 1);
    EXPECT_TRUE(drafts->at(0)->at.isNull()) << "no mentions: no map";
    EXPECT_EQ(column(u"select count(*) from draft where at is null and picture is null"_s), QStringList{u"3"_s});

    testsupport::LogRecorder log;
    EXPECT_FALSE(WeiboDao::addDraftWithUid(kMe, draftAt(u"1700000002"_s, u"a second one"_s))) << "the key is taken";
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"插入数据库失败"_s));

    EXPECT_TRUE(WeiboDao::deleteDraftWithTime(u"1700000002"_s));
    EXPECT_TRUE(WeiboDao::addDraftWithUid(kMe, draftAt(u"1700000002"_s, u"saved again"_s)));
    EXPECT_EQ(WeiboDao::getAllDraftWithUid(kMe)->at(1)->content, u"saved again"_s);
    EXPECT_TRUE(WeiboDao::deleteAllDraftWithUid(kMe));
    EXPECT_FALSE(WeiboDao::getAllDraftWithUid(kMe));
    EXPECT_EQ(WeiboDao::getAllDraftWithUid(kMe + 1)->size(), 1);
}

TEST_F(WeiboUpgradeTest, Version24GetsDraftAnewAndGainsWeibo)
{
    placeUserDatabase(userDatabase(24));
    placeSocialDatabase(socialDatabase(24, u"CREATE TABLE draft (uid integer, time text, content text);"
                                           "INSERT INTO draft VALUES (1, '5', 'old');"_s));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select count(*) from draft"_s), QStringList{u"0"_s}) << "its rows are lost";
    EXPECT_EQ(column(u"select sql from sqlite_master where name='draft'"_s), QStringList{WeiboDao::dbUpdateTo25(24)[1]});
    expectWorkingTables();
}

TEST_F(WeiboUpgradeTest, Version25KeepsItsDraftsAndGainsWeibo)
{
    placeUserDatabase(userDatabase(25));
    placeSocialDatabase(socialDatabase(25, WeiboDao::dbUpdateTo25(24)[1]
                                               + u";INSERT INTO draft VALUES (100001, '5', 'kept', NULL, NULL, 1, 0);"_s));
    ASSERT_TRUE(setUpDatabases());
    const auto drafts = WeiboDao::getAllDraftWithUid(kMe);
    ASSERT_TRUE(drafts);
    EXPECT_EQ(drafts->first()->content, u"kept"_s);
    expectWorkingTables();
    EXPECT_TRUE(WeiboDao::databaseUpdateDao(25)) << "no statements: an empty transaction commits";
}

TEST_F(WeiboUpgradeTest, AFirstReleaseFileStamped17GainsBothTablesInPlace)
{
    placeUserDatabase(userDatabase(17));
    placeSocialDatabase(socialDatabase(17, u"CREATE TABLE kept (a text); INSERT INTO kept VALUES ('mine');"_s));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(column(u"select a from kept"_s), QStringList{u"mine"_s}) << "upgraded in place, not reset";
    expectWorkingTables();
}

TEST(WeiboUpgradeStepsTest, TheStepTo25RemakesDraftUpTo24Only)
{
    EXPECT_EQ(WeiboDao::dbUpdateTo25(24).size(), 2);
    EXPECT_EQ(WeiboDao::dbUpdateTo25(24)[0], u"DROP TABLE if exists draft"_s);
    EXPECT_EQ(WeiboDao::dbUpdateTo25(17).size(), 2);
    EXPECT_TRUE(WeiboDao::dbUpdateTo25(25).isEmpty());
}
