// The organisation store's units, version rows and bulk writes on an encrypted user database.
#include "OrgStoreEnvironment.h"

#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/store/OrgVersionDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kOrgTestUnit = 1001;

UnitPtr unit(quint32 id, quint32 parent, quint32 seq, const QString& shortName, const QString& name = {})
{
    auto u = std::make_shared<Unit>();
    u->dwUnitId = id;
    u->dwParentId = parent;
    u->dwSeq = seq;
    u->strShortName = shortName;
    u->strUnitName = name.isNull() ? QStringLiteral("") : name;
    return u;
}

class OrgDaoTest : public OrgStoreEnvironment {
protected:
    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    // Waits for the counted hand-overs to reach the main thread.
    std::vector<RecordingUserInterface::HandOver> handOvers(size_t expected)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return users->handOvers().size() >= expected; }));
        return users->handOvers();
    }

    OrgDao& dao = OrgDao::instance();
};

TEST_F(OrgDaoTest, UnitsAreRewrittenInPlaceOrderedAndNamed)
{
    dao.saveAllUnit({unit(kOrgTestUnit, 0, 1, u"屿大"_s, u"屿南大学"_s), unit(2, kOrgTestUnit, 5, u"b"_s), unit(3, kOrgTestUnit, 5, u"a"_s, u"z"_s),
                     unit(4, kOrgTestUnit, 1, u""_s)});
    dao.saveAllUnit({unit(4, kOrgTestUnit, 9, u"d"_s)});
    EXPECT_EQ(column(u"select count(*) from unit where unitid = 4"_s), QStringList{u"1"_s});
    QStringList order;
    for (const UnitPtr& u : dao.subUnitsWithUnitId(kOrgTestUnit))
        order.append(u->name());
    EXPECT_EQ(order, (QStringList{u"z"_s, u"b"_s, u"d"_s})) << "seq, then short name";
    EXPECT_EQ(dao.unitWithUnitId(kOrgTestUnit)->name(), u"屿南大学"_s);
    EXPECT_EQ(Unit().dwSeq, 99u);
    EXPECT_EQ(Unit().name(), u""_s);
    dao.deleteAllSubUnit(kOrgTestUnit);
    EXPECT_TRUE(dao.subUnitsWithUnitId(kOrgTestUnit).isEmpty());
    EXPECT_TRUE(dao.unitWithUnitId(kOrgTestUnit));
}

TEST_F(OrgDaoTest, UnitDataNeedsTheRowAndSomethingUnderIt)
{
    struct Case {
        const char* name;
        const char* setup;
        bool expected;
    };
    const Case cases[] = {
        {"row only", "insert into unit (unitid) values (10)", false},
        {"no row, departments", "insert into dept (deptid, unitid, parentid) values (1, 11, 0)", false},
        {"sub-unit", "insert into unit (unitid) values (12); insert into unit (unitid, parentid) values (13, 12)", true},
        {"top department", "insert into unit (unitid) values (14); insert into dept (deptid, unitid, parentid) values (1, 14, 0)", true},
        {"member under the unit", "insert into unit (unitid) values (15); insert into deptuser (uid, deptid, unitid) values (1, 0, 15)", true},
    };
    quint32 id = 10;
    for (const Case& c : cases) {
        for (const QString& sql : QString::fromLatin1(c.setup).split(u';'))
            execute(sql);
        const quint32 unitId = std::string_view(c.name) == "sub-unit" ? 12 : id;
        EXPECT_EQ(dao.hasUnitData(unitId), c.expected) << c.name;
        id = unitId == 12 ? 14 : id + 1;
    }
}

TEST_F(OrgDaoTest, VersionRowsAreOnePerKind)
{
    OrgVersionDao& versions = OrgVersionDao::instance();
    EXPECT_FALSE(versions.getOrgVersionByType(OrgVersion::kClassTree)) << "never saved reads as nothing";
    EXPECT_EQ(OrgVersion().type, 1);
    OrgVersion departments{1, 5, 6, 7, 8, 0};
    OrgVersion classes{2, 9000000000ull, 0, 0, 3, 4};
    ASSERT_TRUE(versions.saveOrgVersion(departments));
    ASSERT_TRUE(versions.saveOrgVersion(classes));
    classes.userver = 30;
    ASSERT_TRUE(versions.saveOrgVersion(classes));
    EXPECT_EQ(*versions.getOrgVersionByType(1), departments);
    EXPECT_EQ(*versions.getOrgVersionByType(2), classes);
    EXPECT_EQ(column(u"select count(*) from orgversion"_s), QStringList{u"2"_s});
}

