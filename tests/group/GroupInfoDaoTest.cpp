// The group list store on a user database made from the template: saves and reads, the row
// rules of removed, video and uncategorised groups, the lists by display type, local search and
// the count by name prefix.
#include "GroupStoreEnvironment.h"

#include "group/db/GroupInfoDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GroupInfoPtr makeGroup(quint32 gid, quint32 category, const QString& name = {})
{
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = gid;
    group->dwType = category;
    group->strName = name.isNull() ? u"group %1"_s.arg(gid) : name;
    return group;
}

QList<quint32> gids(const QList<GroupInfoPtr>& groups)
{
    QList<quint32> ids;
    for (const GroupInfoPtr& group : groups)
        ids.append(group->dwGid);
    return ids;
}

class GroupInfoDaoTest : public GroupStoreEnvironment {
protected:
    void SetUp() override
    {
        GroupStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }

    GroupInfoDao& dao = GroupInfoDao::instance();
};

TEST_F(GroupInfoDaoTest, ARecordRoundTripsEveryStoredFieldAndIsAlwaysJoined)
{
    auto group = makeGroup(123, 2, u"高数学习小组"_s);
    group->dwLevel = 4;
    group->dwMemberNum = 5000000000ULL;
    group->dwJoinPerm = 1;
    group->dwViewPerm = 2;
    group->dwCreatorId = 9000000001ULL;
    group->dwUpdateTime = 1700000000;
    group->dwUpdateTime2 = 1700000001;
    group->strIntroduction = u"intro"_s;
    group->strNotice = u"notice"_s;
    group->dwIsService = 1;
    group->dwProject = 8;
    group->bIsAlreadyJoin = false;
    group->dwDeptId = 11;
    group->dwUnitId = 123;
    group->dwClassId = 12;
    group->dwClub = 1;
    group->spell1 = u"gsxxxz"_s;
    group->spell2 = u"gaoshuxuexixiaozu"_s;
    ASSERT_TRUE(dao.saveGroupInfo(group));

    EXPECT_EQ(userColumn(u"select gid from grouplist"_s), QStringList{u"123-u"_s}) << "a unit-wide group's key";
    const GroupInfoPtr read = dao.getGroupInfoByStrGid(u"123-u"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dwGid, 123u);
    EXPECT_EQ(read->stringGid(), u"123-u"_s);
    EXPECT_EQ(read->dwType, 2u);
    EXPECT_EQ(read->dwLevel, 4u);
    // The member count is read back as a 32-bit number.
    EXPECT_EQ(read->dwMemberNum, static_cast<quint32>(5000000000ULL));
    EXPECT_EQ(read->dwJoinPerm, 1u);
    EXPECT_EQ(read->dwViewPerm, 2u);
    EXPECT_EQ(read->dwCreatorId, 9000000001ULL);
    EXPECT_EQ(read->dwUpdateTime, 1700000000u);
    EXPECT_EQ(read->dwUpdateTime2, 1700000001u);
    EXPECT_EQ(read->strName, u"高数学习小组"_s);
    EXPECT_EQ(read->strIntroduction, u"intro"_s);
    EXPECT_EQ(read->strNotice, u"notice"_s);
    EXPECT_EQ(read->dwIsService, 1u);
    EXPECT_EQ(read->dwProject, 8u);
    EXPECT_TRUE(read->bIsAlreadyJoin) << "every saved group is a joined one";
    EXPECT_EQ(read->dwDeptId, 11u);
    EXPECT_EQ(read->dwUnitId, 123u);
    EXPECT_EQ(read->dwClassId, 12u);
    EXPECT_TRUE(read->isClubGroup());
    EXPECT_EQ(read->spell1, u"gsxxxz"_s);
    EXPECT_EQ(read->spell2, u"gaoshuxuexixiaozu"_s);
    EXPECT_EQ(gids(dao.getAllGroupInfoList()), QList<quint32>{123});
    EXPECT_EQ(dao.getGroupInfoByStrGidOnMain(u"123-u"_s)->dwGid, 123u);
    EXPECT_FALSE(dao.getGroupInfoByStrGid(u"123"_s));

    // A second save of the key replaces the row.
    group->strName = u"renamed"_s;
    ASSERT_TRUE(dao.saveAllGroupInfo({group}));
    EXPECT_EQ(userColumn(u"select gname from grouplist"_s), QStringList{u"renamed"_s});
}

