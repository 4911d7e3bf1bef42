// The square's hot paths against the raw work they cannot avoid, on the social database set up
// as at a login: the home road on a ~100 KB index reply (map, convert, JSON text, save, load) vs
// parsing the same bytes and one raw insert; the stored posts (batchSaveRSSPost, then
// getMyRSSPostList) at 10 and 1,000 rows vs raw prepared inserts and a select in one
// transaction; 10,000 time texts vs plain QDateTime arithmetic with one cached format; a post
// lookup in 10,000 cached elements vs std::find over the ids.
#include "square/cache/SquareCacheManager.h"
#include "square/db/SquareDao.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/service/SquareService.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The user's databases set up once for the program.
class SocialDatabase {
public:
    static SocialDatabase& shared()
    {
        static SocialDatabase database;
        return database;
    }

    std::shared_ptr<DbQueue> queue() const { return SquareDao::snsDatabaseQueue(); }

private:
    SocialDatabase() { (void)benchsupport::setUpUserDatabases(m_dir.path(), 1); }

    QTemporaryDir m_dir;
};

// An index reply of about 100 KB: banners, hot posts with their text, communities and teams.
QByteArray indexReply()
{
    QJsonArray banners, posts, communities, teams;
    for (int i = 0; i < 10; ++i)
        banners.append(QJsonObject{{QStringLiteral("avatar"), QStringLiteral("bannerkey%1").arg(i)},
                                   {QStringLiteral("type"), i % 2 ? QStringLiteral("team") : QStringLiteral("community")},
                                   {QStringLiteral("scope_id"), 100 + i},
                                   {QStringLiteral("name"), QStringLiteral("横幅%1").arg(i)}});
    for (int i = 0; i < 120; ++i)
        posts.append(QJsonObject{
            {QStringLiteral("tid"), 5000 + i},
            {QStringLiteral("content"), QStringLiteral("周末一起去爬山吗？带上相机和水，集合地点在南门。").repeated(4)},
            {QStringLiteral("praises"), i},
            {QStringLiteral("replys"), i / 2},
            {QStringLiteral("heat"), 10.5 + i},
            {QStringLiteral("post_time"), 1700000000000LL + i},
            {QStringLiteral("user_info"), QJsonObject{{QStringLiteral("uid"), 100000 + i}, {QStringLiteral("nickname"), QStringLiteral("用户%1").arg(i)}}},
            {QStringLiteral("scope"), QJsonObject{{QStringLiteral("id"), 300 + i}, {QStringLiteral("type"), 16}, {QStringLiteral("name"), QStringLiteral("社团%1").arg(i)}, {QStringLiteral("avatar"), 7000 + i}}},
            {QStringLiteral("file_info"), QJsonArray{QJsonObject{{QStringLiteral("id"), 9000 + i}}}}});
    for (int i = 0; i < 100; ++i)
        communities.append(QJsonObject{{QStringLiteral("id"), 300 + i}, {QStringLiteral("name"), QStringLiteral("社团%1").arg(i)},
                                       {QStringLiteral("intro"), QStringLiteral("一个热爱生活的校内团体").repeated(2)},
                                       {QStringLiteral("avatar"), QStringLiteral("communitykey%1").arg(i)},
                                       {QStringLiteral("members_total"), 30 + i}, {QStringLiteral("role"), i % 4},
                                       {QStringLiteral("im_gid"), 900000 + i}});
    for (int i = 0; i < 100; ++i)
        teams.append(QJsonObject{{QStringLiteral("id"), 400 + i}, {QStringLiteral("name"), QStringLiteral("小组%1").arg(i)},
                                 {QStringLiteral("intro"), QStringLiteral("每周三活动").repeated(3)},
                                 {QStringLiteral("avatar"), 8000 + i}, {QStringLiteral("membernum"), 5 + i},
                                 {QStringLiteral("grade"), i % 4}});
    return QJsonDocument(QJsonObject{{QStringLiteral("banner"), banners}, {QStringLiteral("posts"), posts},
                                     {QStringLiteral("communities"), communities}, {QStringLiteral("teams"), teams}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray& reply()
{
    static const QByteArray bytes = indexReply();
    return bytes;
}

void BM_HomeRoad(benchmark::State& state)
{
    SocialDatabase::shared();
    for (auto _ : state) {
        const QVariant parsed = QJsonDocument::fromJson(reply()).toVariant();
        auto mapped = forum::mapObject<NetSquareInfo>(parsed);
        const auto info = SquareService::squareInfoFromNetSquareInfo(*mapped.value());
        benchmark::DoNotOptimize(SquareDao::saveSquareInfo(info));
        benchmark::DoNotOptimize(SquareDao::getSquareInfo());
    }
    state.counters["replyBytes"] = double(reply().size());
}

void BM_HomeRoadRaw(benchmark::State& state)
{
    const auto queue = SocialDatabase::shared().queue();
    for (auto _ : state) {
        const QJsonDocument parsed = QJsonDocument::fromJson(reply());
        benchmark::DoNotOptimize(parsed.isObject());
        queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "insert into square(content) values(?)", -1, &insert, nullptr);
            sqlite3_bind_blob(insert, 1, reply().constData(), int(reply().size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
            sqlite3_exec(db.sqliteHandle(), "delete from square", nullptr, nullptr, nullptr);
        });
    }
}

QList<std::shared_ptr<PostWithComment>> storedPosts(int rows)
{
    QList<std::shared_ptr<PostWithComment>> items;
    for (int i = 0; i < rows; ++i) {
        auto item = std::make_shared<PostWithComment>();
        item->active = quint64(1000 + i);
        item->postInfo = std::make_shared<PostInfo>();
        item->postInfo->postId = quint64(1 + i);
        item->postInfo->article = QStringLiteral("今天的社团活动很精彩，大家都来了。");
        item->postInfo->imageURLs = {QStringLiteral("https://img.example/show/file/fid/%1").arg(i)};
        item->postInfo->user = std::make_shared<SquareUserInfo>();
        item->postInfo->user->uid = quint64(100000 + i);
        item->postInfo->user->nickname = QStringLiteral("用户%1").arg(i);
        item->postInfo->scope = std::make_shared<ScopeInfo>();
        item->postInfo->scope->scopeId = 300;
        item->postInfo->scope->type = ScopeInfo::TypeCommunity;
        for (int c = 0; c < 2; ++c) {
            auto comment = std::make_shared<CommentInfo>();
            comment->commentId = quint64(i * 10 + c);
            comment->content = QStringLiteral("说得好");
            comment->user = std::make_shared<ReplyUserInfo>();
            comment->user->username = QStringLiteral("评论者");
            item->comments << comment;
        }
        items << item;
    }
    return items;
}

void BM_StoredPosts(benchmark::State& state)
{
    SocialDatabase::shared();
    const auto items = storedPosts(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SquareDao::batchSaveRSSPost(items));
        benchmark::DoNotOptimize(SquareDao::getMyRSSPostList());
    }
}

void BM_StoredPostsRaw(benchmark::State& state)
{
    const auto queue = SocialDatabase::shared().queue();
    const int rows = int(state.range(0));
    const QByteArray user = R"({"uid": 100000, "nickname": "用户"})";
    const QByteArray scope = R"({"id": 300, "type": 2})";
    const QByteArray article = QStringLiteral("今天的社团活动很精彩，大家都来了。").toUtf8();
    const QByteArray comments = R"([{"commentId": 1, "content": "说得好"}, {"commentId": 2, "content": "说得好"}])";
    for (auto _ : state) {
        queue->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            benchsupport::rawInsertsInOneTransaction(
                handle,
                "REPLACE INTO post(id, user, scope, praiseNum, commentNum, article, isMoreActicle, imageURLs, "
                "isPraised, active, time, comments) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
                rows,
                [&](sqlite3_stmt* insert, int i) {
                    sqlite3_bind_int64(insert, 1, 1 + i);
                    sqlite3_bind_text(insert, 2, user.constData(), int(user.size()), SQLITE_STATIC);
                    sqlite3_bind_text(insert, 3, scope.constData(), int(scope.size()), SQLITE_STATIC);
                    sqlite3_bind_int64(insert, 4, 0);
                    sqlite3_bind_int64(insert, 5, 0);
                    sqlite3_bind_text(insert, 6, article.constData(), int(article.size()), SQLITE_STATIC);
                    sqlite3_bind_int(insert, 7, 0);
                    sqlite3_bind_text(insert, 8, "[]", 2, SQLITE_STATIC);
                    sqlite3_bind_int(insert, 9, 0);
                    sqlite3_bind_int64(insert, 10, 1000 + i);
                    sqlite3_bind_int64(insert, 11, 0);
                    sqlite3_bind_text(insert, 12, comments.constData(), int(comments.size()), SQLITE_STATIC);
                },
                "BEGIN EXCLUSIVE");
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(handle,
                               "SELECT id,user,scope,praiseNum,commentNum,article,isMoreActicle,imageURLs,isPraised,active,"
                               "time,comments FROM post order by active desc",
                               -1, &select, nullptr);
            qint64 sum = 0;
            while (sqlite3_step(select) == SQLITE_ROW)
                sum += sqlite3_column_int64(select, 0) + sqlite3_column_bytes(select, 1) + sqlite3_column_bytes(select, 11);
            sqlite3_finalize(select);
            benchmark::DoNotOptimize(sum);
        });
    }
}

