// The login user's follow and black-list tables: pages stored once per user, follow changes
// with their newest time, the whole-list swap of the login synchronisation, and the staff table.
#include "SnsStoreEnvironment.h"

#include "sns/db/CustomerServiceStaffInfoDao.h"
#include "sns/db/SNSDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

YbQXPeopleFollowPtr follow(quint64 uid, double time, const QString& name = {})
{
    auto record = std::make_shared<YbQXPeopleFollow>();
    record->_id = uid;
    record->followTime = time;
    record->name = name;
    return record;
}

YbQXPeopleFollowChangePtr change(quint64 uid, quint64 type, const QString& time, quint64 weiboUid = 0)
{
    auto record = std::make_shared<YbQXPeopleFollowChange>();
    record->user = std::make_shared<YbQXEntpWeiboV2User>();
    record->user->uid = uid;
    record->changeType = type;
    record->timeStr = time;
    record->weiboUid = weiboUid;
    return record;
}

YbQXPeopleBlackPtr black(quint64 uid)
{
    auto record = std::make_shared<YbQXPeopleBlack>();
    record->_id = uid;
    return record;
}

QList<quint64> ids(const QList<YbQXPeopleFollowPtr>& records)
{
    QList<quint64> uids;
    for (const auto& record : records)
        uids.append(record->_id);
    return uids;
}

class SNSDaoTest : public SnsStoreEnvironment {
protected:
    void SetUp() override
    {
        SnsStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
    SNSDao& dao = SNSDao::instance();
};

TEST_F(SNSDaoTest, APageIsStoredOncePerUserWithItsFollowTimes)
{
    const QList<YbQXPeopleFollowPtr> inserted =
        dao.saveFollowItRelation({follow(5, 300, u"五"_s), follow(4294967397ULL, 200), follow(5, 100)}, true);
    EXPECT_EQ(ids(inserted), (QList<quint64>{5, 4294967397ULL})) << "the second 5 is refused and missing";
    EXPECT_EQ(userColumn(u"select ts from followRelation where kivuid = 5"_s), QStringList{u"300"_s});
    EXPECT_EQ(userColumn(u"select nickname || followIt || followMe || sn_wb_uid || extra from followRelation where kivuid = 5"_s),
              QStringList{u"五100"_s});
    EXPECT_TRUE(dao.isFollowingIt(4294967397ULL));
    EXPECT_FALSE(dao.isFollowingIt(4294967396ULL));

    EXPECT_TRUE(dao.saveFollowItRelation({follow(5, 900), follow(4294967397ULL, 900)}, true).isEmpty())
        << "a page already stored inserts nothing";
    EXPECT_EQ(userColumn(u"select ts from followRelation where kivuid = 5"_s), QStringList{u"300"_s});

    EXPECT_EQ(ids(dao.addFollowItRelationFromFragment({follow(8, 999)}, false)), QList<quint64>{8});
    EXPECT_EQ(userColumn(u"select ts from followRelation where kivuid = 8"_s), QStringList{u"0"_s}) << "no time without the flag";
}

TEST_F(SNSDaoTest, FollowsComeBackNewestFirstAndPaged)
{
    dao.saveFollowItRelation({follow(1, 100, u"a"_s), follow(2, 300, u"b"_s), follow(3, 200, u"c"_s)}, true);
    EXPECT_EQ(dao.getFollowUid(), (QList<std::uint64_t>{2, 3, 1}));
    const QList<DetailUserInfoPtr> page = dao.getFollowWithOffset(1, 5);
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page.at(0)->qwUid, 3u);
    EXPECT_EQ(page.at(0)->strNickName, u"c"_s);
    EXPECT_TRUE(dao.getFollowWithOffset(3, 5).isEmpty()) << "past the last row";
    EXPECT_EQ(dao.getMaxTimeStampOfFollowChange(), 300u);
    EXPECT_TRUE(dao.markAsNotFollowIt(2));
    EXPECT_EQ(dao.getFollowUid(), (QList<std::uint64_t>{3, 1}));
    EXPECT_TRUE(dao.removeAllFollowRelation());
    EXPECT_EQ(dao.getMaxTimeStampOfFollowChange(), 0u);
}

