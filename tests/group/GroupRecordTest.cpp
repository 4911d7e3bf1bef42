// The group record's classifications of a server category, its text key and equality, and the
// member record's order and equality.
#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GroupInfo group(quint32 category, quint32 club = 0)
{
    GroupInfo info;
    info.dwType = category;
    info.dwClub = club;
    return info;
}

TEST(GroupRecordTest, EachCategoryMapsToItsImTypeDisplayTypeNameAndPriority)
{
    struct Case {
        quint32 category;
        quint32 club;
        qint32 imsType;
        qint32 dispType;
        const char* name;
        quint64 priority;
    };
    const Case cases[] = {
        {1, 0, 0, 1, "群", 2},
        {2, 0, 0, 1, "群", 2},
        {3, 1, 0, 1, "社团群", 1},
        {4, 0, 10, 2, "部门群", 3},
        {5, 0, 10, 3, "班级群", 3},
        {6, 0, 10, 3, "班级群", 3},
        {263, 0, 10, 3, "班级群", 3},
        {264, 0, 10, 3, "班级群", 3},
        {265, 0, 10, 3, "班级群", 3},
        {267, 0, 10, 3, "班级群", 3},
        {268, 0, 10, 3, "班级群", 3},
        {3840, 0, 20, 2, "部门群", 3},
        {3841, 0, 1, 6, "", 5},
        {3842, 0, 2, 5, "讨论组", 4},
        // A club flag outranks every category in search.
        {3842, 1, 2, 5, "讨论组", 1},
        {3843, 0, 0x10000000, 6, "", 5},
        {0, 0, 0, 6, "", 5},
        {266, 0, 0, 6, "", 5},
        {7, 0, 0, 6, "", 5},
    };
    for (const Case& c : cases) {
        const GroupInfo info = group(c.category, c.club);
        SCOPED_TRACE(testing::Message() << "category " << c.category << " club " << c.club);
        EXPECT_EQ(info.groupImsType(), c.imsType);
        EXPECT_EQ(info.groupDispType(), c.dispType);
        EXPECT_EQ(info.groupDispTypeName(), QString::fromUtf8(c.name));
        EXPECT_EQ(info.searchResultPriority(), c.priority);
    }
}

TEST(GroupRecordTest, AnImTypeMapsToADisplayTypeOfItsOwn)
{
    const std::pair<qint32, qint32> cases[] = {{0, 1},  {1, 4},   {11, 4}, {2, 5},  {10, 2},         {12, 3},
                                               {14, 6}, {20, 6},  {30, 6}, {40, 6}, {-1, 1},         {3, 1},
                                               {7, 1},  {13, 1},  {9, 1},  {41, 1}, {0x10000000, 1}};
    for (const auto& [imsType, dispType] : cases)
        EXPECT_EQ(GroupInfo::groupImsTypeToDispType(imsType), dispType) << imsType;
    // The two routes disagree for a class group: each caller takes its own.
    const GroupInfo classGroup = group(5);
    EXPECT_EQ(GroupInfo::groupImsTypeToDispType(classGroup.groupImsType()), 2);
    EXPECT_EQ(classGroup.groupDispType(), 3);
}

TEST(GroupRecordTest, TheTextKeyIsTheIdOrTheUnitWideKeyAndIsKept)
{
    struct Case {
        quint32 gid;
        quint32 unitId;
        QString preset;
        QString key;
    };
    const Case cases[] = {
        {0, 0, {}, u"0"_s},
        {123, 7, {}, u"123"_s},
        {123, 123, {}, u"123-u"_s},
        {123, 123, u"123"_s, u"123-u"_s},
        {123, 7, u"custom"_s, u"custom"_s},
    };
    for (const Case& c : cases) {
        GroupInfo info;
        info.dwGid = c.gid;
        info.dwUnitId = c.unitId;
        info.setStrGid(c.preset);
        EXPECT_EQ(info.stringGid(), c.key) << c.gid << " " << c.preset.toStdString();
        // Stored back: a later change of the id does not change a derived key.
        info.dwGid = c.gid + 1;
        info.dwUnitId = 0;
        EXPECT_EQ(info.stringGid(), c.key);
    }
}

TEST(GroupRecordTest, RecordsAreEqualByIdAndCategory)
{
    GroupInfo a = group(1);
    a.dwGid = 42;
    a.strName = u"one"_s;
    GroupInfo sameGroupOtherName = a;
    sameGroupOtherName.strName = u"two"_s;
    GroupInfo discussion = group(GroupInfo::kDiscussionCategory);
    discussion.dwGid = 42;
    EXPECT_EQ(a, sameGroupOtherName);
    EXPECT_FALSE(a == discussion);
    EXPECT_EQ(a.hash(), discussion.hash());
    const QSet<GroupInfo> pairs{a, sameGroupOtherName, discussion};
    EXPECT_EQ(pairs.size(), 2);
}

TEST(GroupRecordTest, DefaultsAreThoseOfANewJoinedRecord)
{
    GroupInfo info;
    EXPECT_TRUE(info.bIsAlreadyJoin);
    EXPECT_EQ(info.dwJoinPerm, 0u);
    EXPECT_TRUE(info.strName.isEmpty());
    GroupMemberInfo member;
    EXPECT_EQ(member.dwGrade, 0u);
}

TEST(GroupRecordTest, MembersSortOwnerManagersMembersEachByName)
{
    const auto member = [](quint64 uid, quint32 grade, const QString& nick) {
        return GroupMemberInfo{.qwUid = uid, .dwGrade = grade, .strNickName = nick};
    };
    QList<GroupMemberInfo> members{member(1, 1, u"b"_s), member(2, 3, u"z"_s), member(3, 2, u"y"_s),
                                   member(4, 1, u"a"_s), member(5, 0, u"c"_s)};
    std::stable_sort(members.begin(), members.end(),
                     [](const GroupMemberInfo& x, const GroupMemberInfo& y) { return x.compareGroupMemeber(y) < 0; });
    QList<quint64> order;
    for (const GroupMemberInfo& m : members)
        order.append(m.qwUid);
    EXPECT_EQ(order, (QList<quint64>{2, 3, 4, 1, 5}));
    // A member without a name ties with everyone of its grade.
    EXPECT_EQ(member(6, 1, {}).compareGroupMemeber(member(7, 1, u"a"_s)), 0);
    EXPECT_EQ(member(7, 1, u"a"_s).compareGroupMemeber(member(7, 1, u"a"_s)), 0);
}

TEST(GroupRecordTest, MembersAreEqualByGroupAndUser)
{
    const GroupMemberInfo a{.dwGid = 5, .qwUid = 9, .dwGrade = 3};
    const GroupMemberInfo sameUser{.dwGid = 5, .qwUid = 9, .dwGrade = 1};
    const GroupMemberInfo otherGroup{.dwGid = 6, .qwUid = 9};
    EXPECT_EQ(a, sameUser);
    EXPECT_FALSE(a == otherGroup);
    EXPECT_EQ(a.hash(), 9u);
}

} // namespace
