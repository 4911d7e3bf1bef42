// The microblog's models and text: a 20-topic timeline page whose entries all forward a root
// topic (40 documents) read from its JSON text into models with their documents, against the
// JSON parse alone; and the markup splitters over 2,000 characters holding 200 smileys, topics
// and mentions, against one regular-expression pass finding the same marks.
#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "platform/Bundle.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

const QString kText = QStringLiteral("今天[小猫]和<M 100003>@李晓彤</M>去图书馆 #校园生活# 看 http://www.tovane.cn/p/1 ");

QJsonObject topicJson(qint64 tid, const QString& type, const QJsonObject& root)
{
    QJsonObject topic{{QStringLiteral("tid"), tid},
                      {QStringLiteral("content"), kText.repeated(3)},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("category"), QStringLiteral("image")},
                      {QStringLiteral("post_time"), 1700000000},
                      {QStringLiteral("from_string"), QStringLiteral("iPhone")},
                      {QStringLiteral("user"), QJsonObject{{QStringLiteral("uid"), 100001}, {QStringLiteral("nickname"), QStringLiteral("张磊")}}},
                      {QStringLiteral("image"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("image_thumb"), QStringLiteral("t")}}}}};
    if (!root.isEmpty())
        topic.insert(QStringLiteral("root_topic"), QJsonObject{{QStringLiteral("exists"), 1}, {QStringLiteral("topic"), root}});
    return topic;
}

// A page as the server answers it, pretty-printed.
QByteArray recordedPage()
{
    QJsonArray topics;
    for (int i = 0; i < 20; ++i) {
        const QJsonObject root = topicJson(1000 + i, QStringLiteral("first"), {});
        topics.append(QJsonObject{{QStringLiteral("id"), 5000 - i}, {QStringLiteral("topic"), topicJson(2000 + i, QStringLiteral("repost"), root)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("topics"), topics}}).toJson(QJsonDocument::Indented);
}

// 2,000 characters: 200 marks (smileys, topics and mentions in turn) between plain runs.
QString markedText()
{
    QString text;
    const QString marks[] = {QStringLiteral("[小猫]"), QStringLiteral("#校园#"), QStringLiteral("<M 42>@Li</M>")};
    for (int i = 0; text.size() < 2000; ++i)
        text += QStringLiteral("同学们周末") + marks[i % 3];
    return text.left(2000);
}

void BM_TimelinePageIntoModels(benchmark::State& state)
{
    const QByteArray page = recordedPage();
    for (auto _ : state) {
        const QVariantMap reply = QJsonDocument::fromJson(page).object().toVariantMap();
        const auto topics = YbQXEntpWeiboV2Friends::getTopicArrayFormDic(reply);
        benchmark::DoNotOptimize(topics.size());
    }
}
BENCHMARK(BM_TimelinePageIntoModels)->Unit(benchmark::kMillisecond);

void BM_TimelinePageJsonOnly(benchmark::State& state)
{
    const QByteArray page = recordedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(page).isObject());
}
BENCHMARK(BM_TimelinePageJsonOnly)->Unit(benchmark::kMillisecond);

void BM_Splitters(benchmark::State& state)
{
    const QString text = markedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(text, false)->size());
}
BENCHMARK(BM_Splitters)->Unit(benchmark::kMicrosecond);

void BM_OneRegexPass(benchmark::State& state)
{
    const QString text = markedText();
    static const QRegularExpression marks(QStringLiteral("\\[[^<]*?\\]|#[^#]{1,42}?#|<M[^>]*\\d*>[^<]*<\\/M>"));
    for (auto _ : state) {
        int found = 0;
        for (auto matches = marks.globalMatch(text); matches.hasNext(); matches.next())
            ++found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OneRegexPass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    return benchsupport::runWithRatios(
        argc, argv,
        {{"20-topic page with roots into models and documents vs QJsonDocument::fromJson", "BM_TimelinePageIntoModels",
          "BM_TimelinePageJsonOnly"},
         {"splitters on 2,000 characters with 200 marks vs one regex pass", "BM_Splitters", "BM_OneRegexPass"}});
}
