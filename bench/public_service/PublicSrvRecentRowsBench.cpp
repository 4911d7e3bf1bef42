// The conversation rows of 100 followed accounts over a 200,000-row message table on a keyed file,
// read off the GUI thread as the conversation list reads them: each row's unread count and last
// message through PublicSrvDao (the store's indexes as shipped) vs the two raw SELECTs per row on
// a copy that also has an index on (gid, time). The aim is under 50 ms for all 100 rows.
#include "KeyedPspTable.h"
#include "OffTheMainThread.h"
#include "RatioMain.h"
#include "RawRows.h"

#include "platform/Bundle.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTableRows = 200000;
constexpr int kAccounts = 100;
// The newest rows of every account are unread.
constexpr int kUnreadFrom = kTableRows - 5 * kAccounts;

QString accountOf(int row)
{
    return QString::number(20000 + row % kAccounts);
}

bench_psp::PspRow rowOf(int i)
{
    return {accountOf(i),
            QStringLiteral("{\"msg\":\"<msg><time>%1</time><type>1</type><body><span>第%1条：今晚图书馆延长开放至二十三点"
                           "</span></body></msg>\",\"uid\":10086}")
                .arg(i),
            1700000000 + i, i <= kUnreadFrom};
}

bench_psp::KeyedPspTable& shipped()
{
    static auto* made = new bench_psp::KeyedPspTable(kTableRows, rowOf);
    return *made;
}

bench_psp::KeyedPspTable& indexed()
{
    static auto* made =
        new bench_psp::KeyedPspTable(kTableRows, rowOf, "CREATE INDEX IF NOT EXISTS pspmsg_gid_time ON pspmsg (gid, time)");
    return *made;
}

void BM_RecentRowsThroughDao(benchmark::State& state)
{
    PublicSrvDao& dao = shipped().dao();
    bool ok = true;
    for (auto _ : state) {
        runOffTheMainThread([&] {
            int unread = 0;
            for (int account = 0; account < kAccounts; ++account) {
                const QString pspid = accountOf(account);
                unread += dao.getUnReadMsgCountWithPspid(pspid);
                const PublicSrvMsgPtr last = dao.getLastPSPMsg(pspid);
                ok = ok && last;
                benchmark::DoNotOptimize(last);
            }
            ok = ok && unread == 5 * kAccounts;
        });
    }
    if (!ok)
        state.SkipWithError("a row's count or last message is off");
}
BENCHMARK(BM_RecentRowsThroughDao)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecentRowsRaw(benchmark::State& state)
{
    bench_psp::KeyedPspTable& table = indexed();
    bool ok = true;
    for (auto _ : state) {
        runOffTheMainThread([&] {
            table.queue().inDatabase([&](DbConnection& db) {
                int unread = 0;
                for (int account = 0; account < kAccounts; ++account) {
                    const QByteArray gid = accountOf(account).toUtf8();
                    sqlite3_stmt* count = nullptr;
                    sqlite3_prepare_v2(db.sqliteHandle(),
                                       "SELECT COUNT(*) FROM pspmsg WHERE type in (0, 1) AND read=0 AND gid=?", -1, &count,
                                       nullptr);
                    sqlite3_bind_text(count, 1, gid.constData(), static_cast<int>(gid.size()), SQLITE_TRANSIENT);
                    if (sqlite3_step(count) == SQLITE_ROW)
                        unread += sqlite3_column_int(count, 0);
                    sqlite3_finalize(count);
                    sqlite3_stmt* last = nullptr;
                    sqlite3_prepare_v2(db.sqliteHandle(), "SELECT * FROM pspmsg WHERE gid=? ORDER BY time DESC LIMIT 1", -1,
                                       &last, nullptr);
                    sqlite3_bind_text(last, 1, gid.constData(), static_cast<int>(gid.size()), SQLITE_TRANSIENT);
                    ok = ok && bench_message::readAllColumns(last) == 1;
                }
                ok = ok && unread == 5 * kAccounts;
            });
        });
    }
    if (!ok)
        state.SkipWithError("a row's count or last message is off");
}
BENCHMARK(BM_RecentRowsRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    // Both tables are filled before the first timed iteration.
    shipped();
    indexed();
    return benchsupport::runWithRatios(
        argc, argv,
        {{"unread counts and last messages of 100 account rows over 200,000 rows through PublicSrvDao vs raw SELECTs "
          "with an index on (gid, time)",
          "BM_RecentRowsThroughDao/real_time", "BM_RecentRowsRaw/real_time"}});
}
