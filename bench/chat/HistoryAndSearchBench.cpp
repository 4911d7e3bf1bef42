// The history screen and the conversation search against the raw work they cannot avoid:
// - paging back through 100,000 messages of one conversation on a keyed (SQLCipher) file: one
//   earlier page of 15 (older than the oldest shown) and the page count, through the message
//   table's reader, vs the raw SELECT and COUNT on the same index, near the newest messages and
//   deep in the history; the ratios should stay flat with the depth;
// - one keystroke of the conversation search over 2,000 rows on the main thread (the scan of the
//   list's own rows by name and last text) vs a plain scan of the same strings.
#include "chat/controller/RecentSearchBarDecorator.h"
#include "chat/controller/RecentViewController.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "KeyedUserDatabase.h"
#include "RawInserts.h"
#include "RawRows.h"
#include "WidgetsRatioMain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr quint64 kPeer = 3000002;
constexpr quint64 kMe = 3000001;
constexpr int kStoredMessages = 100000;
constexpr int kPage = 15;
constexpr int kSearchRows = 2000;
// Rows above which the page is read: the newest, or 90,000 rows back.
constexpr std::int64_t kShallow = 0;
constexpr std::int64_t kDeep = 90000;

const char* const kPageSelect = "select * from msg where type in (?, ?) and uidfrnd=? and id<? order by id desc limit ?";
const char* const kCountSelect = "select count(*) from msg where type in (?, ?) and uidfrnd=? and id<?";

class LongHistory {
public:
    LongHistory()
    {
        m_path = m_dir.filePath(QStringLiteral("user.db"));
        // Other conversations share the table: every other row is the peer's.
        m_queue = bench_message::keyedUserDatabase(m_path, [](DbConnection& plain) {
            const QByteArray text = ChatMsgProcess::encodeMsg(QStringLiteral("明天下午三点在图书馆二楼讨论课程设计")).toUtf8();
            benchsupport::rawInsertsInOneTransaction(
                plain.sqliteHandle(),
                "insert into msg (msg, uidfrom, uidto, time, type, uidfrnd, subtype, ack, read, sendStatus) "
                "values (?, ?, ?, ?, 0, ?, 1, 'true', 'true', '1')",
                kStoredMessages * 2, [&](sqlite3_stmt* insert, int i) {
                    const quint64 friendUid = i % 2 == 0 ? kPeer : kPeer + 1 + quint64(i % 7);
                    sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_STATIC);
                    sqlite3_bind_int64(insert, 2, sqlite3_int64(i % 4 < 2 ? friendUid : kMe));
                    sqlite3_bind_int64(insert, 3, sqlite3_int64(i % 4 < 2 ? kMe : friendUid));
                    sqlite3_bind_int64(insert, 4, 1700000000 + i);
                    sqlite3_bind_int64(insert, 5, sqlite3_int64(friendUid));
                });
        });
        const auto queue = m_queue;
        const QString path = m_path;
        dao = std::make_unique<MsgDao>([queue] { return queue; }, [path] { return path; });
        m_newest = dao->getLastFrndMsg(kPeer)->dbId + 1;
    }

    // The row id the page is read above: `depth` of the peer's rows below the newest.
    quint64 boundAt(std::int64_t depth) const { return m_newest - quint64(depth) * 2; }

    int rawPage(quint64 bound)
    {
        int rows = 0;
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), kPageSelect, -1, &select, nullptr);
            bindConversation(select, bound);
            sqlite3_bind_int64(select, 5, kPage);
            rows = bench_message::readAllColumns(select);
        });
        return rows;
    }
    int rawCount(quint64 bound)
    {
        int total = 0;
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), kCountSelect, -1, &select, nullptr);
            bindConversation(select, bound);
            if (sqlite3_step(select) == SQLITE_ROW)
                total = sqlite3_column_int(select, 0);
            sqlite3_finalize(select);
        });
        return total;
    }

    std::unique_ptr<MsgDao> dao;

private:
    static void bindConversation(sqlite3_stmt* select, quint64 bound)
    {
        sqlite3_bind_int64(select, 1, 0);
        sqlite3_bind_int64(select, 2, 195);
        sqlite3_bind_int64(select, 3, sqlite3_int64(kPeer));
        sqlite3_bind_int64(select, 4, sqlite3_int64(bound));
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
    quint64 m_newest = 0;
};

LongHistory& history()
{
    static LongHistory* made = new LongHistory;
    return *made;
}

void BM_HistoryPage(benchmark::State& state)
{
    LongHistory& store = history();
    const quint64 bound = store.boundAt(state.range(0));
    for (auto _ : state) {
        const QList<ChatMsgPtr> page = store.dao->getFrndMsgEarlierThan(kPeer, bound, kPage);
        const int total = store.dao->getOlderFrndMsgTotal(kPeer, bound);
        benchmark::DoNotOptimize(page.size());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_HistoryPage)->Arg(kShallow)->Arg(kDeep);

void BM_RawHistoryPage(benchmark::State& state)
{
    LongHistory& store = history();
    const quint64 bound = store.boundAt(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.rawPage(bound));
        benchmark::DoNotOptimize(store.rawCount(bound));
    }
}
BENCHMARK(BM_RawHistoryPage)->Arg(kShallow)->Arg(kDeep);

// The list screen with 2,000 rows, named and with a last text each; the search link over it.
struct SearchableList {
    SearchableList()
    {
        list = ZqBaseViewController::create<RecentViewController>();
        search = RecentDecorator::make<RecentSearchBarDecorator>(list, nullptr);
        for (int i = 0; i < kSearchRows; ++i) {
            auto row = std::make_shared<RecentInfo>();
            row->dwType = 4000;
            row->strUid = QString::number(4000000 + i);
            row->name = QStringLiteral("同学%1号").arg(i);
            row->strDetail = QStringLiteral("第%1条：明天下午在图书馆见，带上实验报告").arg(i);
            list->recentMessages().append(row);
            names.append(row->name);
            details.append(row->strDetail);
        }
    }
    RecentViewController* list;
    std::shared_ptr<RecentSearchBarDecorator> search;
    QStringList names;
    QStringList details;
};

SearchableList& searchable()
{
    static SearchableList* made = new SearchableList;
    return *made;
}

// A keystroke that matches a few rows by name, and one that reads every last text too.
const QString kTyped = QStringLiteral("同学19");

void BM_SearchKeystroke(benchmark::State& state)
{
    SearchableList& shown = searchable();
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.search->getSearchRecentListByString(kTyped).size());
}
BENCHMARK(BM_SearchKeystroke);

void BM_PlainScan(benchmark::State& state)
{
    SearchableList& shown = searchable();
    for (auto _ : state) {
        int found = 0;
        for (qsizetype i = 0; i < shown.names.size(); ++i)
            found += shown.names.at(i).contains(kTyped) || shown.details.at(i).contains(kTyped) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainScan);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(argc, argv,
                                              {{"history page near the newest", "BM_HistoryPage/0", "BM_RawHistoryPage/0"},
                                               {"history page 90,000 back", "BM_HistoryPage/90000", "BM_RawHistoryPage/90000"},
                                               {"search keystroke", "BM_SearchKeystroke", "BM_PlainScan"}});
}
