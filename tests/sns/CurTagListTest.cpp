// The friend groups in memory: loaded from the store and sorted, a friend's place in the friend
// list, and filing a friend into or out of a group written back to the store.
#include "SnsStoreEnvironment.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/friend/CurTagList.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

FriendGroupInfoPtr group(quint64 id, const QList<quint64>& members, qint32 kind = 0)
{
    auto record = std::make_shared<FriendGroupInfo>();
    record->dwID = id;
    record->sName = u"组%1"_s.arg(id);
    record->arrMember = members;
    record->eSubGroupType = kind;
    return record;
}

class CurTagListTest : public SnsStoreEnvironment {
protected:
    void SetUp() override
    {
        SnsStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        list.renewInstance();
    }
    void TearDown() override
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        SnsStoreEnvironment::TearDown();
    }
    QList<quint64> ids() const
    {
        QList<quint64> result;
        for (const auto& record : list.arrFriendGroups())
            result.append(record->dwID);
        return result;
    }
    QStringList stored(quint64 groupId)
    {
        return userColumn(u"select member_uid from friendgroupmem where friendgroup_id = ? order by member_uid"_s, {groupId});
    }
    CurTagList& list = CurTagList::instance();
};

TEST_F(CurTagListTest, TheLoadSortsGroupsByIdAndMembersByUid)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {group(9, {}), group(3, {30, 4, 17, 4294967397ULL}), group(5, {})}));
    bool loaded = false;
    list.loadFromDb([&loaded] { loaded = true; });
    ASSERT_TRUE(testsupport::waitUntil([&loaded] { return loaded; }));
    EXPECT_EQ(ids(), (QList<quint64>{3, 5, 9}));
    EXPECT_EQ(list.arrFriendGroups().first()->arrMember, (QList<quint64>{4, 17, 30, 4294967397ULL}));

    list.renewInstance();
    EXPECT_TRUE(list.arrFriendGroups().isEmpty());
}

TEST_F(CurTagListTest, AFriendsPlaceSkipsGroupsOfAnotherKindButCountsThemAsSections)
{
    list.setArrFriendGroups({group(1, {7, 8}, 1), group(2, {5}), group(3, {6, 8}), group(4, {9}, 2)});
    struct Case {
        quint64 uid;
        NSIndexPath path;
        std::uint32_t tag;
    };
    const Case cases[] = {
        {8, NSIndexPath::indexPathForRow(1, 2), 1},   // the first group holding 8 is of another kind
        {5, NSIndexPath::indexPathForRow(0, 1), 2},
        {9, NSIndexPath(), 4},                        // only in a group of another kind
        {77, NSIndexPath(), CurTagList::kNoTag},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.pathForUid(c.uid), c.path) << c.uid;
        EXPECT_EQ(list.getUserTagId(c.uid), c.tag) << c.uid;
    }
    EXPECT_EQ(list.getGroupInfo(3)->dwID, 3u);
    EXPECT_EQ(list.getGroupInfo(6), nullptr);
}

TEST_F(CurTagListTest, FilingAFriendChangesTheListAtOnceAndTheStoreAfterwards)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup({group(2, {5}), group(3, {6})}));
    list.setArrFriendGroups(CurTagList::sortFriendGroups(FriendGroupDao::instance().getAllFriendGroupInfo()));

    EXPECT_FALSE(list.addUserForUid(8, 4)) << "no group 4";
    EXPECT_TRUE(list.addUserForUid(8, 3));
    EXPECT_TRUE(list.getGroupInfo(3)->hasMember(8));
    EXPECT_TRUE(testsupport::waitUntil([this] { return stored(3) == QStringList{u"6"_s, u"8"_s}; }));

    EXPECT_FALSE(list.delUserForUid(77));
    EXPECT_TRUE(list.delUserForUid(5));
    EXPECT_FALSE(list.getGroupInfo(2)->hasMember(5));
    EXPECT_TRUE(testsupport::waitUntil([this] { return stored(2).isEmpty(); }));
    EXPECT_EQ(stored(3), (QStringList{u"6"_s, u"8"_s}));
}

} // namespace