TEST_F(GroupInfoDaoTest, RemovedVideoAndUncategorisedRowsFollowTheirRules)
{
    ASSERT_TRUE(dao.saveAllGroupInfo({makeGroup(1, 1), makeGroup(2, 2), makeGroup(3, 0)}));
    auto video = makeGroup(4, 1);
    video->dwVideoType = 5;
    ASSERT_TRUE(dao.saveGroupInfo(video));
    ASSERT_TRUE(dao.deleteGroupInfo(u"2"_s));

    EXPECT_EQ(gids(dao.getAllGroupInfoList()), QList<quint32>{1});
    EXPECT_EQ(gids(dao.getGroupListByDispType(1)), QList<quint32>{1});
    EXPECT_EQ(gids(*dao.searchGroupListByKeyWord(u"group"_s)), QList<quint32>{1});

    struct Case {
        const char* gid;
        bool lookedUp;
        quint32 category;
        bool joined;
    };
    for (const Case& c : {Case{"1", true, 1, true}, Case{"2", true, GroupInfo::kRemovedCategory, false},
                          Case{"3", true, 0, false}, Case{"4", false, 0, true}, Case{"5", false, 0, false}}) {
        const QString gid = QString::fromLatin1(c.gid);
        const GroupInfoPtr read = dao.getGroupInfoByStrGid(gid);
        EXPECT_EQ(static_cast<bool>(read), c.lookedUp) << c.gid;
        if (read) {
            EXPECT_EQ(read->dwType, c.category) << c.gid;
        }
        EXPECT_EQ(dao.isJoinedGroup(gid), c.joined) << c.gid;
        EXPECT_EQ(dao.isJoinedGroupOnMain(gid), c.joined) << c.gid;
    }
}

