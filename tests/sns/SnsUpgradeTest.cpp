// The follow, black-list and staff tables reaching user databases of earlier schema versions at
// login: both relation tables re-created up to 21, the staff table made up to 20, tables an
// earlier build left out made from the template, and rows kept from 22 on.
#include "SnsStoreEnvironment.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/db/CustomerServiceStaffInfoDao.h"
#include "sns/db/SNSDao.h"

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

// The relation tables as an earlier build made them, each with a row.
const QString kOldRelations =
    u"CREATE TABLE followRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), followIt integer);"
    "INSERT INTO followRelation VALUES (5, 'old follow', 1);"
    "CREATE TABLE blackRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), blackIt integer);"
    "INSERT INTO blackRelation VALUES (6, '', 1);"_s;
const QString kRelations =
    u"CREATE TABLE followRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), followIt integer, "
    "followMe integer, sn_wb_uid bigint, ts bigint, extra text);"
    "INSERT INTO followRelation VALUES (5, 'old follow', 1, 0, 0, 10, '');"
    "CREATE TABLE blackRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), blackIt integer, "
    "blackMe integer, sn_wb_uid bigint, ts bigint, extra text);"
    "INSERT INTO blackRelation VALUES (6, '', 1, 0, 0, 0, '');"_s;
const QString kStaff = u"CREATE TABLE IF NOT EXISTS [customerservicestaff] (unitid integer,uid integer,servicecode "
                       "varchar,servicenick varchar,servicetype varchar,notes text,PRIMARY KEY (unitid,uid));"
                       "INSERT INTO customerservicestaff VALUES (2101, 200001, 'A1', '小张', '', '');"_s;

class SnsUpgradeTest : public SnsStoreEnvironment {
protected:
    // What every upgraded database has: the running version, the user's other rows, and the
    // three tables working in their current shape.
    void expectCurrentSchema()
    {
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place, not reset";
        auto record = std::make_shared<YbQXPeopleFollow>();
        record->_id = 900;
        record->followTime = 42;
        EXPECT_EQ(SNSDao::instance().saveFollowItRelation({record}, true).size(), 1);
        EXPECT_EQ(SNSDao::instance().getMaxTimeStampOfFollowChange(), 42u);
        auto blocked = std::make_shared<YbQXPeopleBlack>();
        blocked->_id = 901;
        EXPECT_TRUE(SNSDao::instance().saveItInBlackListRelation({blocked}));
        EXPECT_TRUE(SNSDao::instance().isItInBlackList(901));
        EXPECT_TRUE(CustomerServiceStaffInfoDao::instance().saveCustomerServiceStaff({2101, 900, {}, {}, {}, {}}));
        auto friends = std::make_shared<FriendGroupInfo>();
        friends->dwID = 902;
        friends->arrMember = {903};
        EXPECT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup({friends}));
        EXPECT_TRUE(FriendGroupDao::instance().isFriendExist(903));
    }
    QStringList followed() { return userColumn(u"select kivuid from followRelation where kivuid < 900"_s); }
    QStringList blocked() { return userColumn(u"select kivuid from blackRelation where kivuid < 900"_s); }
    QStringList staff() { return userColumn(u"select servicenick from customerservicestaff where uid <> 900"_s); }
};

TEST_F(SnsUpgradeTest, AVersion20DatabaseHasItsRelationTablesRecreatedAndGainsTheStaffTable)
{
    placeUserDatabase(stamped(20) + kOldRelations);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_TRUE(followed().isEmpty()) << "the next login fills it";
    EXPECT_TRUE(blocked().isEmpty());
    expectCurrentSchema();
}

TEST_F(SnsUpgradeTest, AVersion21DatabaseHasItsRelationTablesRecreatedAndKeepsItsStaff)
{
    placeUserDatabase(stamped(21) + kOldRelations + kStaff);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_TRUE(followed().isEmpty());
    EXPECT_TRUE(blocked().isEmpty());
    EXPECT_EQ(staff(), QStringList{u"小张"_s});
    expectCurrentSchema();
}

TEST_F(SnsUpgradeTest, AVersion22DatabaseKeepsItsRows)
{
    placeUserDatabase(stamped(22) + kRelations + kStaff);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(followed(), QStringList{u"5"_s});
    EXPECT_EQ(blocked(), QStringList{u"6"_s});
    EXPECT_EQ(staff(), QStringList{u"小张"_s});
    expectCurrentSchema();
}

// Files of the earlier running versions were made from templates without the module's tables;
// their upgrade must not fail on them (a failed upgrade resets every database).
TEST_F(SnsUpgradeTest, ADatabaseOfAnEarlierRunningVersionGainsTheTablesFromTheTemplate)
{
    placeUserDatabase(stamped(33));
    ASSERT_TRUE(setUpDatabases());
    expectCurrentSchema();
}

TEST_F(SnsUpgradeTest, AVersion34DatabaseKeepsItsRelationsAndGainsTheFriendGroupTables)
{
    placeUserDatabase(stamped(34) + kRelations + kStaff);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(followed(), QStringList{u"5"_s});
    EXPECT_EQ(staff(), QStringList{u"小张"_s});
    expectCurrentSchema();
}

TEST_F(SnsUpgradeTest, EachStepRunsOnlyUpToItsVersion)
{
    struct Case {
        std::int64_t version;
        qsizetype relationStatements;
        qsizetype staffStatements;
    };
    for (const Case& c : {Case{0, 4, 1}, Case{20, 4, 1}, Case{21, 4, 0}, Case{22, 0, 0}, Case{33, 0, 0}}) {
        EXPECT_EQ(SNSDao::dbUpdateTo22(c.version).size(), c.relationStatements) << c.version;
        EXPECT_EQ(CustomerServiceStaffInfoDao::dbUpdateTo21(c.version).size(), c.staffStatements) << c.version;
    }
}

} // namespace
