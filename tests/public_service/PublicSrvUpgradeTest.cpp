// The public-service tables reaching user databases of earlier versions at login, through the
// address book's upgrade: kept with their rows and given the indexes, and made from the template
// where an earlier build left them out.
#include "PublicSrvStoreEnvironment.h"

#include "public_service/db/PublicSrvDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString stamped(int version)
{
    return u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
           "INSERT INTO paramdef VALUES ('version', '%1');"_s.arg(version);
}

const QString kMessages =
    u"CREATE TABLE pspmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT 0,[type] integer,"
    "[psptype] integer,[acktype] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',"
    "[gid] text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[sendStatus] "
    "VARCHAR,decodemsg TEXT DEFAULT NULL);"
    "INSERT INTO pspmsg (time, type, content, gid, msgid, subtype, sendStatus, ack, read) "
    "VALUES (5, 0, '{\"msg\":\"x\",\"uid\":10086}', '10086', 77, 1, 1, 0, 0);"_s;
const QString kInfo = u"CREATE TABLE PublicSrvInfo (pspid integer NOT NULL,pspkey text NOT NULL,pspvalue text NOT NULL,"
                      "constraint pk_PublicSrvInfo primary key (pspid,pspkey));"
                      "INSERT INTO PublicSrvInfo VALUES (10086, 'name', 'kept');"_s;
const QString kSpares = u"ALTER TABLE PublicSrvInfo ADD COLUMN star INT;ALTER TABLE PublicSrvInfo ADD COLUMN regtype INT;"
                        "ALTER TABLE PublicSrvInfo ADD COLUMN psp_status INT;"
                        "ALTER TABLE PublicSrvInfo ADD COLUMN appmark VARCHAR(255);"_s;

class PublicSrvUpgradeTest : public PublicSrvStoreEnvironment {
protected:
    // What every upgraded database has: the running version, the tables with their indexes, and
    // a store that works.
    void expectCurrentSchema()
    {
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select name from sqlite_master where type='index' and tbl_name='pspmsg' order by name"_s),
                  (QStringList{u"idx_pspmsg_gid_id"_s, u"idx_pspmsg_gid_msgid"_s, u"idx_pspmsg_read_type"_s,
                                u"idx_pspmsg_time"_s}));
        EXPECT_EQ(userColumn(u"select count(*) from sqlite_master where name='PublicSrvInfo'"_s), QStringList{u"1"_s});
        auto message = std::make_shared<PublicSrvMsg>();
        message->pspid = u"10087"_s;
        message->setChatMsg(u"<msg/>"_s, 10087);
        ASSERT_NE(PublicSrvDao::instance().savePSPMsg(message), 0u);
        EXPECT_EQ(PublicSrvDao::instance().getLastPSPMsg(u"10087"_s)->dbId, message->dbId);
    }
};

TEST_F(PublicSrvUpgradeTest, AVersion20DatabaseKeepsItsMessagesAndGainsTheIndexes)
{
    placeUserDatabase(stamped(20) + kMessages + kInfo);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(userColumn(u"select msgid from pspmsg where gid='10086'"_s), QStringList{u"77"_s});
    EXPECT_EQ(userColumn(u"select pspvalue from PublicSrvInfo"_s), QStringList{u"kept"_s}) << "upgraded in place";
    expectCurrentSchema();
}

TEST_F(PublicSrvUpgradeTest, AVersion22DatabaseWithTheSpareColumnsUpgradesAgain)
{
    // A file an earlier step already gave the spare columns: adding them again would fail.
    placeUserDatabase(stamped(22) + kMessages + kInfo + kSpares);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(userColumn(u"select count(*) from pspmsg"_s), QStringList{u"1"_s});
    EXPECT_EQ(userColumn(u"select count(*) from sqlite_master where name='PublicSrvInfo' and sql like '%appmark%'"_s),
              QStringList{u"1"_s});
    expectCurrentSchema();
}

TEST_F(PublicSrvUpgradeTest, AnEarlierBuildsFileWithoutTheTablesGainsThemEmpty)
{
    placeUserDatabase(stamped(30));
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(userColumn(u"select count(*) from pspmsg"_s), QStringList{u"0"_s});
    expectCurrentSchema();
}

} // namespace
