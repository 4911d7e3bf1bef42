// The department store on an encrypted user database made from the template.
#include "OrgStoreEnvironment.h"

#include "org/store/DeptDao.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kDeptTestUnit = 1001;

class DeptDaoTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    void addDept(quint32 id, quint32 parent, quint32 unit = kDeptTestUnit, const QString& name = {})
    {
        execute(u"insert into dept (deptid, deptname, unitid, parentid, seq) values (?,?,?,?,99)"_s,
                {id, name.isNull() ? u"d%1"_s.arg(id) : name, unit, parent});
    }

    void addMember(quint64 uid, quint32 dept, quint32 unit = kDeptTestUnit)
    {
        execute(u"insert into deptuser (uid, deptid, unitid, seq) values (?,?,?,99)"_s,
                {QVariant::fromValue<quint64>(uid), dept, unit});
    }

    static QList<qint64> sorted(QList<qint64> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    DeptDao& dao = DeptDao::instance();
};

TEST_F(DeptDaoTest, TheMembershipChosenIsTheFirstInARealDepartment)
{
    struct Case {
        const char* name;
        QList<quint32> depts; // in insertion order
        std::optional<quint32> chosen;
    };
    const QList<Case> cases{{"under the unit, then 7", {0, 7}, 7}, {"only under the unit", {0}, 0}, {"none", {}, std::nullopt}};
    quint64 uid = 500;
    for (const Case& c : cases) {
        ++uid;
        for (quint32 dept : c.depts)
            addMember(uid, dept);
        const DeptUserPtr member = dao.getDeptUserByUid(uid);
        ASSERT_EQ(member != nullptr, c.chosen.has_value()) << c.name;
        if (member) {
            EXPECT_EQ(member->dwDeptId, *c.chosen) << c.name;
        }
    }
}

TEST_F(DeptDaoTest, TheSubtreeWalkListsEachMemberOnceAndFiltersBySex)
{
    addDept(1, 0);
    addDept(2, 1);
    addDept(3, 2);
    addDept(4, 0); // outside the subtree
    addMember(10, 1);
    addMember(11, 2);
    addMember(12, 3);
    addMember(11, 3); // in two departments of the subtree
    addMember(13, 4);
    storeProfile(10, u"a"_s, {}, 1);
    storeProfile(11, u"b"_s, {}, 2);
    storeProfile(12, u"c"_s, {}, 1);
    EXPECT_EQ(sorted(dao.getUidsByDept(1, kDeptTestUnit, 0)), (QList<qint64>{10, 11, 12}));
    EXPECT_EQ(sorted(dao.getUidsByDept(1, kDeptTestUnit, 1)), (QList<qint64>{10, 12}));
    EXPECT_EQ(sorted(dao.getUidsByDept(2, kDeptTestUnit, 0)), (QList<qint64>{11, 12}));
}

TEST_F(DeptDaoTest, AParentCycleStopsTheWalkAndIsLoggedOnce)
{
    addDept(1, 3);
    addDept(2, 1);
    addDept(3, 2); // 1 -> 2 -> 3 -> 1
    addMember(10, 1);
    addMember(20, 2);
    addMember(30, 3);
    testsupport::LogRecorder log;
    EXPECT_EQ(sorted(dao.getUidsByDept(1, kDeptTestUnit, 0)), (QList<qint64>{10, 20, 30}));
    const QStringList lines = log.messages().filter(u"its own ancestor"_s);
    EXPECT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
}

TEST_F(DeptDaoTest, DirectCountsComeFromTheTemporaryTable)
{
    addDept(1, 0);
    addDept(2, 1);
    addDept(3, 0);
    addDept(1, 0, 2002); // the same id in another unit
    addMember(10, 1);
    addMember(11, 1);
    addMember(11, 2); // counts once in each department
    addMember(12, 1, 2002);
    dao.calcDeptUserCount();
    EXPECT_EQ(dao.getDeptByDeptId(1, kDeptTestUnit)->dwUserCount, 2u);
    EXPECT_EQ(dao.getDeptByDeptId(2, kDeptTestUnit)->dwUserCount, 1u);
    EXPECT_EQ(dao.getDeptByDeptId(3, kDeptTestUnit)->dwUserCount, 0u) << "no members reads 0";
    EXPECT_EQ(dao.getDeptByDeptId(1, 2002)->dwUserCount, 1u);
    EXPECT_TRUE(column(u"select name from sqlite_temp_master where name like 'temp_dept%'"_s).isEmpty());
}

