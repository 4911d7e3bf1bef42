// The organisation directory's reads on the seeded teacher's keyed database, each against its
// floor in the same program:
// - the member search over the synced 30,000-student university, for keywords of 1 to 4
//   characters (Chinese, pinyin, digits), p50 and p95 per call, with a screen's search held open
//   as the screens hold it, vs a plain full-scan LIKE count over the same user table; and the
//   resident memory before a search opens, while it is open and after it has ended;
// - folding a branch with 5,000 visible descendants out of a 10,000-row display list vs erasing
//   the same contiguous range of a vector;
// - the branch structure of a unit whose 2,000 departments are stored children first vs the
//   same rows hung under their parents through a child index;
// - opening a 2,000-member department through its handler (the memberships, then their profiles
//   through the user module) vs one JOIN of the memberships and the profiles.
#include "PerTextTimes.h"
#include "SeededTeacher.h"

#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/BaseOrgLoadManager.h"
#include "org/tree/detail/NodeBuilding.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/Result.h"

#include "EventLoopWait.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_SANITIZED_HEAP 1
#endif
#endif
#if defined(__GLIBC__) && !defined(BENCH_SANITIZED_HEAP)
#define BENCH_TRIMS_HEAP 1
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
// The synthetic unit of the branch figure, beside the university's own.
constexpr std::uint32_t kTreeUnit = 9001;
constexpr int kDepartments = 2000;
// The unit of the large department, so the branch figure sees only its own departments.
constexpr std::uint32_t kMemberUnit = 9002;
constexpr std::uint32_t kLargeDept = 5000;
constexpr int kLargeDeptMembers = 2000;
constexpr quint64 kFirstMember = 9000001;
constexpr int kListRows = 10000;
constexpr int kFoldedRows = 5000;

// Keywords of 1 to 4 characters: Chinese, pinyin, digits.
const QStringList kKeywords{QStringLiteral("张"),  QStringLiteral("李明"), QStringLiteral("张子涵"), QStringLiteral("欧阳子涵"),
                            QStringLiteral("z"),   QStringLiteral("zh"),   QStringLiteral("zha"),    QStringLiteral("zhan"),
                            QStringLiteral("1"),   QStringLiteral("21"),   QStringLiteral("202"),    QStringLiteral("2021")};

// A synthetic unit of 2,000 departments, each the child of the one a quarter its id, stored
// children first; and in another unit one department of 2,000 members with their profiles.
bool storeTreeUnit()
{
    bool stored = true;
    const auto execute = [&stored](DbConnection& db, const char* sql, const QVariantList& values) {
        if (!db.executeUpdate(QString::fromLatin1(sql), values))
            stored = false;
    };
    const platform::Status done = orgbench::userQueue()->inTransaction([&](DbConnection& db, bool& /*rollback*/) {
        execute(db, "insert into unit (unitid, unitname, parentid, seq) values (?, 'bench', 0, 1)", {kTreeUnit});
        for (int id = kDepartments; id >= 1; --id)
            execute(db, "insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, ?, ?, ?, ?, 0)",
                    {id, QStringLiteral("部门%1").arg(id), kTreeUnit, id / 4, id});
        execute(db, "insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, ?, ?, 0, 0, ?)",
                {kLargeDept, QStringLiteral("大部门"), kMemberUnit, kLargeDeptMembers});
        for (int i = 0; i < kLargeDeptMembers; ++i) {
            const quint64 uid = kFirstMember + quint64(i);
            execute(db, "insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)", {uid, kLargeDept, kMemberUnit, i});
            execute(db, "insert or replace into info (uid, username, spell1, spell2, sex, status) values (?, ?, ?, ?, 1, 0)",
                    {uid, QStringLiteral("员工%1").arg(i), QStringLiteral("yuangong%1").arg(i), QStringLiteral("yg%1").arg(i)});
        }
    });
    return done && stored;
}