TEST_F(SNSDaoTest, FollowChangesWriteTheirRowsAndKeepThePagesNewestTime)
{
    dao.saveFollowItRelation({follow(1, 100), follow(2, 100)}, true);
    // The newest change is a removal: its time still goes on the newest followed row.
    EXPECT_TRUE(dao.saveFollowItRelationChange({change(3, 1, u"150"_s, 4294967401ULL), change(4, 1, u"0"_s),
                                                change(1, 2, u"170"_s)}));
    EXPECT_FALSE(dao.isFollowingIt(1));
    EXPECT_TRUE(dao.isFollowingIt(4)) << "a follow at time 0 is written";
    EXPECT_EQ(userColumn(u"select kivuid || ':' || ts || ':' || sn_wb_uid from followRelation order by kivuid"_s),
              (QStringList{u"2:100:0"_s, u"3:170:4294967401"_s, u"4:0:0"_s}));
    EXPECT_EQ(dao.getMaxTimeStampOfFollowChange(), 170u);

    EXPECT_TRUE(dao.saveFollowItRelationChange({change(2, 2, u"500"_s)}));
    EXPECT_EQ(dao.getMaxTimeStampOfFollowChange(), 170u) << "removals only write no time stamp";
    EXPECT_FALSE(dao.isFollowingIt(2));
}

TEST_F(SNSDaoTest, BlackListEntriesAreReplacedAndRemoved)
{
    EXPECT_TRUE(dao.saveItInBlackListRelation({black(100125), black(100125), black(4294967399ULL)}));
    EXPECT_EQ(userColumn(u"select kivuid || nickname || blackIt || blackMe || sn_wb_uid || ts || extra from blackRelation order by kivuid"_s),
              (QStringList{u"1001251000"_s, u"42949673991000"_s}));
    EXPECT_TRUE(dao.isItInBlackList(4294967399ULL));
    EXPECT_EQ(dao.addItInBlackListRelationFromFragment({black(9)}).size(), 1);
    EXPECT_TRUE(dao.markAsItNotInBlackList(100125));
    EXPECT_FALSE(dao.isItInBlackList(100125));
    EXPECT_TRUE(dao.removeAllBlackListRelation());
    EXPECT_FALSE(dao.isItInBlackList(9));
}

TEST_F(SNSDaoTest, TheWholeListSwapReplacesEveryRowOrNone)
{
    dao.saveFollowItRelation({follow(1, 100), follow(2, 100)}, true);
    dao.saveItInBlackListRelation({black(50)});

    EXPECT_TRUE(dao.replaceFollowItRelation({follow(3, 10), follow(4, 20), follow(3, 30)}));
    EXPECT_EQ(dao.getFollowUid(), (QList<std::uint64_t>{4, 3})) << "a user twice keeps its first row";
    EXPECT_TRUE(dao.replaceItInBlackListRelation({black(51), black(52)}));
    EXPECT_EQ(userColumn(u"select kivuid from blackRelation order by kivuid"_s), (QStringList{u"51"_s, u"52"_s}));
    EXPECT_TRUE(dao.replaceItInBlackListRelation({}));
    EXPECT_TRUE(userColumn(u"select kivuid from blackRelation"_s).isEmpty()) << "an empty list is a list too";

    // A write that fails halfway leaves the old list whole.
    userExecute(u"CREATE TRIGGER refuse BEFORE INSERT ON followRelation WHEN NEW.kivuid = 6 BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_FALSE(dao.replaceFollowItRelation({follow(5, 1), follow(6, 2)}));
    EXPECT_EQ(dao.getFollowUid(), (QList<std::uint64_t>{4, 3}));
}

TEST_F(SNSDaoTest, StaffRowsAreKeyedByUnitAndUser)
{
    CustomerServiceStaffInfoDao& staff = CustomerServiceStaffInfoDao::instance();
    EXPECT_TRUE(staff.getAllCustomerServiceStaff().isEmpty());
    CustomerServiceStaffInfo first{2101, 200001, u"A1"_s, u"小张"_s, u"教务"_s, u""_s};
    CustomerServiceStaffInfo other{2102, 200001, u"B1"_s, u"小李"_s, u"后勤"_s, u"n"_s};
    EXPECT_TRUE(staff.saveAllCustomerServiceStaff({first, other}));
    first.sServiceNick = u"张老师"_s;
    EXPECT_TRUE(staff.saveCustomerServiceStaff(first));
    QList<CustomerServiceStaffInfo> all = staff.getAllCustomerServiceStaff();
    EXPECT_EQ(all.size(), 2);
    EXPECT_TRUE(all.contains(first)) << "the stored row was replaced";
    staff.clearCustomServiceStaff(2103, 200001);
    EXPECT_EQ(staff.getAllCustomerServiceStaff().size(), 2) << "a pair not stored changes nothing";
    staff.clearCustomServiceStaff(2102, 200001);
    EXPECT_EQ(staff.getAllCustomerServiceStaff(), QList<CustomerServiceStaffInfo>{first});
    staff.clearAllCustomerServiceStaff();
    EXPECT_TRUE(staff.getAllCustomerServiceStaff().isEmpty());
}

} // namespace
