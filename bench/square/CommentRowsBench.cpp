// Heights of 100 comment rows of the post detail with two replies each, as the table asks them:
// the first pass (every comment and reply laid out, the reply marks added) and a repeat pass (a
// reload: nothing laid out again), against a bare QTextLayout of the same texts.
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostCommentCell.h"

#include "forum_sdk/model/ForumPostModels.h"

#include "BareTextLayout.h"
#include "PostBenchTexts.h"
#include "WidgetsRatioMain.h"

#include <benchmark/benchmark.h>

using post_bench_texts::commentText;

namespace {

constexpr int kRows = 100;
constexpr qreal kCommentWidth = 247; // the screen's width less 73
constexpr qreal kReplyWidth = 247;

QString replyText(int i, int n)
{
    return QStringLiteral("同意楼上[小脸]，我%1点到，顺便带两本新书过去 %2").arg(n + 1).arg(i);
}

std::shared_ptr<PostInfo> benchPost()
{
    auto post = std::make_shared<PostInfo>();
    post->postId = 1;
    post->user = std::make_shared<SquareUserInfo>();
    post->user->uid = 42;
    post->scope = std::make_shared<ScopeInfo>();
    return post;
}

// Fresh records whose documents are parsed but not laid out.
QList<std::shared_ptr<CommentWithRecentReply>> makeRows()
{
    QList<std::shared_ptr<CommentWithRecentReply>> rows;
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<CommentWithRecentReply>();
        row->commentInfo = std::make_shared<CommentInfo>();
        row->commentInfo->commentId = quint64(i + 1);
        row->commentInfo->user = std::make_shared<ReplyUserInfo>();
        row->commentInfo->user->uid = quint64(1000 + i);
        row->commentInfo->setContent(commentText(i, 1));
        row->commentInfo->document();
        for (int n = 0; n < 2; ++n) {
            ForumReplyInfo forum;
            forum.replyId = quint64(i * 10 + n);
            forum.content = replyText(i, n);
            forum.user = ForumUserInfo{quint64(n == 0 ? 42 : 2000 + i), QStringLiteral("回复人%1").arg(n), 0};
            row->replies << ReplyInfo::initWithForumReplyInfo(forum);
        }
        row->replyTotal = 5;
        rows << row;
    }
    return rows;
}

double heights(const QList<std::shared_ptr<CommentWithRecentReply>>& rows, const std::shared_ptr<PostInfo>& post)
{
    double total = 0;
    for (const auto& row : rows)
        total += PostCommentCell::cellHeightForPostCell(row, post);
    return total;
}

void BM_CommentHeightsFirstPass(benchmark::State& state)
{
    const auto post = benchPost();
    for (auto _ : state) {
        state.PauseTiming();
        const auto rows = makeRows();
        state.ResumeTiming();
        benchmark::DoNotOptimize(heights(rows, post));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CommentHeightsRepeatPass(benchmark::State& state)
{
    const auto post = benchPost();
    const auto rows = makeRows();
    heights(rows, post);
    for (auto _ : state)
        benchmark::DoNotOptimize(heights(rows, post));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareTextLayout(benchmark::State& state)
{
    QFont commentFont(QStringLiteral("Helvetica"));
    commentFont.setPixelSize(14);
    QFont replyFont(QStringLiteral("Helvetica"));
    replyFont.setPixelSize(13);
    QStringList comments;
    QStringList replies;
    for (int i = 0; i < kRows; ++i) {
        comments << commentText(i, 1);
        replies << replyText(i, 0) << replyText(i, 1);
    }
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(comments))
            total += layOutBareText(text, commentFont, {.width = kCommentWidth});
        for (const QString& text : std::as_const(replies))
            total += layOutBareText(text, replyFont, {.width = kReplyWidth});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_CommentHeightsFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentHeightsRepeatPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"100 comment row heights with two replies, first pass vs a bare QTextLayout of their texts",
          "BM_CommentHeightsFirstPass", "BM_BareTextLayout"},
         {"100 comment row heights with two replies, repeat pass vs a bare QTextLayout of their texts",
          "BM_CommentHeightsRepeatPass", "BM_BareTextLayout"}});
}