void BM_MemberSearch(benchmark::State& state)
{
    orgbench::timeEachText(state, kKeywords, [](const QString& keyword) {
        const auto found = OrgDao::instance().searchOrgUserWithKeyword(keyword);
        return found ? found->size() : 0;
    });
}
BENCHMARK(BM_MemberSearch)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same searches, each right after a write to the user database: to another table (a message
// stored), which keeps the ranked people; to a profile (a name fetched for a row), which the
// search reads again and puts in its place; or to a member list (a class synchronised), after
// which the search ranks everyone again.
void timeSearchesAfterWrites(benchmark::State& state, const char* write)
{
    std::vector<double> samples;
    std::int64_t found = 0;
    qint64 writes = 0;
    for (auto _ : state) {
        for (const QString& keyword : kKeywords) {
            orgbench::userQueue()->inDatabase([&writes, write](DbConnection& db) {
                if (!db.executeUpdate(QString::fromLatin1(write), {++writes}))
                    std::fprintf(stderr, "the write before the search failed\n");
            });
            QElapsedTimer timer;
            timer.start();
            const auto results = OrgDao::instance().searchOrgUserWithKeyword(keyword);
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            found += results ? results->size() : 0;
        }
    }
    state.counters["p50_ms"] = orgbench::percentile(samples, 0.50);
    state.counters["p95_ms"] = orgbench::percentile(samples, 0.95);
    state.counters["found_per_text"] = double(found) / double(samples.size());
}

void BM_MemberSearchAfterOtherWrite(benchmark::State& state)
{
    timeSearchesAfterWrites(state, "REPLACE INTO paramdef (name, value) VALUES ('bench_search', ?)");
}
BENCHMARK(BM_MemberSearchAfterOtherWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MemberSearchAfterProfileWrite(benchmark::State& state)
{
    timeSearchesAfterWrites(state, "UPDATE info SET signature = ? WHERE uid = (SELECT min(uid) FROM info)");
}
BENCHMARK(BM_MemberSearchAfterProfileWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MemberSearchAfterListWrite(benchmark::State& state)
{
    timeSearchesAfterWrites(state, "UPDATE deptuser SET seq = ? WHERE rowid = (SELECT min(rowid) FROM deptuser)");
}
BENCHMARK(BM_MemberSearchAfterListWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FullScanLikeCount(benchmark::State& state)
{
    orgbench::timeEachText(state, kKeywords, [](const QString& keyword) {
        qint64 count = 0;
        orgbench::userQueue()->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "select count(*) from info where username like ?", -1, &statement, nullptr);
            const QByteArray pattern = (u'%' + keyword + u'%').toUtf8();
            sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        });
        return count;
    });
}
BENCHMARK(BM_FullScanLikeCount)->UseRealTime()->Unit(benchmark::kMillisecond);

// A 10,000-row display list: 2,500 rows, an expanded branch with its 5,000 leaves, 2,499 rows.
struct DisplayList {
    TreeNodePtr branch;
    QList<TreeNodePtr> rows;
};

DisplayList displayList()
{
    const TreeNodePtr root = TreeNode::createTreeRootNode();
    DisplayList list;
    const auto leaf = [](const TreeNodePtr& parent, std::uint64_t uid) {
        const TreeNodePtr node = TreeNode::create();
        node->setNNodeType(org_tree::kStaffNode);
        node->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kStaffNode, kTreeUnit, 0, 0, 0, uid));
        node->setBIsLeaf(true);
        parent->addChild(node);
        return node;
    };
    const int before = (kListRows - kFoldedRows) / 2;
    for (int i = 0; i < before; ++i)
        list.rows.append(leaf(root, std::uint64_t(i + 1)));
    list.branch = TreeNode::create();
    list.branch->setNNodeType(org_tree::kDeptNode);
    list.branch->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kDeptNode, kTreeUnit, kLargeDept, 0, 0, 0));
    list.branch->setBExpanded(true);
    root->addChild(list.branch);
    list.rows.append(list.branch);
    for (int i = 0; i < kFoldedRows; ++i)
        list.rows.append(leaf(list.branch, std::uint64_t(100000 + i)));
    while (list.rows.size() < kListRows)
        list.rows.append(leaf(root, std::uint64_t(200000 + list.rows.size())));
    return list;
}

