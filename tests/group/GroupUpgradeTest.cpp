// The group tables reaching user databases of earlier schema versions at login: re-created
// below 17, given the club flag and spellings below 26, made from the template where an earlier
// build left them out, and kept as they are from 26 on.
#include "GroupStoreEnvironment.h"

#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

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

// The group list as it was from version 17 to 25.
const QString kGroupList17 =
    u"CREATE TABLE grouplist (gid varchar NOT NULL PRIMARY KEY,gname VARCHAR(20),category INTEGER,level INTEGER,"
    "isservice INTEGER,membernum INTEGER,introduction VARCHAR(255),notice VARCHAR(255),joinperm INTEGER DEFAULT 0,"
    "viewperm INTEGER DEFAULT 0,creatorid INTEGER,updatetime INTEGER,updatetime2 INTEGER,videotype INTEGER,project "
    "INTEGER,isalreadyjoin Boolean DEFAULT false,deptid  INTEGER DEFAULT(0),classid INTEGER  DEFAULT 0,unitid integer "
    "DEFAULT 0,newfield1 integer);"
    "INSERT INTO grouplist (gid, gname, category, videotype, isalreadyjoin) VALUES ('501', 'old group', 1, 0, 1);"_s;
const QString kMembers = u"CREATE TABLE [groupmember] ([gid] VARCHAR NOT NULL,[uid] LARGEINT NOT NULL,[grade] INTEGER,"
                         "[sex] INTEGER,[nick] VARCHAR,[updatetime] INTEGER DEFAULT 0,[phone] VARCHAR,[email] VARCHAR,"
                         "[allowadmin] INTEGER,[notes] VARCHAR,inneruid integer DEFAULT 0,"
                         "PRIMARY KEY ([gid],[uid],[inneruid]));"
                         "INSERT INTO groupmember (gid, uid, nick) VALUES ('501', 9, 'old member');"_s;

class GroupUpgradeTest : public GroupStoreEnvironment {
protected:
    QStringList groupListColumns()
    {
        QStringList names;
        const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(u"PRAGMA table_info(grouplist)"_s);
            while (rows && rows.value().next())
                names.append(rows.value().text(1));
        });
        return names;
    }
    bool hasMemberIndex()
    {
        return userColumn(u"select name from sqlite_master where type='index' and name='idx_groupmember_gid_uid'"_s).size() == 1;
    }

    // What every upgraded database has: the running version, the user's other rows and the
    // whole group schema, working.
    void expectCurrentSchema()
    {
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place, not reset";
        for (const char* name : {"club", "spell1", "spell2", "newfield1", "unitid"})
            EXPECT_TRUE(groupListColumns().contains(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(hasMemberIndex());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = 900;
        group->dwType = 1;
        group->dwClub = 1;
        group->spell1 = u"new"_s;
        EXPECT_TRUE(GroupInfoDao::instance().saveGroupInfo(group));
        const GroupInfoPtr read = GroupInfoDao::instance().getGroupInfoByStrGid(u"900"_s);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->isClubGroup());
        EXPECT_EQ(read->spell1, u"new"_s);
        auto member = std::make_shared<GroupMemberInfo>();
        member->qwUid = 10;
        EXPECT_TRUE(GroupMemberDao::instance().saveAllGroupMember({member}, u"900"_s, false));
        EXPECT_TRUE(GroupMemberDao::instance().getGroupMemberByID(u"900"_s, 10));
    }
};

TEST_F(GroupUpgradeTest, AVersion16DatabaseHasBothTablesRecreated)
{
    placeUserDatabase(stamped(16) + u"CREATE TABLE grouplist (gid varchar PRIMARY KEY, gname text, category integer);"
                                    "INSERT INTO grouplist VALUES ('501', 'ancient', 1);"_s
                      + kMembers);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(userColumn(u"select count(*) from grouplist"_s), QStringList{u"0"_s}) << "the next refresh fills it";
    EXPECT_EQ(userColumn(u"select count(*) from groupmember"_s), QStringList{u"0"_s});
    expectCurrentSchema();
}

TEST_F(GroupUpgradeTest, AVersion20DatabaseGainsTheNewColumnsAndKeepsItsRows)
{
    placeUserDatabase(stamped(20) + kGroupList17 + kMembers);
    ASSERT_TRUE(setUpDatabases());
    const GroupInfoPtr old = GroupInfoDao::instance().getGroupInfoByStrGid(u"501"_s);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->strName, u"old group"_s);
    EXPECT_EQ(old->dwClub, 0u);
    EXPECT_TRUE(old->spell1.isEmpty());
    EXPECT_EQ(userColumn(u"select nick from groupmember"_s), QStringList{u"old member"_s});
    expectCurrentSchema();
}

TEST_F(GroupUpgradeTest, AVersion26DatabaseIsLeftAsItIs)
{
    placeUserDatabase(stamped(26) + kGroupList17
                      + u"ALTER TABLE grouplist ADD COLUMN club INTEGER DEFAULT(0);"
                        "ALTER TABLE grouplist ADD COLUMN spell1 text;ALTER TABLE grouplist ADD COLUMN spell2 text;"
                        "UPDATE grouplist SET club = 1, spell1 = 'jz';"_s
                      + kMembers
                      + u"CREATE INDEX IF NOT EXISTS [idx_groupmember_gid_uid] ON [groupmember] ([gid], [uid], [inneruid]);"_s);
    ASSERT_TRUE(setUpDatabases());
    const GroupInfoPtr old = GroupInfoDao::instance().getGroupInfoByStrGid(u"501"_s);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->isClubGroup());
    EXPECT_EQ(old->spell1, u"jz"_s);
    EXPECT_EQ(userColumn(u"select nick from groupmember"_s), QStringList{u"old member"_s});
    expectCurrentSchema();
}

// Databases of earlier builds of this client were stamped 17 and later 29 without the group
// tables; their upgrade must not fail on a missing table (a failed upgrade resets every database).
TEST_F(GroupUpgradeTest, ADatabaseStamped17WithoutGroupTablesGainsThemFromTheTemplate)
{
    placeUserDatabase(stamped(17));
    ASSERT_TRUE(setUpDatabases());
    expectCurrentSchema();
}

TEST_F(GroupUpgradeTest, ADatabaseStamped29WithoutGroupTablesGainsThemFromTheTemplate)
{
    placeUserDatabase(stamped(29));
    ASSERT_TRUE(setUpDatabases());
    expectCurrentSchema();
}

TEST_F(GroupUpgradeTest, EachStepRunsOnlyBelowItsVersion)
{
    struct Case {
        std::int64_t version;
        qsizetype groupListStatements;
        qsizetype memberStatements;
    };
    for (const Case& c : {Case{0, 5, 3}, Case{16, 5, 3}, Case{17, 3, 1}, Case{20, 3, 1}, Case{25, 3, 1}, Case{26, 0, 1},
                          Case{30, 0, 1}}) {
        EXPECT_EQ(GroupInfoDao::dbUpdateTo17(c.version).size() + GroupInfoDao::dbUpdateTo26(c.version).size(),
                  c.groupListStatements)
            << c.version;
        const QStringList members = GroupMemberDao::dbUpdateTo17(c.version);
        EXPECT_EQ(members.size(), c.memberStatements) << c.version;
        EXPECT_TRUE(members.last().startsWith(u"CREATE INDEX IF NOT EXISTS"_s)) << c.version;
    }
}

} // namespace
