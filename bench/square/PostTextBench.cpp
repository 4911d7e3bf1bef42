// The square's post text and pages against the raw work under them: parsing 1,000 texts of 500
// UTF-16 units (5 smileys, 2 mentions, 1 address each) into elements vs one regular-expression
// pass of the three patterns over the same texts (the bar: 50 µs a text); and a forum page of 10
// posts with 2 floors each read into a PostList with every document vs parsing the reply's bytes.
#include "square/model/PostInfo.h"
#include "square/model/SquarePostCommentProcessor.h"

#include "platform/Bundle.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTexts = 1000;
constexpr qsizetype kUnits = 500;

// 5 smileys, 2 mentions, 1 address, filled to 500 units with text (and one bracketed word
// that is no smiley).
const QStringList& texts()
{
    static const QStringList list = [] {
        const QStringList smileys{QStringLiteral("[小脸]"), QStringLiteral("[小猫]"), QStringLiteral("[小叶]"),
                                  QStringLiteral("[怒狗]"), QStringLiteral("[怒鸟]")};
        QStringList made;
        for (int i = 0; i < kTexts; ++i) {
            QString text;
            text += QStringLiteral("<M %1>@同学%2</M> 周末一起去图书馆吗[书名]").arg(100000 + i).arg(i);
            for (const QString& smiley : smileys)
                text += QStringLiteral("今天天气很好") + smiley;
            text += QStringLiteral(" 详情见 https://example.com/post/%1 ").arg(i);
            text += QStringLiteral("<M %1>@老师</M>").arg(200000 + i);
            while (text.size() < kUnits)
                text += QStringLiteral("校园生活丰富多彩");
            made << text.left(kUnits);
        }
        return made;
    }();
    return list;
}

void BM_ParsePostComment(benchmark::State& state)
{
    const QStringList& all = texts();
    for (auto _ : state) {
        for (const QString& text : all)
            benchmark::DoNotOptimize(SquarePostCommentProcessor::parsePostComment(text));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_ThreePatternsOnePass(benchmark::State& state)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\[[^<]*?\\]|<M[^>]*\\d*>[^<]*<\\/M>|(?:https?://|www\\.)[^\\s<]+"));
    const QStringList& all = texts();
    for (auto _ : state) {
        for (const QString& text : all) {
            int found = 0;
            auto matches = pattern.globalMatch(text);
            while (matches.hasNext()) {
                benchmark::DoNotOptimize(matches.next().capturedLength());
                ++found;
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// A community page as the forum answers it: 10 posts, each with 2 floors.
QByteArray forumPage()
{
    auto post = [](int id, int root) {
        return QJsonObject{{QStringLiteral("tid"), id},
                           {QStringLiteral("root_tid"), root},
                           {QStringLiteral("content"), texts().at(id % kTexts).left(140)},
                           {QStringLiteral("post_time"), 1'700'000'000'000LL + id},
                           {QStringLiteral("heat"), 3.9},
                           {QStringLiteral("replys"), 2},
                           {QStringLiteral("praises"), 5},
                           {QStringLiteral("at_uids"), QStringLiteral("100001,100002")},
                           {QStringLiteral("user_info"),
                            QJsonObject{{QStringLiteral("uid"), 100001}, {QStringLiteral("nickname"), QStringLiteral("张磊")},
                                        {QStringLiteral("sysavatar"), 3}}},
                           {QStringLiteral("scope"), QJsonObject{{QStringLiteral("id"), 101}, {QStringLiteral("type"), 16},
                                                                 {QStringLiteral("name"), QStringLiteral("篮球圈")},
                                                                 {QStringLiteral("avatar"), 10001}}},
                           {QStringLiteral("file_info"),
                            QJsonArray{QJsonObject{{QStringLiteral("fid"), 10001}, {QStringLiteral("type"), QStringLiteral("image")}}}}};
    };
    QJsonArray data;
    for (int i = 0; i < 10; ++i) {
        QJsonObject item = post(10001 + i, 0);
        item[QStringLiteral("post_info")] = QJsonArray{post(20001 + 2 * i, 10001 + i), post(20002 + 2 * i, 10001 + i)};
        data.append(item);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("total"), 25}, {QStringLiteral("count"), 10},
                                     {QStringLiteral("max_ts"), 1'700'000'000'100LL},
                                     {QStringLiteral("min_ts"), 1'700'000'000'000LL}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

void BM_ForumPageToPostList(benchmark::State& state)
{
    const QByteArray reply = forumPage();
    for (auto _ : state) {
        const QVariant json = QJsonDocument::fromJson(reply).toVariant();
        auto page = forum::mapObject<ForumPostList>(json);
        if (!page) {
            state.SkipWithError("the page does not map");
            return;
        }
        const auto list = PostList::initWithForumPostList(*page.value());
        for (const auto& item : list->posts) {
            benchmark::DoNotOptimize(item->postInfo->document());
            for (const auto& comment : item->comments)
                benchmark::DoNotOptimize(comment->document());
        }
        if (list->posts.size() != 10 || list->posts[0]->comments.size() != 2) {
            state.SkipWithError("the page lost posts or floors");
            return;
        }
    }
}

void BM_ForumPageParseOnly(benchmark::State& state)
{
    const QByteArray reply = forumPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply));
}

} // namespace

BENCHMARK(BM_ParsePostComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreePatternsOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForumPageToPostList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForumPageParseOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Smiley elements read their pictures, which wants the GUI application.
    benchsupport::useOffscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    return benchsupport::runWithRatios(
        argc, argv,
        {{"parse 1,000 texts of 500 units vs one pass of the three patterns", "BM_ParsePostComment",
          "BM_ThreePatternsOnePass"},
         {"page of 10 posts with 2 floors into a PostList with documents vs parsing its bytes", "BM_ForumPageToPostList",
          "BM_ForumPageParseOnly"}});
}