void BM_FoldBranch(benchmark::State& state)
{
    const DisplayList list = displayList();
    const auto loader = BaseOrgLoadManager::instance();
    for (auto _ : state) {
        QList<TreeNodePtr> rows = list.rows;
        rows.detach();
        list.branch->setBExpanded(false);
        const auto start = std::chrono::steady_clock::now();
        loader->updateDisplayNodesWhileExpanding(list.branch, rows);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        list.branch->setBExpanded(true);
        if (rows.size() != kListRows - kFoldedRows)
            state.SkipWithError("the fold left the wrong rows");
    }
}
BENCHMARK(BM_FoldBranch)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EraseVectorRange(benchmark::State& state)
{
    const DisplayList list = displayList();
    const std::vector<TreeNodePtr> source(list.rows.cbegin(), list.rows.cend());
    const auto first = (kListRows - kFoldedRows) / 2 + 1;
    for (auto _ : state) {
        std::vector<TreeNodePtr> rows = source;
        const auto start = std::chrono::steady_clock::now();
        rows.erase(rows.begin() + first, rows.begin() + first + kFoldedRows);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_EraseVectorRange)->UseManualTime()->Unit(benchmark::kMillisecond);

TreeNodePtr unitNode()
{
    const TreeNodePtr node = TreeNode::create();
    node->setNNodeType(org_tree::kUnitNode);
    node->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kUnitNode, kTreeUnit, 0, 0, 0, 0));
    return node;
}

void BM_DepartmentBranches(benchmark::State& state)
{
    const auto loader = BaseOrgLoadManager::instance();
    for (auto _ : state) {
        const TreeNodePtr unit = unitNode();
        loader->addUnitDepts(unit);
        benchmark::DoNotOptimize(unit->childrenCount());
    }
}
BENCHMARK(BM_DepartmentBranches)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same rows read the same way, each hung under its parent through an index of children.
void BM_DepartmentBranchesFromChildIndex(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<DeptPtr> depts = DeptDao::instance().getDeptInfoByUnitId(kTreeUnit);
        QHash<std::uint32_t, QList<DeptPtr>> children;
        for (const DeptPtr& dept : depts)
            children[dept->dwParentId].append(dept);
        const TreeNodePtr unit = unitNode();
        std::vector<std::pair<TreeNodePtr, std::uint32_t>> pending{{unit, 0}};
        while (!pending.empty()) {
            const auto [parent, parentId] = pending.back();
            pending.pop_back();
            for (const DeptPtr& dept : children.value(parentId)) {
                const TreeNodePtr node = TreeNode::create();
                node->setNNodeType(org_tree::kDeptNode);
                node->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kDeptNode, kTreeUnit, dept->dwDeptId, 0, 0, 0));
                node->setStrTitle(dept->name());
                node->setIUserCount(dept->dwUserCount);
                parent->addChild(node);
                pending.emplace_back(node, dept->dwDeptId);
            }
        }
        benchmark::DoNotOptimize(unit->childrenCount());
    }
}
BENCHMARK(BM_DepartmentBranchesFromChildIndex)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenLargeDepartment(benchmark::State& state)
{
    const auto loader = BaseOrgLoadManager::instance();
    for (auto _ : state) {
        const TreeNodePtr node = TreeNode::create();
        node->setNNodeType(org_tree::kDeptNode);
        node->setNodeKey(TreeNodeKey::makeNodeKey(org_tree::kDeptNode, kMemberUnit, kLargeDept, 0, 0, 0));
        node->setCanLoadUserNode(true);
        loader->getTreeChildren(node);
        if (node->childrenCount() != kLargeDeptMembers)
            state.SkipWithError("the department opened with the wrong rows");
    }
}
BENCHMARK(BM_OpenLargeDepartment)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LargeDepartmentJoin(benchmark::State& state)
{
    for (auto _ : state) {
        int rows = 0;
        orgbench::userQueue()->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(),
                               "select d.uid, d.seq, i.username, i.spell1, i.spell2, i.sex, i.status, i.wemuid "
                               "from deptuser d left join info i on i.uid = d.uid where d.deptid = ? and d.unitid = ? "
                               "order by d.seq",
                               -1, &statement, nullptr);
            sqlite3_bind_int64(statement, 1, kLargeDept);
            sqlite3_bind_int64(statement, 2, kMemberUnit);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
                ++rows;
            }
            sqlite3_finalize(statement);
        });
        if (rows != kLargeDeptMembers)
            state.SkipWithError("the join read the wrong rows");
    }
}
BENCHMARK(BM_LargeDepartmentJoin)->UseRealTime()->Unit(benchmark::kMillisecond);

