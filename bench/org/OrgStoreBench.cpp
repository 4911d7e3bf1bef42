// The organisation stores' bulk writes and the class synchronisation's parsing against the raw
// work they cannot avoid: 20,000 memberships and 20,000 user records saved through the stores
// vs raw prepared inserts in one transaction, and 2,000 departments through saveAllDept (one
// look-up and one write each, no transaction) vs the same; all on the same keyed user database
// set up as at a login. Then a 30,000-uid class skeleton and 60 student pages parsed and mapped
// into records vs memcpy of the same bytes.
#include "org/core/OrgRecordDecoding.h"
#include "org/manager/ClassUpdateManager.h"
#include "org/store/OrgDao.h"

#include "user/db/UserDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "ProfileRows.h"
#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr int kMemberships = 20000;
constexpr int kUserRecords = 20000;
constexpr int kDepartments = 2000;
constexpr int kSkeletonStudents = 30000;
constexpr int kStudentPages = 60;
constexpr int kStudentsPerPage = 500;
constexpr quint32 kUnit = 1001;

// The user's databases set up once for the program, keyed, with the organisation tables.
class KeyedUserDatabase {
public:
    static KeyedUserDatabase& shared()
    {
        static KeyedUserDatabase database;
        return database;
    }

    std::shared_ptr<ZqEncryptoDatabaseQueue> queue() const
    {
        return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    }

    void execute(const char* sql) const
    {
        queue()->inDatabase([&](DbConnection& db) { sqlite3_exec(db.sqliteHandle(), sql, nullptr, nullptr, nullptr); });
    }

    // Runs `bind` for each of `rows` rows of the statement, raw, in one transaction.
    template<typename Bind>
    void rawInserts(const char* sql, int rows, Bind bind) const
    {
        queue()->inDatabase([&](DbConnection& db) {
            benchsupport::rawInsertsInOneTransaction(db.sqliteHandle(), sql, rows, bind, "BEGIN EXCLUSIVE");
        });
    }

private:
    KeyedUserDatabase() { (void)benchsupport::setUpUserDatabases(m_dir.path(), 1); }

    QTemporaryDir m_dir;
};

QList<DeptUserPtr> memberships()
{
    QList<DeptUserPtr> members;
    for (int i = 0; i < kMemberships; ++i) {
        auto member = std::make_shared<DeptUser>();
        member->qwUid = 200000 + static_cast<std::uint64_t>(i);
        member->dwDeptId = 100 + static_cast<std::uint32_t>(i % 600);
        member->dwUnitId = kUnit;
        member->dwSeq = 99;
        member->dwUpdateTime = 1704067200;
        members.append(member);
    }
    return members;
}

QList<DeptPtr> departments()
{
    QList<DeptPtr> depts;
    for (int i = 0; i < kDepartments; ++i) {
        auto dept = std::make_shared<Dept>();
        dept->dwDeptId = 100 + static_cast<std::uint32_t>(i);
        dept->strDeptName = QStringLiteral("学院%1").arg(i);
        dept->strShortName = QStringLiteral("院%1").arg(i);
        dept->dwUnitId = kUnit;
        dept->dwParentId = i < 20 ? 0 : 100 + static_cast<std::uint32_t>(i % 20);
        dept->dwUpdateTime = 1704067200;
        depts.append(dept);
    }
    return depts;
}

// Times `run` on the keyed database, each time after emptying the table it fills.
template<typename Run>
void timedAfterClearing(benchmark::State& state, const char* clear, Run run)
{
    const KeyedUserDatabase& database = KeyedUserDatabase::shared();
    for (auto _ : state) {
        state.PauseTiming();
        database.execute(clear);
        state.ResumeTiming();
        run(database);
    }
}

void BM_MembershipsThroughTheStore(benchmark::State& state)
{
    const QList<DeptUserPtr> members = memberships();
    timedAfterClearing(state, "delete from deptuser", [&](const KeyedUserDatabase&) {
        OrgDao::instance().saveAllDeptUser(members);
    });
}
BENCHMARK(BM_MembershipsThroughTheStore)->Unit(benchmark::kMillisecond);

