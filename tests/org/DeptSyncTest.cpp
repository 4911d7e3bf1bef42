// The department tree brought forward by version from the generated university's portal
// service: the first load from the skeleton, the change records, and the pages of department
// and staff records.
#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/manager/DeptUpdateManager.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgVersionDao.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using storetest::userColumn;
using storetest::userExecute;

namespace {

constexpr quint32 kSyncUnit = testsupport::kSeedUnitId;

class DeptSyncTest : public OrgSyncEnvironment {
protected:
    bool sync(bool force = false)
    {
        bool done = false;
        inBackground([&] {
            DeptUpdateManager manager;
            done = manager.updateDept(force);
        });
        return done;
    }

    OrgVersion storedVersion() const
    {
        const OrgVersionPtr stored = OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kDepartmentTree);
        return stored ? *stored : OrgVersion{OrgVersion::kDepartmentTree, 0, 0, 0, 0, 0};
    }

    QStringList skeletonFlags() const
    {
        QStringList flags;
        for (const QUrlQuery& query : queries(u"/api/org/snapshotver"_s))
            flags.append(query.queryItemValue(u"skeleton"_s));
        return flags;
    }

    QList<int> staffChunks() const
    {
        QList<int> chunks;
        for (const QUrlQuery& query : queries(u"/api/org/stafflist"_s))
            chunks.append(static_cast<int>(query.queryItemValue(u"uid"_s, QUrl::FullyDecoded).split(u',').size()));
        return chunks;
    }

    // "id:parent:count" of every department, by id.
    static QStringList departments()
    {
        return userColumn(u"select deptid || ':' || parentid || ':' || usercount from dept order by deptid"_s);
    }
    static QStringList memberships()
    {
        return userColumn(u"select uid || ':' || deptid from deptuser order by uid, deptid"_s);
    }
    static QStringList departmentCount(quint32 deptId)
    {
        return userColumn(u"select usercount from dept where deptid = ?"_s, {deptId});
    }
};

// Each department's total: its own members and those of every department below it.
QHash<QString, qint64> subtreeTotals()
{
    QHash<QString, QString> parents;
    for (const QString& row : userColumn(u"select deptid || ':' || parentid from dept"_s))
        parents.insert(row.section(u':', 0, 0), row.section(u':', 1, 1));
    QHash<QString, qint64> totals;
    for (const QString& dept : userColumn(u"select deptid from deptuser where deptid != 0"_s)) {
        int depth = 0;
        for (QString at = dept; parents.contains(at) && depth < 64; at = parents.value(at), ++depth)
            ++totals[at];
    }
    return totals;
}

TEST_F(DeptSyncTest, TheFirstRunLoadsTheTreeFromTheSkeleton)
{
    ASSERT_TRUE(sync());
    EXPECT_EQ(skeletonFlags(), QStringList{u"1"_s});
    const OrgVersion stored = storedVersion();
    EXPECT_EQ(stored.type, OrgVersion::kDepartmentTree);
    EXPECT_GT(stored.orgver, 0u);

    EXPECT_NE(userColumn(u"select count(*) from dept"_s), QStringList{u"0"_s});
    EXPECT_EQ(userColumn(u"select count(*) from dept where deptname = ''"_s), QStringList{u"0"_s})
        << "every department completed from its record";
    EXPECT_EQ(userColumn(u"select count(*) from dept where parentid != 0 and parentid not in (select deptid from dept)"_s),
              QStringList{u"0"_s});
    const QHash<QString, qint64> totals = subtreeTotals();
    for (const QString& row : userColumn(u"select deptid || ':' || usercount from dept"_s))
        EXPECT_EQ(row.section(u':', 1).toLongLong(), totals.value(row.section(u':', 0, 0))) << row.toStdString();

    // Every placement is fetched, the staff in one request and the departments in one.
    const int placements = userColumn(u"select count(*) from deptuser"_s).value(0).toInt();
    ASSERT_LE(placements, 500);
    EXPECT_EQ(staffChunks(), QList<int>{placements});
    EXPECT_EQ(requestCount(u"/api/org/deptinfos"_s), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !users->handOvers().empty(); }));
    const auto handed = users->handOvers().front();
    EXPECT_EQ(handed.mode, DetailUserInfo::MergeDepartmentStaff);
    EXPECT_TRUE(handed.onMainThread);
    ASSERT_FALSE(handed.infos.isEmpty());
    EXPECT_EQ(handed.infos.front()->dwType, 1);
    EXPECT_EQ(handed.infos.front()->dwUnitID, kSyncUnit);
    EXPECT_FALSE(handed.infos.front()->strUserName.isEmpty());
}

