// Measuring the detail page's comment rows: 100 comments (20 to 300 characters with smileys,
// topics, mentions and links) measured by one throw-away row, the first pass (each comment's
// document laid out by the row) and the repeat pass (the documents keep their layouts, so only
// the name and time labels are measured), against a bare QTextLayout of the same texts at the
// row's text width.
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/view/WeiboDeatilCommentCell.h"

#include "platform/Bundle.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QFont>
#include <QTextLayout>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kComments = 100;
constexpr double kTextWidth = 226; // the row's text width in a 320-point cell

QString textOf(int index)
{
    const QString piece = u"说得对[小脸]，#校园生活# 回复 <M 42>@小明</M>，详见 http://example.edu/a 。"_s;
    const int length = 20 + (index * 37) % 281; // 20 to 300 characters
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

QList<YbQXEntpWeiboV2ReplyPtr> makeComments()
{
    QList<YbQXEntpWeiboV2ReplyPtr> comments;
    comments.reserve(kComments);
    for (int i = 0; i < kComments; ++i) {
        comments << YbQXEntpWeiboV2Reply::initWithDictionary(QVariantMap{{u"rid"_s, 500 + i},
                                                                        {u"content"_s, textOf(i)},
                                                                        {u"post_time"_s, 1700000000 + i},
                                                                        {u"from_string"_s, u"网页"_s},
                                                                        {u"user"_s, QVariantMap{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}}}});
    }
    return comments;
}

void BM_CommentRowsFirstPass(benchmark::State& state)
{
    WeiboDeatilCommentCell row(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    for (auto _ : state) {
        state.PauseTiming();
        const QList<YbQXEntpWeiboV2ReplyPtr> comments = makeComments();
        state.ResumeTiming();
        double total = 0;
        for (const YbQXEntpWeiboV2ReplyPtr& comment : comments)
            total += row.cellHeightForWeiboCell(comment, nullptr);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComments);
}
BENCHMARK(BM_CommentRowsFirstPass)->Unit(benchmark::kMillisecond);

void BM_CommentRowsRepeatPass(benchmark::State& state)
{
    WeiboDeatilCommentCell row(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    const QList<YbQXEntpWeiboV2ReplyPtr> comments = makeComments();
    for (const YbQXEntpWeiboV2ReplyPtr& comment : comments)
        row.cellHeightForWeiboCell(comment, nullptr);
    for (auto _ : state) {
        double total = 0;
        for (const YbQXEntpWeiboV2ReplyPtr& comment : comments)
            total += row.cellHeightForWeiboCell(comment, nullptr);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComments);
}
BENCHMARK(BM_CommentRowsRepeatPass)->Unit(benchmark::kMicrosecond);

void BM_BareTextLayout(benchmark::State& state)
{
    QFont font(u"Helvetica"_s);
    font.setPixelSize(14);
    QStringList texts;
    for (int i = 0; i < kComments; ++i)
        texts << textOf(i);
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : texts) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(kTextWidth);
                total += line.height() + 6;
            }
            layout.endLayout();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComments);
}
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    return benchsupport::runWithRatios(argc, argv,
                                       {{"100 comment rows measured, first pass vs a bare QTextLayout", "BM_CommentRowsFirstPass", "BM_BareTextLayout"},
                                        {"100 comment rows measured, repeat pass vs a bare QTextLayout", "BM_CommentRowsRepeatPass", "BM_BareTextLayout"}});
}
