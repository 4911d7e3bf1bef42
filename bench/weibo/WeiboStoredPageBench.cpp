// The plaza's stored first page (about 60 KB of the server's JSON in the user's social database)
// handed to the timeline by the data source: the read on a global queue, then the rows decoded
// into topic models on the main queue, waited for in the main event loop; against a raw SELECT of
// that row on the same database queue and a bare QJsonDocument parse of its text.
#include "weibo/db/WeiboDao.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Sandbox.h"

#include "RatioMain.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kMe = 100001;
constexpr quint64 kPlazaCode = 1;
constexpr qsizetype kPageBytes = 60 * 1024;

QJsonObject imageJson(quint64 id)
{
    const QString url = u"https://img.example.edu/weibo/%1"_s.arg(id);
    return {{u"id"_s, qint64(id)},
            {u"image_thumb"_s, QString(url + u"_thumb.jpg"_s)},
            {u"image_original"_s, QString(url + u".jpg"_s)},
            {u"image_web_url"_s, QString(url + u"_web.jpg"_s)},
            {u"image_width"_s, 1080},        {u"image_height"_s, 1440},
            {u"image_type"_s, 1},            {u"image_ext"_s, u"jpg"_s}};
}

QJsonObject topicJson(quint64 tid)
{
    QJsonArray images;
    for (quint64 i = 0; i < tid % 4; ++i)
        images.append(imageJson(tid * 10 + i));
    const QString content = u"今天在图书馆三楼自习，窗外的银杏叶全黄了，@同学%1 一起去食堂吗？#校园生活# "_s.arg(tid).repeated(3);
    return {{u"tid"_s, qint64(tid)},
            {u"content"_s, content},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"location"_s, u"厦门市思明区"_s},
            {u"post_time"_s, qint64(1766100000 + tid)},
            {u"praises"_s, 12},
            {u"replys"_s, 4},
            {u"forwards"_s, 2},
            {u"glances"_s, 1530},
            {u"image"_s, images},
            {u"user"_s, QJsonObject{{u"uid"_s, qint64(100002 + tid % 7)}, {u"nickname"_s, u"学生%1"_s.arg(tid % 7)}}}};
}

// {"topics": [{"id", "topic"}]}, newest first, grown to about kPageBytes of compact JSON.
QString firstPageText()
{
    QJsonArray entries;
    QByteArray text;
    for (quint64 tid = 5000; text.size() < kPageBytes; --tid) {
        entries.append(QJsonObject{{u"id"_s, qint64(tid)}, {u"topic"_s, topicJson(tid)}});
        text = QJsonDocument(QJsonObject{{u"topics"_s, entries}}).toJson(QJsonDocument::Compact);
    }
    return QString::fromUtf8(text);
}

void BM_StoredFirstPageIntoModels(benchmark::State& state)
{
    qsizetype topics = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        WeiboSourceInterface::getFriendCircleDefaultIsPlaze(
            true, [&](const WeiboSourceInterface::OperationPtr&, const QString&, bool, const QVariant& result) {
                topics = result.value<QList<YbQXEntpWeiboV2TopicPtr>>().size();
                done = true;
                loop.quit();
            });
        if (!done)
            loop.exec();
    }
    if (topics == 0)
        state.SkipWithError("the stored page gave no topics");
    state.counters["topics"] = double(topics);
}
BENCHMARK(BM_StoredFirstPageIntoModels)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawSelectAndJsonDocument(benchmark::State& state)
{
    const WeiboDao::QueuePtr queue = WeiboDao::dbQueue();
    qsizetype topics = 0;
    for (auto _ : state) {
        QByteArray text;
        queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "SELECT content FROM weibo WHERE uid=? AND type=?", -1, &select, nullptr);
            sqlite3_bind_int64(select, 1, sqlite3_int64(kMe));
            sqlite3_bind_int64(select, 2, sqlite3_int64(kPlazaCode));
            if (sqlite3_step(select) == SQLITE_ROW)
                text = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), sqlite3_column_bytes(select, 0));
            sqlite3_finalize(select);
        });
        topics = QJsonDocument::fromJson(text).object().value(u"topics"_s).toArray().size();
    }
    if (topics == 0)
        state.SkipWithError("the raw select gave no topics");
    state.counters["topics"] = double(topics);
}
BENCHMARK(BM_RawSelectAndJsonDocument)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !platform::Sandbox::setDataRoot(folder.filePath(u"data"_s))) {
        std::fprintf(stderr, "no sandbox\n");
        return 1;
    }
    CurUserInfo::instance().setQwUid(kMe);
    if (!benchsupport::setUpUserDatabases(folder.filePath(u"cache"_s), kMe)) {
        std::fprintf(stderr, "the user databases could not be set up\n");
        return 1;
    }
    const QString page = firstPageText();
    if (!WeiboDao::updateCacheWithUid(kMe, kPlazaCode, {page})) {
        std::fprintf(stderr, "the first page could not be stored\n");
        return 1;
    }
    std::fprintf(stderr, "stored first page: %lld bytes\n", static_cast<long long>(page.toUtf8().size()));
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"the stored first page into models on the main queue vs a raw select and QJsonDocument",
          "BM_StoredFirstPageIntoModels/real_time", "BM_RawSelectAndJsonDocument/real_time"}});
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