void BM_MembershipsRaw(benchmark::State& state)
{
    const QList<DeptUserPtr> members = memberships();
    timedAfterClearing(state, "delete from deptuser", [&](const KeyedUserDatabase& database) {
        database.rawInserts("REPLACE INTO deptuser (uid,deptid,unitid,seq,updatetime) VALUES(?,?,?,?,?)", kMemberships,
                            [&](sqlite3_stmt* insert, int i) {
                                const DeptUser& m = *members[i];
                                sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(m.qwUid));
                                sqlite3_bind_int64(insert, 2, m.dwDeptId);
                                sqlite3_bind_int64(insert, 3, m.dwUnitId);
                                sqlite3_bind_int64(insert, 4, m.dwSeq);
                                sqlite3_bind_int64(insert, 5, m.dwUpdateTime);
                            });
    });
}
BENCHMARK(BM_MembershipsRaw)->Unit(benchmark::kMillisecond);

void BM_UserRecordsThroughTheStore(benchmark::State& state)
{
    const QList<DetailUserInfoPtr> profiles = bench_user::madeUpProfiles(kUserRecords, 200000, 1704067200);
    const auto queue = KeyedUserDatabase::shared().queue();
    const UserDao users([queue] { return queue; });
    timedAfterClearing(state, "delete from info", [&](const KeyedUserDatabase&) {
        if (!users.saveAllUserInfo(profiles))
            state.SkipWithError("the user records were not saved");
    });
}
BENCHMARK(BM_UserRecordsThroughTheStore)->Unit(benchmark::kMillisecond);

void BM_UserRecordsRaw(benchmark::State& state)
{
    const QList<DetailUserInfoPtr> profiles = bench_user::madeUpProfiles(kUserRecords, 200000, 1704067200);
    timedAfterClearing(state, "delete from info", [&](const KeyedUserDatabase& database) {
        database.rawInserts(bench_user::kProfileInsert, kUserRecords,
                            [&](sqlite3_stmt* insert, int i) { bench_user::bindProfile(insert, *profiles[i]); });
    });
}
BENCHMARK(BM_UserRecordsRaw)->Unit(benchmark::kMillisecond);

void BM_DepartmentsThroughSaveAllDept(benchmark::State& state)
{
    const QList<DeptPtr> depts = departments();
    timedAfterClearing(state, "delete from dept", [&](const KeyedUserDatabase&) {
        OrgDao::instance().saveAllDept(depts);
    });
}
BENCHMARK(BM_DepartmentsThroughSaveAllDept)->Unit(benchmark::kMillisecond);

void BM_DepartmentsRaw(benchmark::State& state)
{
    const QList<DeptPtr> depts = departments();
    timedAfterClearing(state, "delete from dept", [&](const KeyedUserDatabase& database) {
        database.rawInserts("insert into dept (deptid, deptname, shortname, time, gid, unitid, parentid, managerid, seq, "
                            "allowgroup, allowbatch, subcount, usercount) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                            kDepartments, [&](sqlite3_stmt* insert, int i) {
                                const Dept& d = *depts[i];
                                const QByteArray name = d.strDeptName.toUtf8();
                                const QByteArray shortName = d.strShortName.toUtf8();
                                sqlite3_bind_int64(insert, 1, d.dwDeptId);
                                sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_text(insert, 3, shortName.constData(), static_cast<int>(shortName.size()),
                                                  SQLITE_TRANSIENT);
                                sqlite3_bind_int64(insert, 4, d.dwUpdateTime);
                                sqlite3_bind_int64(insert, 5, d.dwGid);
                                sqlite3_bind_int64(insert, 6, d.dwUnitId);
                                sqlite3_bind_int64(insert, 7, d.dwParentId);
                                for (int c = 8; c <= 13; ++c)
                                    sqlite3_bind_int64(insert, c, c == 9 ? d.dwSeq : 0);
                            });
    });
}
BENCHMARK(BM_DepartmentsRaw)->Unit(benchmark::kMillisecond);

// The replies of a first class synchronisation: the skeleton of 750 classes of 40 students in
// four grades, and the student pages.
struct SyncReplies {
    QByteArray skeleton;
    QList<QByteArray> pages;
    qsizetype bytes = 0;
};

