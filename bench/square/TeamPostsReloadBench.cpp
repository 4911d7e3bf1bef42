// The team home's posts section of 200 loaded posts redrawn after "ReloadPost", as the home does
// it (the section reloaded, so every row's height is asked again through the post handler's
// measuring cell, then the shown rows drawn), against a bare QTextLayout of the same 200 texts
// at the row width and line limit. The counter "remeasured" says how many post texts were laid
// out again per reload: once every text has its layout, a reload should lay out none.
#include "square/controller/handler/CommunityPostCellHandler.h"
#include "square/model/PostInfo.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostDocumentLayout.h"

#include "richtext/STDocument.h"

#include "uikit/UITableView.h"

#include "BareTextLayout.h"
#include "HandlerTable.h"
#include "PostBenchTexts.h"
#include "WidgetsRatioMain.h"

#include <QFont>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using post_bench_texts::benchComments;
using post_bench_texts::benchPost;
using post_bench_texts::postText;

namespace {

constexpr int kRows = 200;
constexpr int kWidth = 320;
constexpr int kHeight = 568;
// The width a post's text is laid out at in its row.
constexpr qreal kTextWidth = kWidth - 20;

CommunityPostCellHandler::Posts makeTeamPosts()
{
    auto list = std::make_shared<SquareCacheList<PostWithComment>>();
    for (int i = 0; i < kRows; ++i) {
        auto entry = std::make_shared<PostWithComment>();
        entry->active = quint64(kRows - i);
        entry->postInfo = benchPost(i);
        entry->comments = benchComments(i);
        list->addObject(entry);
    }
    return list;
}

// The frames the posts' texts are laid out in now; a text laid out again gets a new one.
std::vector<const STFrame*> textFrames(const CommunityPostCellHandler::Posts& list)
{
    std::vector<const STFrame*> frames;
    frames.reserve(size_t(kRows));
    for (const auto& entry : list->getAllObjects())
        frames.push_back(entry->postInfo->document()->frame().get());
    return frames;
}

void BM_TeamHomeReloadPost(benchmark::State& state)
{
    const CommunityPostCellHandler::Posts list = makeTeamPosts();
    HandlerTable<CommunityPostCellHandler> rows(QVariant::fromValue(list), QSizeF(kWidth, kHeight));
    UITableView* table = rows.table();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    table->render(&image);
    std::int64_t remeasured = 0;
    int reload = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<const STFrame*> before = textFrames(list);
        ++list->objectAtIndex(reload++ % 3)->postInfo->commentNum;
        state.ResumeTiming();

        table->reloadSections({0}, UITableViewRowAnimation::Fade);
        table->layoutIfNeeded();
        table->render(&image);

        state.PauseTiming();
        const std::vector<const STFrame*> after = textFrames(list);
        for (size_t i = 0; i < after.size(); ++i)
            remeasured += after[i] != before[i] ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["remeasured"] = benchmark::Counter(double(remeasured), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

void BM_BareTextLayoutOfTheTexts(benchmark::State& state)
{
    std::vector<QString> texts;
    texts.reserve(size_t(kRows));
    for (int i = 0; i < kRows; ++i)
        texts.push_back(postText(i));
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(post_document::kFontSize));
    const BareTextLines lines{.width = kTextWidth, .spacing = post_document::kLineSpacing,
                              .maxLines = int(PostContentSubCell::kListLines)};
    for (auto _ : state) {
        qreal height = 0;
        for (const QString& text : texts)
            height += layOutBareText(text, font, lines);
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_TeamHomeReloadPost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayoutOfTheTexts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv, {{"team home reload of 200 posts / bare layout of their texts", "BM_TeamHomeReloadPost", "BM_BareTextLayoutOfTheTexts"}});
}
