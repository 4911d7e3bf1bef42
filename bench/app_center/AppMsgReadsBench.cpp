// The reads of the application messages on the current user's keyed database with 100,000
// messages stored (one application's 800 among them):
// - the message screen's page query (MsgDao: the first page of 15 by time, and an older page of
//   15 below a row id half-way down) without and with an index on (type, appid, appcode, time),
//   against the same SELECT prepared raw and read column by column; the bar is 2 ms a page;
// - the unread counts of 50 application rows of the conversation list (the application row
//   handler, one COUNT per application) against one grouped COUNT over the same rows; the bar is
//   20 ms.
#include "StoredAppMessages.h"

#include "app_center/msgcell/AppRecentHandler.h"

#include "message/RecentInfo.h"
#include "message/db/MsgDao.h"
#include "uikit/UITableView.h"

#include "RatioMain.h"
#include "RawRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

using namespace appmsgbench;

constexpr int kPageSize = 15;
// The application whose screen is open.
const quint32 kPagedAppId = appIdOf(17);
const QString kPagedAppCode = appCodeOf(17);
// Every application has this many unread messages (a quarter of its 800).
constexpr int kUnreadPerApplication = kMessagesPerApplication / 4;

const char* const kFirstPageSql =
    "select * from msg where type in (?,?) and appid=? and appcode=? order by time desc limit ?";
const char* const kOlderPageSql =
    "select * from msg where type in (?,?) and appid=? and appcode=? and id<? order by id desc limit ?";

// The row id the older page is read below: the paged application's 400th newest message.
quint64 g_olderPageBelow = 0;

// Adds or drops the index the page query could use; the shipped schema has none.
void setAppTimeIndex(bool present)
{
    UserTableAccess::currentUserQueue()()->inDatabase([present](DbConnection& db) {
        sqlite3_exec(db.sqliteHandle(),
                     present ? "CREATE INDEX IF NOT EXISTS bench_idx_msg_type_app_time ON msg (type, appid, appcode, time)"
                             : "DROP INDEX IF EXISTS bench_idx_msg_type_app_time",
                     nullptr, nullptr, nullptr);
    });
}

template<typename Page>
void timePages(benchmark::State& state, Page page)
{
    setAppTimeIndex(state.range(0) != 0);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = page();
    if (rows != kPageSize)
        state.SkipWithError("the page was not full");
}

void BM_FirstPage(benchmark::State& state)
{
    timePages(state, [] { return MsgDao::instance().getLastAppMsgs(kPagedAppId, kPagedAppCode, kPageSize).size(); });
}
BENCHMARK(BM_FirstPage)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OlderPage(benchmark::State& state)
{
    timePages(state, [] {
        return MsgDao::instance().getAppMsgEarlierThan(kPagedAppId, kPagedAppCode, g_olderPageBelow, kPageSize).size();
    });
}
BENCHMARK(BM_OlderPage)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The page's SELECT prepared, bound and read to its end; the rows read.
qsizetype rawPage(const char* sql, std::optional<quint64> below)
{
    const QByteArray code = kPagedAppCode.toUtf8();
    int rows = 0;
    UserTableAccess::currentUserQueue()()->inDatabase([&](DbConnection& db) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(), sql, -1, &select, nullptr);
        int column = 0;
        sqlite3_bind_int(select, ++column, 100);
        sqlite3_bind_int(select, ++column, 101);
        sqlite3_bind_int64(select, ++column, kPagedAppId);
        sqlite3_bind_text(select, ++column, code.constData(), int(code.size()), SQLITE_STATIC);
        if (below)
            sqlite3_bind_int64(select, ++column, sqlite3_int64(*below));
        sqlite3_bind_int(select, ++column, kPageSize);
        rows = bench_message::readAllColumns(select);
    });
    return rows;
}