TEST_F(OrgDaoTest, MembershipsKeepActiveMembersAndHandEveryProfileOverOnTheMainThread)
{
    auto active = std::make_shared<DeptUser>();
    active->qwUid = 10;
    active->dwDeptId = 1;
    active->dwUnitId = kOrgTestUnit;
    active->dwUpdateTime = 1704067300;
    active->userInfo = profile(10, u"在职"_s);
    auto left = std::make_shared<DeptUser>(*active);
    left->qwUid = 11;
    left->userInfo = profile(11, u"离职"_s, 1);
    auto bare = std::make_shared<DeptUser>(*active);
    bare->qwUid = 12;
    bare->dwUpdateTime = 1704067400;
    bare->userInfo = nullptr;
    dao.saveAllDeptUser({active, left, bare});
    EXPECT_EQ(column(u"select uid from deptuser order by uid"_s), (QStringList{u"10"_s, u"12"_s}));
    EXPECT_EQ(dao.getDeptUserLastUpdateTime(kOrgTestUnit), 1704067400u);
    EXPECT_EQ(dao.getDeptUserLastUpdateTime(2002), 0u);
    const auto handed = handOvers(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].mode, 2);
    EXPECT_TRUE(handed[0].onMainThread);
    ASSERT_EQ(handed[0].infos.size(), 2);
    EXPECT_EQ(handed[0].infos[1]->strUserName, u"离职"_s) << "an inactive member's profile still goes over";
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

TEST_F(OrgDaoTest, ClassPeopleAreStoredThenHandedOverOnceEachInTheirModes)
{
    auto student = std::make_shared<Student>();
    student->qwUid = 4295077296ull;
    student->dwClassId = 10001;
    student->userInfo = profile(student->qwUid, u"学生"_s);
    auto guardian = std::make_shared<Guardian>();
    guardian->qwUid = 400001;
    guardian->dwStudentUid = 4295077296ull; // above 32 bits
    guardian->dwClassId = 10001;
    guardian->userInfo = profile(400001, u"家长"_s);
    auto master = std::make_shared<Master>();
    master->qwUid = 200001;
    master->dwClassId = 10001;
    master->dwCourseId = 3;
    master->strCourseName = u"数学"_s;
    master->userInfo = profile(200001, u"老师"_s);
    dao.saveAllStudent({student});
    dao.saveAllGuardian({guardian});
    dao.saveAllMaster({master});
    dao.saveAllStudent({});

    const auto handed = handOvers(3);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[0].mode, 3);
    EXPECT_EQ(handed[1].mode, 5);
    EXPECT_EQ(handed[2].mode, 4);
    for (const auto& h : handed)
        EXPECT_TRUE(h.onMainThread);

    storeProfile(400001, u"家长"_s);
    storeProfile(4295077296ull, u"学生"_s);
    const GuardianPtr read = ClassDao::instance().getGuardianByUid(400001);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dwStudentUid, 4295077296ull) << "the student id stays whole";
    EXPECT_EQ(read->strStudentName(), u"学生"_s);
    EXPECT_EQ(ClassDao::instance().getMastersInfoWithoutUserInfoByClassId(10001).first()->strCourseName, u"数学"_s);
}