constexpr int kTimeTexts = 10000;

void BM_TimeTexts(benchmark::State& state)
{
    const QDateTime now(QDate(2026, 3, 15), QTime(10, 0), QTimeZone("Asia/Shanghai"));
    const qint64 start = now.toMSecsSinceEpoch();
    for (auto _ : state) {
        for (int i = 0; i < kTimeTexts; ++i)
            benchmark::DoNotOptimize(
                LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(start - qint64(i) * 97'000'000), now));
    }
}

void BM_TimeTextsPlain(benchmark::State& state)
{
    const QDateTime now(QDate(2026, 3, 15), QTime(10, 0), QTimeZone("Asia/Shanghai"));
    const qint64 start = now.toMSecsSinceEpoch();
    const QString format = QStringLiteral("M月d日");
    for (auto _ : state) {
        for (int i = 0; i < kTimeTexts; ++i) {
            const QDateTime time = QDateTime::fromMSecsSinceEpoch(start - qint64(i) * 97'000'000, now.timeZone());
            const qint64 seconds = time.secsTo(now);
            benchmark::DoNotOptimize(seconds < 86400 ? QString::number(seconds / 3600) : time.toString(format));
        }
    }
}

constexpr int kCachedPosts = 10000;

void fillCache()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    SquareCacheManager::instance().subScribePostArray()->addObjectsFromArray(storedPosts(kCachedPosts));
}

