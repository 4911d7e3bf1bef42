// 100 found communities drawn into the combined search's row with 3 hot words: the name and
// introduction coloured, the introduction placed so its first hot word stays in sight (several
// one-line width measurements a row) and the tag matched; against a QFontMetrics elided text of
// each row's introduction at the same width. Bar: under 1 ms a row (`time_per_row`).
#include "square/model/CommunityRecords.h"
#include "square/view/SearchCommunityCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

#include "WidgetsRatioMain.h"

#include <QFontMetricsF>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100;
constexpr qreal kIntroWidth = 163; // the row's introduction place at 320 points
const QStringList kHotWords{QStringLiteral("校园"), QStringLiteral("篮球"), QStringLiteral("Club")};

// Rows whose hot words sit at the start, in the middle, near the end or nowhere, in turn.
std::vector<std::shared_ptr<CommunityDetailInfo>> benchCommunities()
{
    const QString filler = QStringLiteral("欢迎加入我们的社团一起度过愉快的课余时光");
    std::vector<std::shared_ptr<CommunityDetailInfo>> rows;
    for (int i = 0; i < kRows; ++i) {
        auto community = std::make_shared<CommunityDetailInfo>();
        community->communityId = quint64(i + 1);
        community->name = QStringLiteral("校园篮球社%1").arg(i);
        switch (i % 4) {
        case 0:
            community->intro = QStringLiteral("校园") + filler + filler + QStringLiteral("篮球");
            break;
        case 1:
            community->intro = filler + QStringLiteral("篮球 club ") + filler + QStringLiteral("校园") + filler;
            break;
        case 2:
            community->intro = filler + filler + QStringLiteral("校园");
            break;
        default:
            community->intro = filler + filler;
            break;
        }
        auto tag = std::make_shared<TagInfo>();
        tag->name = QStringLiteral("篮球");
        community->tags = QList<std::shared_ptr<TagInfo>>{tag};
        rows.push_back(community);
    }
    return rows;
}

void BM_CommunityRowsPlacement(benchmark::State& state)
{
    std::unique_ptr<SearchCommunityCell> cell(
        ZqBaseTableViewCell::create<SearchCommunityCell>(UITableViewCellStyle::Subtitle, SearchCommunityCell::kReuseIdentifier));
    cell->setFrame(QRectF(0, 0, 320, SearchCommunityCell::kHeight));
    cell->layoutIfNeeded();
    const auto rows = benchCommunities();
    for (auto _ : state)
        for (const auto& community : rows)
            cell->drawCellWithCommunityInfo(community, kHotWords);
    // Seconds a row (printed with an SI prefix: "u" is microseconds).
    state.counters["time_per_row"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ElidedIntroductions(benchmark::State& state)
{
    const QFontMetricsF metrics(UIFont::systemFontOfSize(12));
    const auto rows = benchCommunities();
    for (auto _ : state)
        for (const auto& community : rows)
            benchmark::DoNotOptimize(metrics.elidedText(community->intro, Qt::ElideRight, kIntroWidth));
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_CommunityRowsPlacement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElidedIntroductions)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"100 community search rows placed with 3 hot words vs their elided introductions",
          "BM_CommunityRowsPlacement", "BM_ElidedIntroductions"}});
}