TEST_F(OrgDaoTest, RowWritesReplaceAStoredKeyAsAReplaceDoes)
{
    // Each write gets (uid, value) rows: uid 100 is stored already, with a marker column the
    // write resets or sets, and comes twice. A replaced row is written whole and moves behind
    // the rows written before it; the later of two twins wins.
    using Rows = QList<std::pair<quint64, quint32>>;
    struct Write {
        const char* name;
        QString table;
        QString value;
        QString stored;
        std::function<void(const Rows&)> write;
        // The marker's column, and each row as "uid|value|marker" in the order of rowid.
        QString marker = u"updatetime"_s;
        QStringList expected = {u"200|3|0"_s, u"100|4|0"_s, u"300|5|0"_s};
    };
    const Write writes[] = {
        {"class store's students", u"student"_s, u"wemuid"_s,
         u"insert into student (uid, classid, wemuid, updatetime) values (100, 7, 1, 55)"_s,
         [](const Rows& rows) {
             QList<StudentPtr> students;
             for (const auto& [uid, value] : rows) {
                 students.append(std::make_shared<Student>());
                 students.last()->qwUid = uid;
                 students.last()->dwClassId = 7;
                 students.last()->qwWemUid = value;
             }
             EXPECT_TRUE(ClassDao::instance().batchSaveStudent(students));
         }},
        {"class store's teachers", u"master"_s, u"wemuid"_s,
         u"insert into master (uid, classid, wemuid, coursename) values (100, 7, 1, '旧')"_s,
         [](const Rows& rows) {
             QList<MasterPtr> masters;
             for (const auto& [uid, value] : rows) {
                 masters.append(std::make_shared<Master>());
                 masters.last()->qwUid = uid;
                 masters.last()->dwClassId = 7;
                 masters.last()->qwWemUid = value;
             }
             EXPECT_TRUE(ClassDao::instance().batchSaveMaster(masters));
         },
         u"coursename"_s,
         {u"200|3|"_s, u"100|4|"_s, u"300|5|"_s}},
        {"department store's memberships", u"deptuser"_s, u"seq"_s,
         u"insert into deptuser (uid, deptid, unitid, seq, updatetime) values (100, 3, 1001, 1, 55)"_s,
         [](const Rows& rows) {
             QList<DeptUserPtr> members;
             for (const auto& [uid, value] : rows) {
                 members.append(std::make_shared<DeptUser>());
                 members.last()->qwUid = uid;
                 members.last()->dwDeptId = 3;
                 members.last()->dwUnitId = 1001;
                 members.last()->dwSeq = value;
             }
             EXPECT_TRUE(DeptDao::instance().batchSaveDeptUser(members));
         }},
        {"organisation store's memberships", u"deptuser"_s, u"seq"_s,
         u"insert into deptuser (uid, deptid, unitid, seq, updatetime) values (100, 3, 1001, 1, 55)"_s,
         [this](const Rows& rows) {
             QList<DeptUserPtr> members;
             for (const auto& [uid, value] : rows) {
                 members.append(std::make_shared<DeptUser>());
                 members.last()->qwUid = uid;
                 members.last()->dwDeptId = 3;
                 members.last()->dwUnitId = 1001;
                 members.last()->dwSeq = value;
             }
             dao.saveAllDeptUser(members);
         }},
        {"organisation store's guardians", u"guardian"_s, u"wemuid"_s,
         u"insert into guardian (uid, studentuid, classid, wemuid, updatetime) values (100, 9, 7, 1, 0)"_s,
         [this](const Rows& rows) {
             QList<GuardianPtr> guardians;
             for (const auto& [uid, value] : rows) {
                 guardians.append(std::make_shared<Guardian>());
                 guardians.last()->qwUid = uid;
                 guardians.last()->dwStudentUid = 9;
                 guardians.last()->dwClassId = 7;
                 guardians.last()->qwWemUid = value;
                 guardians.last()->dwUpdateTime = 55;
             }
             dao.saveAllGuardian(guardians);
         },
         u"updatetime"_s,
         {u"200|3|55"_s, u"100|4|55"_s, u"300|5|55"_s}},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        execute(u"delete from %1"_s.arg(write.table));
        execute(write.stored);
        write.write({{100, 2}, {200, 3}, {100, 4}, {300, 5}});
        EXPECT_EQ(column(u"select uid || '|' || %1 || '|' || ifnull(%2, '-') from %3 order by rowid"_s.arg(
                      write.value, write.marker, write.table)),
                  write.expected);
    }
}

TEST_F(OrgDaoTest, DepartmentsAndClassesAreRewrittenByTheirIdentity)
{
    auto dept = std::make_shared<Dept>();
    dept->dwDeptId = 1;
    dept->dwUnitId = kOrgTestUnit;
    dept->dwUpdateTime = 100;
    auto otherUnit = std::make_shared<Dept>(*dept);
    otherUnit->dwUnitId = 2002;
    dao.saveAllDept({dept, otherUnit});
    dept->strDeptName = u"renamed"_s;
    dept->dwUpdateTime = 200;
    dao.saveAllDept({dept});
    EXPECT_EQ(column(u"select unitid || ':' || deptname from dept order by unitid"_s),
              (QStringList{u"1001:renamed"_s, u"2002:"_s}));
    EXPECT_EQ(dao.getDeptLastUpdateTimeByUnitId(kOrgTestUnit), 200u);
    EXPECT_EQ(dao.getDeptLastUpdateTimeByUnitId(3003), 0u);
    dept->dwUserCount = 42;
    otherUnit->dwUserCount = 7;
    dao.saveDepUserCount({dept});
    EXPECT_EQ(column(u"select usercount from dept order by unitid"_s), (QStringList{u"42"_s, u"0"_s}));

    auto cls = std::make_shared<ClassInfo>();
    cls->dwClassId = 10001;
    cls->dwUnitId = kOrgTestUnit;
    cls->strClassName = u"一班"_s;
    dao.saveAllClass({cls});
    cls->strClassName = u"一班改"_s;
    cls->dwGrade = 2021;
    dao.saveAllClass({cls});
    EXPECT_EQ(column(u"select classname || ':' || grade from class"_s), QStringList{u"一班改:2021"_s});
}

TEST_F(OrgDaoTest, RemovalsDeleteTheProfileOnlyWithTheLastMembership)
{
    execute(u"insert into deptuser (uid, deptid, unitid) values (10, 1, 1001), (10, 2, 1001), (11, 1, 1001)"_s);
    storeProfile(10, u"two departments"_s);
    storeProfile(11, u"one department"_s);
    dao.deleteUserByArray({QVariantMap{{u"uid"_s, 10}, {u"dept_id"_s, 1}}, QVariantMap{{u"uid"_s, 11}, {u"dept_id"_s, 1}}},
                          kOrgTestUnit);
    EXPECT_EQ(column(u"select uid || ':' || deptid from deptuser"_s), QStringList{u"10:2"_s});
    EXPECT_EQ(column(u"select uid from info order by uid"_s), QStringList{u"10"_s});
}

} // namespace
