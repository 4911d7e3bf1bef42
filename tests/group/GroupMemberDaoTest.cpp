// The group member store on a user database made from the template: saves with and without
// clearing, the upsert-and-delete form, look-ups and the newest update time.
#include "GroupStoreEnvironment.h"

#include "group/db/GroupMemberDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GroupMemberInfoPtr makeMember(quint64 uid, const QString& nick, quint32 updateTime = 0, quint64 innerUid = 0)
{
    auto member = std::make_shared<GroupMemberInfo>();
    member->dwGid = 999; // not the key it is saved under
    member->qwUid = uid;
    member->strNickName = nick;
    member->dwUpdateTime = updateTime;
    member->qwInnerUid = innerUid;
    return member;
}

class GroupMemberDaoTest : public GroupStoreEnvironment {
protected:
    void SetUp() override
    {
        GroupStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }

    QStringList rows(const QString& gid)
    {
        QStringList texts = userColumn(u"select uid || ':' || nick || ':' || inneruid from groupmember where gid=?"_s, {gid});
        texts.sort();
        return texts;
    }

    GroupMemberDao& dao = GroupMemberDao::instance();
};

TEST_F(GroupMemberDaoTest, ARecordRoundTripsUnderTheGivenKey)
{
    auto member = makeMember(5000000001ULL, u"小李"_s, 1700000000, 7);
    member->dwGrade = 3;
    member->dwSex = 2;
    member->strPhone = u"138"_s;
    member->strEmail = u"li@example.edu"_s;
    member->strNotes = u"notes"_s;
    member->dwAllowAdmin = 1;
    ASSERT_TRUE(dao.saveAllGroupMember({member}, u"123-u"_s, false));

    const GroupMemberInfoPtr read = dao.getGroupMemberByID(u"123-u"_s, 5000000001ULL);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dwGid, 123u) << "the key's leading digits";
    EXPECT_EQ(read->qwUid, 5000000001ULL);
    EXPECT_EQ(read->dwGrade, 3u);
    EXPECT_EQ(read->dwSex, 2u);
    EXPECT_EQ(read->dwUpdateTime, 1700000000u);
    EXPECT_EQ(read->strNickName, u"小李"_s);
    EXPECT_EQ(read->strPhone, u"138"_s);
    EXPECT_EQ(read->strEmail, u"li@example.edu"_s);
    EXPECT_EQ(read->strNotes, u"notes"_s);
    EXPECT_EQ(read->dwAllowAdmin, 1u);
    EXPECT_EQ(read->qwInnerUid, 7u);
    EXPECT_FALSE(dao.getGroupMemberByID(u"123"_s, 5000000001ULL));
    EXPECT_FALSE(dao.getGroupMemberByID(u"123-u"_s, 1));
}

TEST_F(GroupMemberDaoTest, SavingWithoutClearingMergesAndWithClearingReplaces)
{
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"a"_s), makeMember(2, u"b"_s)}, u"10"_s, false));
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"other group"_s)}, u"11"_s, false));
    // The same user twice with one inner id: one row with the later values; another inner id
    // is a row of its own.
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(2, u"b1"_s), makeMember(2, u"b2"_s), makeMember(2, u"b inner"_s, 0, 5),
                                        makeMember(3, u"c"_s)},
                                       u"10"_s, false));
    EXPECT_EQ(rows(u"10"_s), (QStringList{u"1:a:0"_s, u"2:b inner:5"_s, u"2:b2:0"_s, u"3:c:0"_s}));

    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(4, u"d"_s)}, u"10"_s, true));
    EXPECT_EQ(rows(u"10"_s), QStringList{u"4:d:0"_s});
    EXPECT_EQ(rows(u"11"_s), QStringList{u"1:other group:0"_s}) << "another group is untouched";
    ASSERT_TRUE(dao.saveAllGroupMember({}, u"10"_s, true));
    EXPECT_TRUE(dao.getGroupMembersByGid(u"10"_s).isEmpty());
}

TEST_F(GroupMemberDaoTest, UpsertAndDeleteBindTheKeyAndTheIds)
{
    // A key holding a quote matches itself only, in both statements.
    const QString quoted = u"10' OR '1'='1"_s;
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"a"_s), makeMember(2, u"b"_s), makeMember(3, u"c"_s)}, u"10"_s, false));
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"q"_s), makeMember(2, u"q"_s)}, quoted, false));

    ASSERT_TRUE(dao.saveAllGroupMemberForGID(quoted, {makeMember(4, u"new"_s)}, {1}));
    EXPECT_EQ(rows(quoted), (QStringList{u"2:q:0"_s, u"4:new:0"_s}));
    EXPECT_EQ(rows(u"10"_s), (QStringList{u"1:a:0"_s, u"2:b:0"_s, u"3:c:0"_s}));

    ASSERT_TRUE(dao.saveAllGroupMemberForGID(u"10"_s, {makeMember(2, u"b2"_s)}, {1, 3, 77}));
    EXPECT_EQ(rows(u"10"_s), QStringList{u"2:b2:0"_s});
    ASSERT_TRUE(dao.saveAllGroupMemberForGID(u"10"_s, {}, {}));
    EXPECT_EQ(rows(u"10"_s), QStringList{u"2:b2:0"_s});

    // More ids than one statement binds.
    QList<GroupMemberInfoPtr> many;
    QList<quint64> all;
    for (quint64 uid = 1000; uid < 2200; ++uid) {
        many.append(makeMember(uid, u"m"_s));
        all.append(uid);
    }
    ASSERT_TRUE(dao.saveAllGroupMember(many, u"20"_s, true));
    ASSERT_TRUE(dao.saveAllGroupMemberForGID(u"20"_s, {}, all));
    EXPECT_TRUE(dao.getGroupMembersByGid(u"20"_s).isEmpty());

    ASSERT_TRUE(dao.deleteGroupMembersByGid(quoted));
    EXPECT_TRUE(rows(quoted).isEmpty());
    EXPECT_EQ(rows(u"10"_s), QStringList{u"2:b2:0"_s});
}

TEST_F(GroupMemberDaoTest, TheNewestUpdateTimeIsZeroForAGroupWithoutRows)
{
    EXPECT_EQ(dao.getGroupMemberLastUpdateTime(u"10"_s), 0u);
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"a"_s, 300), makeMember(2, u"b"_s, 4000000000u), makeMember(3, u"c"_s, 20)},
                                       u"10"_s, false));
    EXPECT_EQ(dao.getGroupMemberLastUpdateTime(u"10"_s), 4000000000u);
    EXPECT_EQ(dao.getGroupMemberLastUpdateTime(u"11"_s), 0u);
    EXPECT_EQ(dao.getGroupMembersByGid(u"10"_s).size(), 3);
}

TEST_F(GroupMemberDaoTest, AfterLogoutEveryOperationFailsOrAnswersNothing)
{
    ASSERT_TRUE(dao.saveAllGroupMember({makeMember(1, u"a"_s, 5)}, u"10"_s, false));
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    m_databasesOpen = false;
    EXPECT_FALSE(dao.saveAllGroupMember({makeMember(2, u"b"_s)}, u"10"_s, false));
    EXPECT_FALSE(dao.saveAllGroupMemberForGID(u"10"_s, {}, {1}));
    EXPECT_FALSE(dao.deleteGroupMembersByGid(u"10"_s));
    EXPECT_FALSE(dao.getGroupMemberByID(u"10"_s, 1));
    EXPECT_TRUE(dao.getGroupMembersByGid(u"10"_s).isEmpty());
    EXPECT_EQ(dao.getGroupMemberLastUpdateTime(u"10"_s), 0u);
}

} // namespace
