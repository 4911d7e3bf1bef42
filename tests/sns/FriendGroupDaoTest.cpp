// The friend-group store: the whole-list replacement, the group write-back in one transaction,
// the memberships asked by the chat layer and the gifts, and the local friend search over the
// known people's table with the keyword matched literally.
#include "SnsStoreEnvironment.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterface.h"

#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

FriendGroupInfoPtr group(quint64 id, const QString& name, const QList<quint64>& members)
{
    auto record = std::make_shared<FriendGroupInfo>();
    record->dwID = id;
    record->sName = name;
    record->sComment = name + u" comment"_s;
    record->arrMember = members;
    return record;
}

struct Snapshot {
    QList<quint64> ids;
    QStringList names;
    QList<QList<quint64>> members;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const QList<FriendGroupInfoPtr>& groups)
{
    Snapshot shot;
    for (const auto& record : groups) {
        shot.ids.append(record->dwID);
        shot.names.append(record->sName);
        shot.members.append(record->arrMember);
    }
    return shot;
}

class FriendGroupDaoTest : public SnsStoreEnvironment {
protected:
    void SetUp() override
    {
        SnsStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
    void storeThreeGroups()
    {
        ASSERT_TRUE(dao.saveUsedAndDeleteDiscardFriendGroup(
            {group(3, u"三"_s, {31, 32}), group(4, u"四"_s, {41}), group(5, u"五"_s, {51})}));
    }
    // A known person of the user table: name, note name, nickname, spellings, student and work id.
    void person(quint64 uid, const QString& name, const QString& studentId = {}, const QString& workId = {},
                const QString& spell = {})
    {
        userExecute(u"INSERT INTO info (uid, username, notename, nickname, spell1, spell2, studentid, workid) "
                    "VALUES (?, ?, '', '', ?, ?, ?, ?)"_s,
                    {uid, name, spell, spell, studentId, workId});
    }
    FriendGroupDao& dao = FriendGroupDao::instance();
};

TEST_F(FriendGroupDaoTest, SavingGroupsReplacesTheStoredOnesAndAnEmptyListChangesNothing)
{
    storeThreeGroups();
    EXPECT_EQ(snapshot(dao.getAllFriendGroupInfo()),
              (Snapshot{{3, 4, 5}, {u"三"_s, u"四"_s, u"五"_s}, {{31, 32}, {41}, {51}}}));

    EXPECT_TRUE(dao.saveUsedAndDeleteDiscardFriendGroup({group(3, u"三班"_s, {33}), group(5, u"五"_s, {51, 52, 52})}));
    EXPECT_EQ(snapshot(dao.getAllFriendGroupInfo()), (Snapshot{{3, 5}, {u"三班"_s, u"五"_s}, {{33}, {51, 52}}}))
        << "group 4 and its member gone, 3 and 5 rewritten, a member listed twice written once";
    EXPECT_FALSE(dao.isFriendExist(41));
    EXPECT_EQ(userColumn(u"select group_comment from friendgroup where group_id = 3"_s), QStringList{u"三班 comment"_s});

    EXPECT_TRUE(dao.saveUsedAndDeleteDiscardFriendGroup({}));
    EXPECT_EQ(snapshot(dao.getAllFriendGroupInfo()), (Snapshot{{3, 5}, {u"三班"_s, u"五"_s}, {{33}, {51, 52}}}));
}

TEST_F(FriendGroupDaoTest, MembershipsAnswerPerGroupAndAFriendInTwoGroupsLeavesBoth)
{
    storeThreeGroups();
    ASSERT_TRUE(dao.addOneFriendInGroup(5, 32));
    EXPECT_FALSE(dao.addOneFriendInGroup(5, 32)) << "a member is listed once per group";
    EXPECT_FALSE(dao.addFriendsInGroup(4, {42, 41, 43})) << "stops at the member already there";
    EXPECT_EQ(userColumn(u"select member_uid from friendgroupmem where friendgroup_id = 4 order by rowid"_s),
              (QStringList{u"41"_s, u"42"_s}));
    EXPECT_TRUE(dao.addFriendsInGroup(4, {}));

    QList<quint64> uids = dao.getFriendUids();
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(uids, (QList<quint64>{31, 32, 32, 41, 42, 51}));
    EXPECT_EQ(dao.getFriendGroupNameByGroupID(4), u"四"_s);
    EXPECT_EQ(dao.getFriendGroupNameByGroupID(9), QString());

    EXPECT_TRUE(dao.deleteOneFriendInGroup(3, 31));
    EXPECT_FALSE(dao.isFriendExist(31));
    EXPECT_TRUE(dao.deleteFriendFromAllGroups(32));
    EXPECT_FALSE(dao.isFriendExist(32)) << "gone from groups 3 and 5";
    EXPECT_TRUE(dao.deleteAllFriendsInGroup(4));
    EXPECT_EQ(dao.getFriendUids(), QList<quint64>{51});
}

TEST_F(FriendGroupDaoTest, AGroupIsWrittenBackWhollyOrNotAtAll)
{
    storeThreeGroups();
    FriendGroupInfo renamed = *group(3, u"新名"_s, {35, 36});
    EXPECT_TRUE(dao.updateFriendGroup(renamed));
    EXPECT_EQ(snapshot(dao.getAllFriendGroupInfo()).members.first(), (QList<quint64>{35, 36}));

    FriendGroupInfo broken = *group(3, u"坏名"_s, {37, 37});
    EXPECT_FALSE(dao.updateFriendGroup(broken)) << "its member step fails on the repeated member";
    const Snapshot after = snapshot(dao.getAllFriendGroupInfo());
    EXPECT_EQ(after.names.first(), u"新名"_s) << "rolled back";
    EXPECT_EQ(after.members.first(), (QList<quint64>{35, 36}));

    EXPECT_TRUE(dao.updateFriendGroup(4, u"改"_s, u"注"_s));
    EXPECT_EQ(dao.getFriendGroupNameByGroupID(4), u"改"_s);
}

TEST_F(FriendGroupDaoTest, TheSearchFindsFriendsLiterallyOncePerGroup)
{
    storeThreeGroups();
    ASSERT_TRUE(dao.addOneFriendInGroup(5, 31));
    person(31, u"张磊"_s, u"S31"_s, u"  "_s, u"zhanglei"_s);
    person(32, u"100%满分"_s, u"S32"_s, u"W32"_s);
    person(41, u"a_b/c"_s, u"S41"_s);
    person(51, u"O'Neil"_s, u"S51"_s);
    person(99, u"张三"_s, u"S99"_s); // known, but no friend

    struct Case {
        QString keyword;
        std::optional<QList<quint64>> uids;
    };
    const Case cases[] = {
        {u"  "_s, std::nullopt},
        {u"\t"_s, std::nullopt},
        {u"#"_s, QList<quint64>{}},
        {u"a,b"_s, QList<quint64>{}},
        {u"%"_s, QList<quint64>{32}},
        {u"_"_s, QList<quint64>{41}},
        {u"/"_s, QList<quint64>{41}},
        {u"'"_s, QList<quint64>{51}},
        {u" 张 "_s, QList<quint64>{31, 31}},
        {u"LEI"_s, QList<quint64>{31, 31}},
        {u"W32"_s, QList<quint64>{32}},
    };
    for (const Case& c : cases) {
        const auto found = dao.searchFriendByKeyWord(c.keyword);
        ASSERT_EQ(found.has_value(), c.uids.has_value()) << c.keyword.toStdString();
        if (!found)
            continue;
        QList<quint64> uids;
        for (const auto& hit : *found)
            uids.append(hit->uid);
        EXPECT_EQ(uids, *c.uids) << c.keyword.toStdString();
    }

    const auto zhang = dao.searchFriendByKeyWord(u"张磊"_s);
    ASSERT_EQ(zhang->size(), 2);
    QList<quint64> groupIds{zhang->at(0)->friendgroupId, zhang->at(1)->friendgroupId};
    std::sort(groupIds.begin(), groupIds.end());
    EXPECT_EQ(groupIds, (QList<quint64>{3, 5}));
    EXPECT_EQ(zhang->at(0)->accountID, u"S31"_s) << "a blank work id gives the student id";
    EXPECT_EQ(dao.searchFriendByKeyWord(u"%满"_s)->first()->accountID, u"W32"_s);
}

TEST_F(FriendGroupDaoTest, TheModulesInterfaceAnswersFriendQuestionsFromTheStore)
{
    const auto sns = std::dynamic_pointer_cast<SNSInterface>(InterfaceFactory::factory().snsInterface());
    ASSERT_TRUE(sns);
    EXPECT_FALSE(sns->isFriendExist(31));
    storeThreeGroups();
    person(31, u"张磊"_s, u"S31"_s);
    EXPECT_TRUE(sns->isFriendExist(31));
    EXPECT_FALSE(sns->isFriendExist(99));
    const auto found = sns->searchFriendByKeyWord(u"张"_s);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first()->friendgroupId, 3u);
}

} // namespace
