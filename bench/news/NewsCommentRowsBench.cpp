// Heights of 100 news comment rows as the comment page's table asks them: the first pass (every
// document laid out) and a repeat pass (a reload: nothing laid out again), against a bare
// QTextLayout of the same texts at the same width.
#include "news/view/NewsCommentCell.h"

#include "square/model/PostInfo.h"

#include "BareTextLayout.h"
#include "WidgetsRatioMain.h"


#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100;
constexpr qreal kTextWidth = 280; // the screen's width less 40

QString commentText(int i)
{
    return QStringLiteral("第%1条：这篇报道写得真好[鼓掌]，校庆那天我也在现场，礼堂里坐满了人，"
                          "照片见 https://example.com/news/%1 大家可以去看看")
        .arg(i)
        .repeated(1 + i % 3);
}

// Fresh records whose documents are parsed but not laid out.
QList<std::shared_ptr<CommentInfo>> makeComments()
{
    QList<std::shared_ptr<CommentInfo>> comments;
    for (int i = 0; i < kRows; ++i) {
        auto comment = std::make_shared<CommentInfo>();
        comment->user = std::make_shared<ReplyUserInfo>();
        comment->user->username = QStringLiteral("读者%1").arg(i);
        comment->setContent(commentText(i));
        comment->document();
        comments.append(comment);
    }
    return comments;
}

double heights(const QList<std::shared_ptr<CommentInfo>>& comments)
{
    double total = 0;
    for (int row = 0; row < comments.size(); ++row)
        total += NewsCommentCell::cellHeightForCommentCell(comments.at(row), NSIndexPath::indexPathForRow(row, 1));
    return total;
}

void BM_CommentRowHeightsFirstPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<std::shared_ptr<CommentInfo>> comments = makeComments();
        state.ResumeTiming();
        benchmark::DoNotOptimize(heights(comments));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CommentRowHeightsRepeatPass(benchmark::State& state)
{
    const QList<std::shared_ptr<CommentInfo>> comments = makeComments();
    heights(comments);
    for (auto _ : state)
        benchmark::DoNotOptimize(heights(comments));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareTextLayout(benchmark::State& state)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    QStringList texts;
    for (int i = 0; i < kRows; ++i)
        texts << commentText(i);
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(texts))
            total += layOutBareText(text, font, {.width = kTextWidth});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_CommentRowHeightsFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentRowHeightsRepeatPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"100 news comment row heights, first pass vs a bare QTextLayout of their texts", "BM_CommentRowHeightsFirstPass",
          "BM_BareTextLayout"},
         {"100 news comment row heights, repeat pass vs a bare QTextLayout of their texts",
          "BM_CommentRowHeightsRepeatPass", "BM_BareTextLayout"}});
}