// Whether the member search finds, for each keyword, the rows of the statement that scans, tests
// and sorts the whole table, in its order: what the search's figures stand for.
bool searchAnswersAsTheStatement()
{
    const QString member = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.uid = info.uid)");
    int same = 0;
    for (const QString& keyword : kKeywords) {
        QList<quint64> expected;
        orgbench::userQueue()->inDatabase([&](DbConnection& db) {
            const QString like = QStringLiteral("%") + keyword + QStringLiteral("%");
            auto rows = db.executeQuery(
                QStringLiteral("SELECT uid, length(username) AS name_length FROM info WHERE (username LIKE ? OR notename "
                               "LIKE ? OR nickname LIKE ? OR spell1 LIKE ? OR spell2 LIKE ? OR studentid LIKE ? OR "
                               "workid LIKE ?) AND (%1 OR %2 OR %3) ORDER BY name_length, username, spell2, spell1")
                    .arg(member.arg(u"student"), member.arg(u"master"), member.arg(u"deptuser")),
                {like, like, like, like, like, like, like});
            while (rows && rows.value().next())
                expected.append(quint64(rows.value().int64(0)));
        });
        QList<quint64> found;
        for (const OrgSearchResultInfoPtr& info : OrgDao::instance().searchOrgUserWithKeyword(keyword).value_or(QList<OrgSearchResultInfoPtr>()))
            found.append(info->uid);
        same += found == expected ? 1 : 0;
    }
    std::printf("member search rows and order as the statement's: %d of %lld keywords\n", same,
                static_cast<long long>(kKeywords.size()));
    return same == kKeywords.size();
}

// The process's resident memory now, in MB (VmRSS).
double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return double(std::stol(line.substr(6))) / 1024.0;
    }
    return 0;
}

// What the ranked people cost while a search is open, and that its end gives it back.
void reportSearchMemory()
{
    // A search with none open (the statement) fills the connection's page cache as any search does.
    OrgDao::instance().searchOrgUserWithKeyword(kKeywords.first());
#if defined(BENCH_TRIMS_HEAP)
    malloc_trim(0); // the set-up's freed pages handed back, as the search's end hands back its own
#endif
    const double closed = residentMb();
    OrgDao::instance().prepareMemberSearch();
    settleCountedDispatch();
    const auto found = OrgDao::instance().searchOrgUserWithKeyword(kKeywords.first());
    const double open = residentMb();
    OrgDao::instance().endMemberSearch();
    settleCountedDispatch();
    std::printf("resident memory: %.1f MB after a search with none open, %.1f MB while one is open (%lld found), "
                "%.1f MB after it ended\n",
                closed, open, static_cast<long long>(found ? found->size() : 0), residentMb());
}

bool setUp(orgbench::SyncedUniversity& env)
{
    if (!orgbench::startSynced(env, kStudents, kStaff))
        return false;
    if (!storeTreeUnit())
        return false;
    qint64 profiles = 0;
    orgbench::userQueue()->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select count(*) from info"));
        if (rows && rows.value().next())
            profiles = rows.value().int64(0);
    });
    std::printf("synced: %lld user records\n", static_cast<long long>(profiles));
    reportSearchMemory();
    // Held through the searches' figures, as a screen holds it while its search is open.
    OrgDao::instance().prepareMemberSearch();
    return profiles > kStudents && searchAnswersAsTheStatement();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    orgbench::SyncedUniversity env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the directory environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"member search vs a full-scan LIKE count", "BM_MemberSearch/real_time", "BM_FullScanLikeCount/real_time"},
         {"folding 5,000 of 10,000 rows vs a vector erase", "BM_FoldBranch/manual_time", "BM_EraseVectorRange/manual_time"},
         {"2,000 departments stored children first vs a child-index build", "BM_DepartmentBranches/real_time",
          "BM_DepartmentBranchesFromChildIndex/real_time"},
         {"opening a 2,000-member department vs one JOIN", "BM_OpenLargeDepartment/real_time",
          "BM_LargeDepartmentJoin/real_time"}});
    OrgDao::instance().endMemberSearch();
    settleCountedDispatch();
    orgbench::tearDown();
    return status;
}
