// 100 rows of the community search results drawn with 3 hot words each: names and tags matched,
// and the introduction placed so its match stays in sight (from the start, from the end, or
// centred in three pieces), against one elided QFontMetrics text per row of the same name and
// introduction. The bar: 1 ms a row (per_row).
#include "square/model/CommunityRecords.h"
#include "square/view/SearchCommunityResultCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIViewController.h"

#include "WidgetsRatioMain.h"

#include <QFontMetricsF>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100;
constexpr qreal kWidth = 320;
constexpr qreal kRowHeight = 67;
const QStringList kHotWords{QStringLiteral("篮球"), QStringLiteral("Campus"), QStringLiteral("周末")};

// Introductions long enough to be cut, the hot words near the start, in the middle or near the
// end by turns, one of three with two words found apart.
QString introduction(int i)
{
    const QString filler = QStringLiteral("我们每周都有固定的活动，欢迎新同学加入，一起锻炼身体结交朋友，");
    switch (i % 3) {
    case 0:
        return QStringLiteral("篮球爱好者的聚集地") + filler + filler + QString::number(i);
    case 1:
        return filler + QStringLiteral("周末在北区球场打篮球，") + filler + QString::number(i);
    default:
        return filler + filler + QStringLiteral("也欢迎来 campus 参观 %1").arg(i);
    }
}

std::vector<std::shared_ptr<CommunityDetailInfo>> makeRows()
{
    std::vector<std::shared_ptr<CommunityDetailInfo>> rows;
    for (int i = 0; i < kRows; ++i) {
        auto community = std::make_shared<CommunityDetailInfo>();
        community->communityId = quint64(500 + i);
        community->name = QStringLiteral("北区篮球社%1").arg(i);
        community->intro = introduction(i);
        community->membersTotal = quint64(10 + i);
        auto tag = std::make_shared<TagInfo>();
        tag->name = i % 2 ? QStringLiteral("篮球") : QStringLiteral("运动");
        community->tags = QList<std::shared_ptr<TagInfo>>{tag};
        rows.push_back(std::move(community));
    }
    return rows;
}

void BM_CommunityPlacement(benchmark::State& state)
{
    std::unique_ptr<SearchCommunityResultCell> cell(ZqBaseTableViewCell::create<SearchCommunityResultCell>(
        UITableViewCellStyle::Default, SearchCommunityResultCell::kReuseIdentifier));
    cell->setFrame(QRectF(0, 0, kWidth, kRowHeight));
    cell->layoutIfNeeded();
    const auto rows = makeRows();
    for (auto _ : state) {
        for (const auto& community : rows) {
            cell->drawCellWithCommunityInfo(community, kHotWords);
            cell->layoutIfNeeded();
        }
    }
    // Seconds a row, printed with its unit prefix.
    state.counters["per_row"] =
        benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ElidedFontMetrics(benchmark::State& state)
{
    const QFontMetricsF name(UIFont::systemFontOfSize(15));
    const QFontMetricsF intro(UIFont::systemFontOfSize(12));
    const auto rows = makeRows();
    for (auto _ : state) {
        for (const auto& community : rows) {
            benchmark::DoNotOptimize(name.elidedText(community->name, Qt::ElideRight, kWidth - 157));
            benchmark::DoNotOptimize(intro.elidedText(community->intro, Qt::ElideRight, kWidth - 90));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_CommunityPlacement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElidedFontMetrics)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"100 community result rows with 3 hot words placed vs an elided QFontMetrics text of each",
          "BM_CommunityPlacement", "BM_ElidedFontMetrics"}});
}