TEST_F(DeptSyncTest, OnlyTheVersionsThatMovedAreBroughtForward)
{
    ASSERT_TRUE(sync());
    const OrgVersion first = storedVersion();
    const QStringList tree = departments();
    const QStringList members = memberships();

    // Nothing moved: one request without the skeleton, nothing written.
    EXPECT_FALSE(sync());
    EXPECT_EQ(skeletonFlags(), (QStringList{u"1"_s, u"0"_s}));
    for (const QString& path : {u"/api/org/sync"_s, u"/api/org/syncdept"_s, u"/api/org/syncuser"_s})
        EXPECT_EQ(requestCount(path), 0) << path.toStdString();

    // Only the staff records moved: only their pages, the tables untouched.
    control(u"/control/org"_s, {{u"change"_s, u"moveVersion"_s}, {u"service"_s, u"org"_s}, {u"version"_s, u"userver"_s}});
    EXPECT_TRUE(sync());
    EXPECT_EQ(requestCount(u"/api/org/syncuser"_s), 1);
    EXPECT_EQ(requestCount(u"/api/org/sync"_s), 0);
    EXPECT_EQ(requestCount(u"/api/org/syncdept"_s), 0);
    OrgVersion expected = first;
    expected.userver = first.userver + 1;
    EXPECT_EQ(storedVersion(), expected);
    EXPECT_EQ(departments(), tree);
    EXPECT_EQ(memberships(), members);

    // Forced with nothing moved: the counts are taken again from the skeleton.
    userExecute(u"update dept set usercount = 0"_s);
    EXPECT_TRUE(sync(true));
    EXPECT_EQ(skeletonFlags().last(), u"1"_s);
    EXPECT_EQ(departments(), tree);
}

TEST_F(DeptSyncTest, ChangesOnTheServerReachTheTables)
{
    ASSERT_TRUE(sync());
    const QString someone = userColumn(u"select uid from deptuser where deptid != 0 limit 1"_s).value(0);
    ASSERT_FALSE(someone.isEmpty());
    const QString top = userColumn(u"select deptid from dept where parentid = 0 order by deptid limit 1"_s).value(0);
    control(u"/control/org"_s, {{u"change"_s, u"addDepartment"_s}, {u"id"_s, 7001}, {u"name"_s, u"档案馆"_s},
                                {u"parent"_s, top.toInt()}});
    control(u"/control/org"_s, {{u"change"_s, u"addStaff"_s}, {u"uid"_s, someone.toLongLong()}, {u"department"_s, 7001}});
    const qint64 topBefore = departmentCount(top.toUInt()).value(0).toLongLong();

    ASSERT_TRUE(sync());
    EXPECT_EQ(userColumn(u"select deptname || ':' || parentid || ':' || usercount from dept where deptid = 7001"_s),
              QStringList{u"档案馆:"_s + top + u":1"_s});
    EXPECT_EQ(userColumn(u"select count(*) from deptuser where deptid = 7001 and uid = ?"_s, {someone}),
              QStringList{u"1"_s});
    EXPECT_EQ(departmentCount(top.toUInt()).value(0).toLongLong(), topBefore + 1);
    EXPECT_FALSE(sync()) << "the stored versions caught up";
}