void BM_RawFirstPage(benchmark::State& state)
{
    timePages(state, [] { return rawPage(kFirstPageSql, std::nullopt); });
}
BENCHMARK(BM_RawFirstPage)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RawOlderPage(benchmark::State& state)
{
    timePages(state, [] { return rawPage(kOlderPageSql, g_olderPageBelow); });
}
BENCHMARK(BM_RawOlderPage)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QList<RecentInfoPtr> applicationRows()
{
    QList<RecentInfoPtr> rows;
    for (int application = 0; application < kApplications; ++application) {
        auto row = std::make_shared<RecentInfo>();
        row->dwType = RecentInfo::AppRow;
        row->dwAppId = appIdOf(application);
        row->sAppCode = appCodeOf(application);
        rows << row;
    }
    return rows;
}

void BM_UnreadCountsOfApplicationRows(benchmark::State& state)
{
    setAppTimeIndex(false);
    AppRecentHandler handler(nullptr, nullptr);
    const QList<RecentInfoPtr> rows = applicationRows();
    for (auto _ : state)
        handler.updateUnreadCount(rows);
    for (const RecentInfoPtr& row : rows) {
        if (row->uNofityNum != kUnreadPerApplication) {
            state.SkipWithError("a row's unread count is wrong");
            return;
        }
    }
}
BENCHMARK(BM_UnreadCountsOfApplicationRows)->Unit(benchmark::kMillisecond);

void BM_OneGroupedCount(benchmark::State& state)
{
    setAppTimeIndex(false);
    int applications = 0;
    sqlite3_int64 unread = 0;
    for (auto _ : state) {
        applications = 0;
        unread = 0;
        UserTableAccess::currentUserQueue()()->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(),
                               "select appid, appcode, count(*) from msg where type in (?,?) and read=0 group by appid, "
                               "appcode",
                               -1, &count, nullptr);
            sqlite3_bind_int(count, 1, 100);
            sqlite3_bind_int(count, 2, 101);
            while (sqlite3_step(count) == SQLITE_ROW) {
                ++applications;
                unread += sqlite3_column_int64(count, 2);
            }
            sqlite3_finalize(count);
        });
    }
    if (applications != kApplications || unread != kApplications * kUnreadPerApplication)
        state.SkipWithError("the grouped count is wrong");
}
BENCHMARK(BM_OneGroupedCount)->Unit(benchmark::kMillisecond);

bool findOlderPageStart()
{
    const QList<ChatMsgPtr> newest = MsgDao::instance().getLastAppMsgs(kPagedAppId, kPagedAppCode, kMessagesPerApplication / 2);
    if (newest.size() != kMessagesPerApplication / 2)
        return false;
    g_olderPageBelow = newest.last()->dbId;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!setUpStoredMessages(folder.filePath(QStringLiteral("cache"))) || !findOlderPageStart()) {
        std::fprintf(stderr, "the stored messages could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"first page of 15 (bar 2 ms), no index: MsgDao vs the raw prepared SELECT", "BM_FirstPage/indexed:0",
          "BM_RawFirstPage/indexed:0"},
         {"first page of 15, (type, appid, appcode, time) index: MsgDao vs the raw prepared SELECT",
          "BM_FirstPage/indexed:1", "BM_RawFirstPage/indexed:1"},
         {"older page of 15 (bar 2 ms), no index: MsgDao vs the raw prepared SELECT", "BM_OlderPage/indexed:0",
          "BM_RawOlderPage/indexed:0"},
         {"older page of 15, (type, appid, appcode, time) index: MsgDao vs the raw prepared SELECT",
          "BM_OlderPage/indexed:1", "BM_RawOlderPage/indexed:1"},
         {"first page through MsgDao without the index vs with it", "BM_FirstPage/indexed:0", "BM_FirstPage/indexed:1"},
         {"older page through MsgDao without the index vs with it", "BM_OlderPage/indexed:0", "BM_OlderPage/indexed:1"},
         {"unread counts of 50 application rows (bar 20 ms) vs one grouped COUNT", "BM_UnreadCountsOfApplicationRows",
          "BM_OneGroupedCount"}});
    closeStoredMessages();
    return status;
}