TEST_F(DeptDaoTest, DepartmentsOfUsersAreKeyedByTheCallersElementsAndSkipWhatIsNoId)
{
    addDept(7, 0, kDeptTestUnit, u"seven"_s);
    addDept(8, 0, kDeptTestUnit, u"eight"_s);
    addMember(10, 7);
    addMember(4294967301ull, 8); // above 32 bits
    addMember(12, 0);            // under the unit only: absent
    const QVariantList uids{QVariant::fromValue<qint64>(10), u"4294967301"_s, u"1) or 1=1 --"_s, u"12"_s,
                            QVariant::fromValue<qint64>(99)};
    const auto result = dao.getDeptsInfoByUids(uids);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0].first, QVariant::fromValue<qint64>(10));
    EXPECT_EQ(result[0].second->strDeptName, u"seven"_s);
    EXPECT_EQ(result[1].first, QVariant(u"4294967301"_s)) << "a text element keys by that text";
    EXPECT_EQ(result[1].second->strDeptName, u"eight"_s);
    EXPECT_TRUE(dao.getDeptsInfoByUids({u"abc"_s}).isEmpty());
}

TEST_F(DeptDaoTest, SavesKeepWhatTheyDoNotWriteAndDeletesStayNarrow)
{
    addDept(1, 0);
    addDept(2, 1);
    addMember(10, 1);
    addMember(20, 2);
    execute(u"update dept set usercount = 5, time = 9, subcount = 4 where deptid = 1"_s);
    auto fromServer = Dept::instanceFromJsonOfDict(
        {{u"id"_s, 1}, {u"name"_s, u"renamed"_s}, {u"manageruid"_s, QVariant::fromValue<qint64>(5000000001)}}, kDeptTestUnit);
    EXPECT_EQ(fromServer->dwSeq, 0u) << "a missing seq reads 0";
    EXPECT_EQ(fromServer->qwManagerId, 5000000001ull);
    ASSERT_TRUE(dao.batchSaveDept({fromServer}));
    const DeptPtr stored = dao.getDeptByDeptId(1, kDeptTestUnit);
    EXPECT_EQ(stored->strDeptName, u"renamed"_s);
    EXPECT_EQ(stored->dwUserCount, 5u) << "count kept";
    EXPECT_EQ(stored->dwUpdateTime, 0u) << "time overwritten";
    EXPECT_EQ(stored->dwSubCount, 0u);
    EXPECT_EQ(stored->qwManagerId, 5000000001ull);

    EXPECT_TRUE(dao.batchSaveDept({}));
    EXPECT_TRUE(dao.batchSaveDeptUser({}));
    ASSERT_TRUE(dao.deleteDeptByDeptId(1, kDeptTestUnit));
    EXPECT_FALSE(dao.getDeptByDeptId(1, kDeptTestUnit));
    EXPECT_TRUE(dao.getDeptByDeptId(2, kDeptTestUnit)) << "sub-departments stay";
    EXPECT_EQ(dao.getDeptUserCountByDept(2, kDeptTestUnit), 1u);
    EXPECT_EQ(dao.getDeptUserCountByDept(1, kDeptTestUnit), 0u);
}

TEST_F(DeptDaoTest, ColleaguesAreBoundAndEmptyWithoutAMembership)
{
    addDept(7, 0);
    addMember(10, 7);
    addMember(11, 7);
    EXPECT_EQ(sorted(dao.getDeptUserUidsByUid(10)), (QList<qint64>{10, 11}));
    EXPECT_TRUE(dao.getDeptUserUidsByUid(99).isEmpty());
}

} // namespace
