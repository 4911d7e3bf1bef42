// One latest page of the news list, as the forum's answer is handled on the main thread: the
// 21 items mapped, the read marks of 31 ids looked up among 100,000, and the stored page
// rewritten (delete, 21 rows) vs raw prepared statements doing the same look-ups and rewrite in
// one transaction on the same plain social database. The bar: under 5 ms (a third of a frame).
// The rewrite runs on a background queue: the main thread's part is timed alone, and the whole
// until the page is on disk beside it.
#include "news/db/NewsDao.h"
#include "news/service/NewsService.h"

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumNewsModels.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "EventLoopWait.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <thread>

namespace {

constexpr int kMarks = 100000;
constexpr int kPage = 21;
constexpr int kLookedUp = 31;

// The user's databases set up once for the program, with 100,000 read marks.
class SocialDatabase {
public:
    static SocialDatabase& shared()
    {
        static SocialDatabase database;
        return database;
    }

    std::shared_ptr<DbQueue> queue() const { return NewsDao::snsDatabaseQueue(); }

private:
    SocialDatabase()
    {
        DatabaseSetupContext context;
        context.cachePath = m_dir.path();
        context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
        context.uid = 1;
        context.userType = 1;
        context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
        (void)DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
        QStringList marks;
        for (int i = 0; i < kMarks; ++i)
            marks << QString::number(900000000000ull + quint64(i) * 2);
        (void)NewsDao::batchSaveAlreadyReadNewsId(marks, queue());
    }

    QTemporaryDir m_dir;
};

std::shared_ptr<ForumFileInfo> file(quint64 id)
{
    auto info = std::make_shared<ForumFileInfo>();
    info->fileId = id;
    return info;
}

// A latest page: 21 items with a cover, up to three pictures and a topic; ids every other of
// them marked read.
const ForumList<ForumNewsInfo>& page()
{
    static const ForumList<ForumNewsInfo> list = [] {
        ForumList<ForumNewsInfo> built;
        for (int i = 0; i < kPage; ++i) {
            auto item = std::make_shared<ForumNewsInfo>();
            item->newsId = 900000000000ull + quint64(i);
            item->newsType = i % 7 == 0 ? ForumNewsTypeGallery : ForumNewsTypeNews;
            item->title = QStringLiteral("学校新闻第%1期").arg(i + 1);
            item->summary = QStringLiteral("学生处发布的通知摘要，介绍本周的主要活动安排。");
            item->heat = 10.5 + i;
            item->relateId = QStringLiteral("tag-%1").arg(i);
            item->coverImg = file(10001 + quint64(i));
            QList<std::shared_ptr<ForumFileInfo>> files;
            for (int f = 0; f < i % 4; ++f)
                files << file(20001 + quint64(i * 4 + f));
            item->fileArr = files;
            auto topic = std::make_shared<ForumNewsTopicInfo>();
            topic->newsId = 800;
            item->relateTopicArr = QList<std::shared_ptr<ForumNewsTopicInfo>>{topic};
            built.data << item;
        }
        built.minTs = 1700000000000;
        return built;
    }();
    return list;
}

// The 31 items whose marks are looked up: the page and the ten before it.
QList<NewsInfoPtr> lookedUp(const QList<NewsInfoPtr>& items)
{
    QList<NewsInfoPtr> all = items;
    for (int i = 0; all.size() < kLookedUp; ++i) {
        auto item = std::make_shared<NewsInfo>();
        item->newsId = QString::number(900000000100ull + quint64(i));
        all << item;
    }
    return all;
}

// Until the page writes handed to the background have run.
void waitForWrites()
{
    settleCountedDispatch();
}

// The main thread's part: the write is handed over and runs behind the timing.
void BM_LatestPage(benchmark::State& state)
{
    const auto queue = SocialDatabase::shared().queue();
    for (auto _ : state) {
        const QList<NewsInfoPtr> items = NewsService::newsInfosFromPage(page());
        NewsService::updateNewsReadState(lookedUp(items), queue);
        NewsService::updateNewsInfoDb(items, queue);
        benchmark::DoNotOptimize(items.size());
        state.PauseTiming();
        waitForWrites();
        state.ResumeTiming();
    }
}

// The same until the page is on disk, as the whole page took when the write ran on the main
// thread.
void BM_LatestPageWritten(benchmark::State& state)
{
    const auto queue = SocialDatabase::shared().queue();
    for (auto _ : state) {
        const QList<NewsInfoPtr> items = NewsService::newsInfosFromPage(page());
        NewsService::updateNewsReadState(lookedUp(items), queue);
        NewsService::updateNewsInfoDb(items, queue);
        waitForWrites();
        benchmark::DoNotOptimize(items.size());
    }
}

void BM_LatestPageRaw(benchmark::State& state)
{
    const auto queue = SocialDatabase::shared().queue();
    // The same texts the statements bind, made once.
    const QList<NewsInfoPtr> items = lookedUp(NewsService::newsInfosFromPage(page()));
    std::vector<QByteArray> ids;
    for (const auto& item : items)
        ids.push_back(item->newsId.toUtf8());
    const QByteArray title = QStringLiteral("学校新闻").toUtf8();
    for (auto _ : state) {
        int marked = 0;
        queue->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(handle, "select id from newsidreaded where id = ?", -1, &select, nullptr);
            for (const QByteArray& id : ids) {
                sqlite3_bind_text(select, 1, id.constData(), int(id.size()), SQLITE_STATIC);
                if (sqlite3_step(select) == SQLITE_ROW)
                    ++marked;
                sqlite3_reset(select);
            }
            sqlite3_finalize(select);
            sqlite3_exec(handle, "delete from newsinfo", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle,
                               "REPLACE INTO newsinfo(id, topicid, title, summary, type, url, image, hot, tag, time) "
                               "values(?,?,?,?,?,?,?,?,?,?)",
                               -1, &insert, nullptr);
            for (int i = 0; i < kPage; ++i) {
                sqlite3_bind_text(insert, 1, ids[size_t(i)].constData(), int(ids[size_t(i)].size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 2, "800", 3, SQLITE_STATIC);
                sqlite3_bind_text(insert, 3, title.constData(), int(title.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 4, title.constData(), int(title.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 5, 1);
                sqlite3_bind_text(insert, 6, "https://img/1", 13, SQLITE_STATIC);
                sqlite3_bind_text(insert, 7, "https://img/2,https://img/3", 27, SQLITE_STATIC);
                sqlite3_bind_int64(insert, 8, 12);
                sqlite3_bind_text(insert, 9, "tag", 3, SQLITE_STATIC);
                sqlite3_bind_double(insert, 10, 1.7e15 + i);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        });
        benchmark::DoNotOptimize(marked);
    }
}

} // namespace

BENCHMARK(BM_LatestPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatestPageWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatestPageRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"latest news page on the main thread (map 21, 31 read marks among 100,000, rewrite 21) vs raw",
          "BM_LatestPage", "BM_LatestPageRaw"},
         {"latest news page until written to disk vs raw", "BM_LatestPageWritten", "BM_LatestPageRaw"}});
    // The database queues' threads stop only while the application object lives.
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