// A small tree written straight into the store: 10 > 11 > 12, and 20 beside them, with the
// counts as subtree totals; user 3 works in 12 and in 20.
class ChangeRecordTest : public DeptSyncTest {
protected:
    void SetUp() override
    {
        DeptSyncTest::SetUp();
        if (!HasFatalFailure())
            writeTree();
    }

    void writeTree()
    {
        struct Row {
            std::uint32_t id, parent, count;
        };
        QList<DeptPtr> depts;
        for (const Row& row : {Row{10, 0, 3}, Row{11, 10, 2}, Row{12, 11, 1}, Row{20, 0, 1}}) {
            auto dept = std::make_shared<Dept>();
            dept->dwDeptId = row.id;
            dept->dwParentId = row.parent;
            dept->dwUserCount = row.count;
            dept->dwUnitId = kSyncUnit;
            depts.append(dept);
        }
        QList<DeptUserPtr> members;
        const std::pair<quint64, quint32> places[] = {{1, 10}, {2, 11}, {3, 12}, {3, 20}};
        for (const auto& place : places) {
            auto member = std::make_shared<DeptUser>();
            member->qwUid = place.first;
            member->dwDeptId = place.second;
            member->dwUnitId = kSyncUnit;
            members.append(member);
        }
        bool written = false;
        inBackground([&] {
            written = DeptDao::instance().deleteAllDept() && DeptDao::instance().batchAddDeptInfo(depts) &&
                      DeptDao::instance().batchSaveDeptUser(members);
        });
        ASSERT_TRUE(written);
    }
};

QVariantMap changeRecord(int opt, int object, quint32 dept, quint64 objectId)
{
    return {{u"unit_id"_s, kSyncUnit}, {u"deptid"_s, dept}, {u"opt"_s, opt}, {u"object"_s, object},
            {u"objectid"_s, objectId}, {u"orgver"_s, 1}};
}