const SyncReplies& syncReplies()
{
    static const SyncReplies replies = [] {
        SyncReplies made;
        QJsonArray grades;
        const int classes = kSkeletonStudents / 40;
        quint64 uid = 110000;
        for (int grade = 0; grade < 4; ++grade) {
            QJsonArray gradeClasses;
            for (int c = grade; c < classes; c += 4) {
                QJsonArray uids;
                for (int s = 0; s < 40; ++s)
                    uids.append(static_cast<qint64>(uid++));
                gradeClasses.append(QJsonObject{{QStringLiteral("id"), 10001 + c},
                                                {QStringLiteral("uids"), uids},
                                                {QStringLiteral("classes"), QJsonArray()}});
            }
            grades.append(QJsonObject{{QStringLiteral("id"), 2021 + grade},
                                      {QStringLiteral("uids"), QJsonArray()},
                                      {QStringLiteral("classes"), gradeClasses}});
        }
        made.skeleton = QJsonDocument(QJsonObject{{QStringLiteral("orgver"), 31000},
                                                  {QStringLiteral("classver"), 800},
                                                  {QStringLiteral("userver"), 30000},
                                                  {QStringLiteral("skeleton"), grades}})
                            .toJson(QJsonDocument::Compact);
        for (int page = 0; page < kStudentPages; ++page) {
            QJsonArray students;
            for (int s = 0; s < kStudentsPerPage; ++s) {
                const qint64 id = 110000 + page * kStudentsPerPage + s;
                students.append(QJsonObject{{QStringLiteral("uid"), id},
                                            {QStringLiteral("username"), QStringLiteral("学生%1").arg(id)},
                                            {QStringLiteral("spell1"), QStringLiteral("xuesheng%1").arg(id)},
                                            {QStringLiteral("spell2"), QStringLiteral("xs")},
                                            {QStringLiteral("workid"), QString::number(2021000000 + id)},
                                            {QStringLiteral("gender"), 1 + id % 2},
                                            {QStringLiteral("mobilephone"), QStringLiteral("199%1").arg(id, 8, 10, QLatin1Char('0'))},
                                            {QStringLiteral("sysavatar"), id % 10},
                                            {QStringLiteral("birthday"), QStringLiteral("2003-05-01")}});
            }
            made.pages.append(QJsonDocument(QJsonObject{{QStringLiteral("students"), students}}).toJson(QJsonDocument::Compact));
        }
        made.bytes = made.skeleton.size();
        for (const QByteArray& page : made.pages)
            made.bytes += page.size();
        return made;
    }();
    return replies;
}

void BM_SkeletonAndPagesParsedAndMapped(benchmark::State& state)
{
    const SyncReplies& replies = syncReplies();
    for (auto _ : state) {
        ClassUpdateManager manager;
        QList<ClassInfoPtr> classes;
        QList<StudentPtr> students;
        const QVariantMap reply = QJsonDocument::fromJson(replies.skeleton).toVariant().toMap();
        manager.decodeSkeleton(reply.value(QStringLiteral("skeleton")).toList(), classes, 0, students);
        // The pages as the refresh reads them: parsed, and each record read from its JSON object.
        QList<DetailUserInfoPtr> profiles;
        for (const QByteArray& page : replies.pages) {
            const QJsonArray list = QJsonDocument::fromJson(page).object().value(QStringLiteral("students")).toArray();
            for (const QJsonValue& entry : list)
                profiles.append(org_record_decoding::studentProfileFromJson(entry.toObject(), 1001));
        }
        benchmark::DoNotOptimize(classes.size() + students.size() + profiles.size());
    }
    state.SetBytesProcessed(state.iterations() * replies.bytes);
}
BENCHMARK(BM_SkeletonAndPagesParsedAndMapped)->Unit(benchmark::kMillisecond);

void BM_SkeletonAndPagesMemcpy(benchmark::State& state)
{
    const SyncReplies& replies = syncReplies();
    QByteArray target(replies.bytes, Qt::Uninitialized);
    for (auto _ : state) {
        char* out = target.data();
        std::memcpy(out, replies.skeleton.constData(), static_cast<size_t>(replies.skeleton.size()));
        out += replies.skeleton.size();
        for (const QByteArray& page : replies.pages) {
            std::memcpy(out, page.constData(), static_cast<size_t>(page.size()));
            out += page.size();
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * replies.bytes);
}
BENCHMARK(BM_SkeletonAndPagesMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"20,000 memberships through the store vs raw inserts", "BM_MembershipsThroughTheStore", "BM_MembershipsRaw"},
         {"20,000 user records through the store vs raw inserts", "BM_UserRecordsThroughTheStore", "BM_UserRecordsRaw"},
         {"2,000 departments through saveAllDept vs raw inserts", "BM_DepartmentsThroughSaveAllDept", "BM_DepartmentsRaw"},
         {"skeleton + 60 pages parsed and mapped vs memcpy", "BM_SkeletonAndPagesParsedAndMapped",
          "BM_SkeletonAndPagesMemcpy"}});
    // The database queues' threads stop only while the application object lives.
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