TEST_F(GroupInfoDaoTest, DisplayTypeListsAndRemovalsSelectTheirCategories)
{
    QList<GroupInfoPtr> groups;
    quint32 gid = 100;
    for (quint32 category : {1u, 2u, 3u, 4u, 3840u, 5u, 6u, 263u, 264u, 265u, 267u, 268u, 3841u, 3842u, 0u})
        groups.append(makeGroup(gid++, category));
    ASSERT_TRUE(dao.saveAllGroupInfo(groups));

    const auto categories = [](const QList<GroupInfoPtr>& list) {
        QList<quint32> result;
        for (const GroupInfoPtr& group : list)
            result.append(group->dwType);
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(categories(dao.getGroupListByDispType(1)), (QList<quint32>{1, 2, 3}));
    EXPECT_EQ(categories(dao.getGroupListByDispType(2)), QList<quint32>{4}) << "3840 is in no display-type list";
    EXPECT_EQ(categories(dao.getGroupListByDispType(3)), (QList<quint32>{5, 6, 263, 264, 265, 267, 268}));
    EXPECT_EQ(categories(dao.getGroupListByDispType(5)), QList<quint32>{3842});
    EXPECT_EQ(categories(dao.getGroupListByDispType(6)), QList<quint32>{0});
    EXPECT_EQ(categories(dao.getGroupListByDispType(4)), QList<quint32>{0});
    EXPECT_TRUE(categories(dao.getAllGroupInfoList()).contains(3840u));

    ASSERT_TRUE(dao.removeAllGroupInfoListIsalreadyJoin(false, 3));
    EXPECT_TRUE(dao.getGroupListByDispType(3).isEmpty());
    EXPECT_EQ(dao.getGroupListByDispType(1).size(), 3) << "other kinds stay";
    ASSERT_TRUE(dao.removeAllGroupInfoListIsalreadyJoin(true, 1));
    EXPECT_EQ(categories(dao.getAllGroupInfoList()), (QList<quint32>{4, 3840, 3841, 3842}));
}

TEST_F(GroupInfoDaoTest, SearchMatchesTypedTextLiterallyAndSortsByKindThenNameLength)
{
    const QList<std::pair<quint32, QString>> named{
        {1, u"数学50班"_s}, {2, u"数学5%0"_s}, {3, u"it's a_b"_s}, {4, u"itXs aXb"_s}, {5, u"path/to"_s},
        {6, u"Alpha"_s},
    };
    for (const auto& [gid, name] : named)
        ASSERT_TRUE(dao.saveGroupInfo(makeGroup(gid, 1, name)));

    struct Case {
        QString keyword;
        QList<quint32> found;
    };
    const Case cases[] = {
        {u"5%0"_s, {2}},
        {u"50"_s, {1}},
        {u"'s a_"_s, {3}},
        {u"a_b"_s, {3}},
        {u"/to"_s, {5}},
        {u" \talpha\t "_s, {6}},
        {u"7"_s, {}},
    };
    for (const Case& c : cases) {
        const auto found = dao.searchGroupListByKeyWord(c.keyword);
        ASSERT_TRUE(found) << c.keyword.toStdString();
        EXPECT_EQ(gids(*found), c.found) << c.keyword.toStdString();
    }
    for (const QString& nothing : {u""_s, u"  \t"_s, u"a,b"_s, u"#"_s, u" # "_s})
        EXPECT_FALSE(dao.searchGroupListByKeyWord(nothing)) << nothing.toStdString();
    // The key is searched too.
    EXPECT_EQ(gids(*dao.searchGroupListByKeyWord(u"4"_s)), (QList<quint32>{4}));

    userExecute(u"delete from grouplist"_s);
    auto club = makeGroup(10, 3842, u"kk club long"_s);
    club->dwClub = 1;
    ASSERT_TRUE(dao.saveAllGroupInfo({makeGroup(11, 4, u"kk"_s), makeGroup(12, 3842, u"kk"_s), makeGroup(13, 1, u"kk five"_s),
                                      makeGroup(14, 1, u"kk"_s), club}));
    EXPECT_EQ(gids(*dao.searchGroupListByKeyWord(u"KK"_s)), (QList<quint32>{10, 14, 13, 11, 12}));
}

TEST_F(GroupInfoDaoTest, CountByPrefixTakesTheNameLiterallyAndCountsEveryRowOfTheCategory)
{
    auto video = makeGroup(4, 3842, u"张三's_%讨论组"_s);
    video->dwVideoType = 2;
    ASSERT_TRUE(dao.saveAllGroupInfo({makeGroup(1, 3842, u"张三's_%讨论组"_s), makeGroup(2, 3842, u"张三's_%讨论组-2"_s),
                                      makeGroup(3, 3842, u"张三'sX%讨论组"_s), makeGroup(5, 1, u"张三's_%讨论组"_s),
                                      makeGroup(6, 3842, u"张三's_%讨论组"_s), video}));
    ASSERT_TRUE(dao.deleteGroupInfo(u"6"_s));
    const std::pair<QString, quint64> cases[] = {
        {u"张三's_%讨论组"_s, 3}, {u"张三's"_s, 4}, {u"张三'sX"_s, 1}, {u"%"_s, 0}, {u""_s, 4}, {u"李"_s, 0},
    };
    for (const auto& [prefix, count] : cases)
        EXPECT_EQ(dao.getGroupCountWithName(prefix, 3842), count) << prefix.toStdString();
}

} // namespace