TEST_F(ChangeRecordTest, EachOperationChangesTheTreeAndTheCountsUpItsChain)
{
    const QStringList tree{u"10:0:3"_s, u"11:10:2"_s, u"12:11:1"_s, u"20:0:1"_s};
    const QStringList members{u"1:10"_s, u"2:11"_s, u"3:12"_s, u"3:20"_s};
    struct Case {
        const char* name;
        QVariantMap record;
        QStringList tree;
        QStringList members;
        QList<std::uint32_t> queuedDepts;
        QList<std::uint64_t> queuedUsers;
    };
    const Case cases[] = {
        {"a department added", changeRecord(1, 1, 11, 13),
         {u"10:0:3"_s, u"11:10:2"_s, u"12:11:1"_s, u"13:11:0"_s, u"20:0:1"_s}, members, {13}, {}},
        {"a member added", changeRecord(1, 2, 12, 4),
         {u"10:0:4"_s, u"11:10:3"_s, u"12:11:2"_s, u"20:0:1"_s}, {u"1:10"_s, u"2:11"_s, u"3:12"_s, u"3:20"_s, u"4:12"_s},
         {}, {4}},
        {"a department deleted, its sub-department kept", changeRecord(2, 1, 10, 11),
         {u"10:0:1"_s, u"12:11:1"_s, u"20:0:1"_s}, {u"1:10"_s, u"3:12"_s, u"3:20"_s}, {}, {}},
        {"a department deleted under the wrong parent never goes below 0", changeRecord(3, 1, 20, 11),
         {u"10:0:3"_s, u"12:11:1"_s, u"20:0:0"_s}, {u"1:10"_s, u"3:12"_s, u"3:20"_s}, {}, {}},
        {"a member deleted from every department", changeRecord(3, 2, 0, 3),
         {u"10:0:2"_s, u"11:10:1"_s, u"12:11:0"_s, u"20:0:0"_s}, {u"1:10"_s, u"2:11"_s}, {}, {}},
        {"a department put under another", changeRecord(6, 1, 12, 20),
         {u"10:0:4"_s, u"11:10:3"_s, u"12:11:2"_s, u"20:12:1"_s}, members, {}, {}},
        {"a department taken out of its parent", changeRecord(7, 1, 11, 12),
         {u"10:0:2"_s, u"11:10:1"_s, u"12:100000000:1"_s, u"20:0:1"_s}, members, {}, {}},
        {"a department taken out of a former parent keeps its parent", changeRecord(7, 1, 10, 12),
         {u"10:0:2"_s, u"11:10:2"_s, u"12:11:1"_s, u"20:0:1"_s}, members, {}, {}},
        {"a member put in another department", changeRecord(6, 2, 20, 1),
         {u"10:0:3"_s, u"11:10:2"_s, u"12:11:1"_s, u"20:0:2"_s}, {u"1:10"_s, u"1:20"_s, u"2:11"_s, u"3:12"_s, u"3:20"_s},
         {}, {}},
        {"a member taken out", changeRecord(7, 2, 11, 2),
         {u"10:0:2"_s, u"11:10:1"_s, u"12:11:1"_s, u"20:0:1"_s}, {u"1:10"_s, u"3:12"_s, u"3:20"_s}, {}, {}},
        {"a member taken out of a department it is not in", changeRecord(7, 2, 12, 2), tree, members, {}, {}},
        {"operation 4", changeRecord(4, 2, 11, 2), tree, members, {}, {}},
        {"operation 5", changeRecord(5, 1, 10, 11), tree, members, {}, {}},
        {"object 3", changeRecord(1, 3, 10, 99), tree, members, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTree();
        DeptUpdateManager manager;
        bool applied = false;
        inBackground([&] {
            applied = manager.saveOrgIncrement(c.record);
            DeptDao::instance().saveDepUserCount(manager.deptUserCount());
        });
        EXPECT_TRUE(applied);
        EXPECT_EQ(departments(), c.tree);
        EXPECT_EQ(memberships(), c.members);
        EXPECT_EQ(manager.deptidArray(), c.queuedDepts);
        EXPECT_EQ(manager.useridArray(), c.queuedUsers);
    }
}

TEST_F(ChangeRecordTest, AMoveOutAndInShiftsTheCountBetweenTheChains)
{
    DeptUpdateManager manager;
    inBackground([&] {
        EXPECT_TRUE(manager.saveOrgIncrement(changeRecord(7, 1, 11, 12)));
        EXPECT_TRUE(manager.saveOrgIncrement(changeRecord(6, 1, 20, 12)));
        DeptDao::instance().saveDepUserCount(manager.deptUserCount());
    });
    EXPECT_EQ(departments(), (QStringList{u"10:0:2"_s, u"11:10:1"_s, u"12:20:1"_s, u"20:0:2"_s}));
}

TEST_F(ChangeRecordTest, TheCountWalkStopsAtALoopInTheParents)
{
    userExecute(u"update dept set parentid = 12 where deptid = 10"_s);
    DeptUpdateManager manager;
    inBackground([&] {
        manager.changeDeptUserCountToTopByDeptId(12, kSyncUnit, 1);
        DeptDao::instance().saveDepUserCount(manager.deptUserCount());
    });
    EXPECT_EQ(departments(), (QStringList{u"10:12:4"_s, u"11:10:3"_s, u"12:11:2"_s, u"20:0:1"_s}));
}

TEST_F(DeptSyncTest, ASkeletonBecomesDepartmentsAndMemberships)
{
    DeptUpdateManager manager;
    QList<DeptPtr> depts;
    QList<DeptUserPtr> members;
    const QVariantMap skeleton{
        {u"id"_s, kSyncUnit},
        {u"uids"_s, QVariantList{5}},
        {u"depts"_s,
         QVariantList{QVariantMap{{u"id"_s, 10},
                                  {u"uids"_s, QVariantList{1, 2}},
                                  {u"depts"_s, QVariantList{QVariantMap{{u"id"_s, 11}, {u"uids"_s, QVariantList{2}}}}}},
                      // A level without an id lends its people and departments to the one above.
                      QVariantMap{{u"uids"_s, QVariantList{6}},
                                  {u"depts"_s, QVariantList{QVariantMap{{u"id"_s, 30}, {u"uids"_s, QVariantList{7}}}}}}}}};
    manager.analyse(skeleton, depts, members);
    QStringList made;
    for (const DeptPtr& dept : depts)
        made.append(u"%1:%2:%3:%4"_s.arg(dept->dwDeptId).arg(dept->dwParentId).arg(dept->dwUserCount).arg(dept->dwSubCount));
    EXPECT_EQ(made, (QStringList{u"10:0:2:1"_s, u"11:10:1:0"_s, u"30:0:1:0"_s}));
    QStringList placed;
    for (const DeptUserPtr& member : members)
        placed.append(u"%1:%2"_s.arg(member->qwUid).arg(member->dwDeptId));
    EXPECT_EQ(placed, (QStringList{u"5:0"_s, u"1:10"_s, u"2:10"_s, u"2:11"_s, u"6:0"_s, u"7:30"_s}));
    EXPECT_EQ(manager.deptidArray(), (QList<std::uint32_t>{10, 11, 30}));
    EXPECT_EQ(manager.useridArray(), (QList<std::uint64_t>{1, 2, 2, 6, 7})) << "people under the unit are not fetched";

    EXPECT_EQ(manager.calcAllDeptUserCount(skeleton), 6u);
    QStringList totals;
    for (const std::uint32_t id : {kSyncUnit, 10u, 11u, 30u})
        totals.append(u"%1:%2"_s.arg(id).arg(manager.deptUserCount().value(id)->dwUserCount));
    EXPECT_EQ(totals, (QStringList{u"%1:6"_s.arg(kSyncUnit), u"10:3"_s, u"11:1"_s, u"30:1"_s}));
    EXPECT_EQ(manager.deptUserCount().size(), 4) << "the level without an id has no total";

    const DetailUserInfoPtr staff = DeptUpdateManager::pickUserInfoWithDictInfo(
        {{u"uid"_s, 4295077296ll}, {u"duty"_s, u"教授"_s}, {u"bind_wem_uid"_s, 9}, {u"gender"_s, 2}});
    EXPECT_EQ(staff->qwUid, 4295077296ull);
    EXPECT_EQ(staff->strDuty, u"教授"_s);
    EXPECT_EQ(staff->qwWemUid, 9u);
    EXPECT_EQ(staff->dwSex, 2u);
    EXPECT_EQ(staff->dwType, 1);
    EXPECT_EQ(staff->dwUnitID, kSyncUnit);
}

TEST_F(DeptSyncTest, AVersionReplyWithoutItsSkeletonWipesNothing)
{
    ASSERT_TRUE(sync());
    const QStringList tree = departments();
    ASSERT_TRUE(OrgVersionDao::instance().saveOrgVersion({OrgVersion::kDepartmentTree, 0, 0, 0, 0, 0}));
    const QJsonObject versions{{u"orgver"_s, 900}, {u"unitver"_s, 900}, {u"deptver"_s, 900}, {u"userver"_s, 900}};
    for (const QJsonValue& skeleton : {QJsonValue(QJsonValue::Undefined), QJsonValue(), QJsonValue(QJsonArray())}) {
        QJsonObject reply = versions;
        if (!skeleton.isUndefined())
            reply.insert(u"skeleton"_s, skeleton);
        script(u"/api/org/snapshotver"_s, 200, reply);
        EXPECT_FALSE(sync());
        EXPECT_EQ(departments(), tree);
        EXPECT_EQ(storedVersion().orgver, 0u);
    }

    // An empty skeleton means an empty tree, and the versions are the server's.
    QJsonObject reply = versions;
    reply.insert(u"skeleton"_s, QJsonObject{{u"id"_s, static_cast<qint64>(kSyncUnit)}});
    script(u"/api/org/snapshotver"_s, 200, reply);
    EXPECT_TRUE(sync());
    EXPECT_EQ(userColumn(u"select count(*) from dept"_s), QStringList{u"0"_s});
    EXPECT_EQ(userColumn(u"select count(*) from deptuser"_s), QStringList{u"0"_s});
    EXPECT_EQ(storedVersion(), (OrgVersion{OrgVersion::kDepartmentTree, 900, 900, 900, 900, 0}));
}

TEST_F(DeptSyncTest, StaffRecordsComeInChunksOf500AndNobodyIsSkipped)
{
    QJsonArray uids;
    for (qint64 uid = 1; uid <= 1234; ++uid)
        uids.append(uid);
    script(u"/api/org/snapshotver"_s, 200,
           QJsonObject{{u"orgver"_s, 5}, {u"unitver"_s, 5}, {u"deptver"_s, 5}, {u"userver"_s, 5},
                       {u"skeleton"_s, QJsonObject{{u"id"_s, static_cast<qint64>(kSyncUnit)},
                                                   {u"depts"_s, QJsonArray{QJsonObject{{u"id"_s, 9001}, {u"uids"_s, uids}}}}}}});
    const QJsonObject staff{{u"data"_s, QJsonArray{QJsonObject{{u"uid"_s, 0}, {u"username"_s, u"无名"_s}},
                                                   QJsonObject{{u"uid"_s, 77}, {u"username"_s, u"林"_s}}}}};
    script(u"/api/org/stafflist"_s, 200, staff, 3);
    ASSERT_TRUE(sync());
    EXPECT_EQ(staffChunks(), (QList<int>{500, 500, 234}));
    EXPECT_EQ(departmentCount(9001), QStringList{u"1234"_s});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !users->handOvers().empty(); }));
    const RecordingUserInterface::HandOver handOver = users->handOvers().front();
    QList<quint64> handed;
    for (const DetailUserInfoPtr& info : handOver.infos)
        handed.append(info->qwUid);
    EXPECT_EQ(handed, (QList<quint64>{77, 77, 77})) << "a record without a user is left out";
}