void BM_CacheLookup(benchmark::State& state)
{
    fillCache();
    for (auto _ : state)
        benchmark::DoNotOptimize(SquareCacheManager::instance().getSubscribePostbyPostID(kCachedPosts));
}

void BM_CacheLookupFind(benchmark::State& state)
{
    std::vector<quint64> ids;
    for (int i = 0; i < kCachedPosts; ++i)
        ids.push_back(quint64(1 + i));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(ids.begin(), ids.end(), quint64(kCachedPosts)));
}

} // namespace

BENCHMARK(BM_HomeRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeRoadRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredPosts)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredPostsRaw)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeTextsPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLookup);
BENCHMARK(BM_CacheLookupFind);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"home road on a ~100 KB reply vs parse + one raw insert", "BM_HomeRoad", "BM_HomeRoadRaw"},
         {"10 stored posts saved and read vs raw", "BM_StoredPosts/10", "BM_StoredPostsRaw/10"},
         {"1,000 stored posts saved and read vs raw", "BM_StoredPosts/1000", "BM_StoredPostsRaw/1000"},
         {"10,000 time texts vs plain arithmetic", "BM_TimeTexts", "BM_TimeTextsPlain"},
         {"lookup in 10,000 cached posts vs std::find", "BM_CacheLookup", "BM_CacheLookupFind"}});
    // The database queues' threads stop only while the application object lives.
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
