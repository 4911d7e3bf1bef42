// Heights of 200 post cards with two comments each, as a list's measuring cell answers them:
// the first pass (every document laid out) and a repeat pass (a reload: nothing laid out
// again), against a bare QTextLayout of the same texts at the same widths.
#include "square/model/PostInfo.h"
#include "square/view/PostListBaseCell.h"

#include "BareTextLayout.h"
#include "PostBenchTexts.h"
#include "WidgetsRatioMain.h"


#include <benchmark/benchmark.h>

using post_bench_texts::commentText;
using post_bench_texts::postText;

namespace {

constexpr int kCards = 200;
constexpr qreal kPostWidth = 300;    // the screen's width less 20
constexpr qreal kCommentWidth = 251; // the comment row's width less 55

struct Card {
    std::shared_ptr<PostInfo> post;
    QList<std::shared_ptr<CommentInfo>> comments;
};

// Fresh records whose documents are parsed but not laid out.
QList<Card> makeCards()
{
    QList<Card> cards;
    for (int i = 0; i < kCards; ++i) {
        Card card;
        card.post = std::make_shared<PostInfo>();
        card.post->postId = quint64(i + 1);
        card.post->user = std::make_shared<SquareUserInfo>();
        card.post->user->nickname = QStringLiteral("作者%1").arg(i);
        card.post->setArticle(postText(i));
        if (i % 3 == 0)
            card.post->imageURLs = {QStringLiteral("http://img/a_1_640_480.jpg"), QStringLiteral("http://img/b_1_480_640.jpg")};
        card.post->document();
        for (int floor = 1; floor <= 2; ++floor) {
            auto comment = std::make_shared<CommentInfo>();
            comment->user = std::make_shared<ReplyUserInfo>();
            comment->user->username = QStringLiteral("回帖人%1").arg(floor);
            comment->setContent(commentText(i, floor));
            comment->document();
            card.comments.append(comment);
        }
        cards.append(card);
    }
    return cards;
}

PostListBaseCell* measuringCell()
{
    static PostListBaseCell* cell =
        ZqBaseTableViewCell::create<PostListBaseCell>(UITableViewCellStyle::Default, QStringLiteral("measure"));
    return cell;
}

double heights(const QList<Card>& cards)
{
    double total = 0;
    for (const Card& card : cards)
        total += measuringCell()->calculateCellHeightWithPostInfo(card.post, card.comments);
    return total;
}

void BM_CardHeightsFirstPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Card> cards = makeCards();
        state.ResumeTiming();
        benchmark::DoNotOptimize(heights(cards));
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_CardHeightsRepeatPass(benchmark::State& state)
{
    const QList<Card> cards = makeCards();
    heights(cards);
    for (auto _ : state)
        benchmark::DoNotOptimize(heights(cards));
    state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_BareTextLayout(benchmark::State& state)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    QStringList posts;
    QStringList comments;
    for (int i = 0; i < kCards; ++i) {
        posts << postText(i);
        comments << commentText(i, 1) << commentText(i, 2);
    }
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(posts))
            total += layOutBareText(text, font, {.width = kPostWidth});
        for (const QString& text : std::as_const(comments))
            total += layOutBareText(text, font, {.width = kCommentWidth});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}

} // namespace

BENCHMARK(BM_CardHeightsFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardHeightsRepeatPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"200 card heights, first pass vs a bare QTextLayout of their texts", "BM_CardHeightsFirstPass",
          "BM_BareTextLayout"},
         {"200 card heights, repeat pass vs a bare QTextLayout of their texts", "BM_CardHeightsRepeatPass",
          "BM_BareTextLayout"}});
}