TEST_F(DeptSyncTest, EachFeedPagesFromTheLastVersionUntilAShortEmptyOrUnmovingPage)
{
    const VersionFeed feeds[] = {
        {"change records", u"/api/org/sync"_s, u"startorgver"_s, u"orgver"_s,
         [](std::uint64_t from) { return DeptUpdateManager().incrementUpdteOrgSkleton(from); }},
        {"department records", u"/api/org/syncdept"_s, u"startdeptver"_s, u"deptver"_s,
         [](std::uint64_t from) { return DeptUpdateManager().incrementUpdateDeptInfo(from); }},
        {"staff records", u"/api/org/syncuser"_s, u"startuserver"_s, u"userver"_s,
         [](std::uint64_t from) { return DeptUpdateManager().incrementUpdateUserInfo(from); }},
    };
    for (const VersionFeed& feed : feeds)
        expectPagingByVersion(feed);
}

TEST_F(DeptSyncTest, AMemberDeepDownRaisesTenCounts)
{
    ASSERT_TRUE(sync());
    for (quint32 level = 1; level <= 12; ++level)
        control(u"/control/org"_s, {{u"change"_s, u"addDepartment"_s}, {u"id"_s, static_cast<qint64>(8000 + level)},
                                    {u"name"_s, u"第%1层"_s.arg(level)},
                                    {u"parent"_s, level == 1 ? 0 : static_cast<qint64>(7999 + level)}});
    ASSERT_TRUE(sync());
    ASSERT_EQ(departmentCount(8012), QStringList{u"0"_s});
    const QString someone = userColumn(u"select uid from deptuser where deptid != 0 limit 1"_s).value(0);
    control(u"/control/org"_s, {{u"change"_s, u"addStaff"_s}, {u"uid"_s, someone.toLongLong()}, {u"department"_s, 8012}});
    ASSERT_TRUE(sync());
    QStringList counts;
    for (quint32 level = 1; level <= 12; ++level)
        counts.append(departmentCount(8000 + level).value(0));
    EXPECT_EQ(counts, (QStringList{u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s,
                                   u"1"_s, u"1"_s}));
}

} // namespace
