// One found post of the square's search drawn into its result row 1,000 times with the same
// keyword (filled, laid out and painted), as a table redraws a row it shows; against a bare
// QTextLayout of the same text with the same keyword ranges in red, cut to the row's two lines.
// Both report the mean time of their first and last hundred draws; the row also reports its
// document's attribute count after the first and the last draw: both pairs must stay flat.
#include "square/model/PostInfo.h"
#include "square/model/SearchRecords.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/SearchPostResultCell.h"

#include "richtext/STDocument.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIViewController.h"

#include "WidgetsRatioMain.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kDraws = 1000;
constexpr int kEdge = 100; // draws averaged at each end
constexpr int kWidth = 320;
constexpr int kHeight = 65;
const QString kKeyword = QStringLiteral("校园");
// A passage with the keyword three times, once in other letters' company, long enough to be cut.
const QString kMatchText = QStringLiteral("这周末校园开放日，欢迎大家来校园里走走；图书馆三楼新开了讨论区，还有咖啡和很多新书，"
                                          "校园卡可以直接借阅，记得带上学生证，靠窗的位置最好");

std::shared_ptr<SearchPost> foundPost()
{
    auto found = std::make_shared<SearchPost>();
    found->postId = 7;
    found->matchText = kMatchText;
    found->heat = 12.34;
    found->post = std::make_shared<PostInfo>();
    found->post->postId = 7;
    found->post->user = std::make_shared<SquareUserInfo>();
    found->post->user->uid = 100001;
    found->post->user->nickname = QStringLiteral("张磊");
    found->post->scope = std::make_shared<ScopeInfo>();
    found->post->scope->scopeId = 31;
    found->post->scope->name = QStringLiteral("篮球小组");
    found->post->scope->type = ScopeInfo::TypeTeam;
    return found;
}

qsizetype attributeCount(const STDocument& document)
{
    qsizetype count = 0;
    for (const STElementPtr& element : document.childElements())
        count += element->subElementAttributes() ? element->subElementAttributes()->size() : 0;
    return count;
}

// Times each draw; reports the mean of the first and the last hundred, in microseconds.
class EdgeTimes {
public:
    template<typename Draw>
    void time(Draw&& draw)
    {
        const auto start = std::chrono::steady_clock::now();
        draw();
        m_micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    void report(benchmark::State& state) const
    {
        if (m_micros.size() < 2 * kEdge)
            return;
        double first = 0;
        double last = 0;
        for (int i = 0; i < kEdge; ++i) {
            first += m_micros[i];
            last += m_micros[m_micros.size() - kEdge + i];
        }
        state.counters["first100_us"] = first / kEdge;
        state.counters["last100_us"] = last / kEdge;
    }

private:
    std::vector<double> m_micros;
};

void BM_SearchPostResultDraw(benchmark::State& state)
{
    std::unique_ptr<SearchPostResultCell> cell(
        ZqBaseTableViewCell::create<SearchPostResultCell>(UITableViewCellStyle::Subtitle, SearchPostResultCell::kReuseIdentifier));
    cell->setFrame(QRectF(0, 0, kWidth, kHeight));
    const auto found = foundPost();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    EdgeTimes times;
    qsizetype firstAttributes = -1;
    for (auto _ : state) {
        times.time([&] {
            cell->drawCellWithSearchPost(found, kKeyword);
            cell->layoutIfNeeded();
            cell->render(&image);
        });
        if (firstAttributes < 0)
            firstAttributes = attributeCount(*found->document());
    }
    times.report(state);
    state.counters["attributes_first"] = double(firstAttributes);
    state.counters["attributes_last"] = double(attributeCount(*found->document()));
    state.SetItemsProcessed(state.iterations());
}

void BM_BareHighlightedLayout(benchmark::State& state)
{
    const QFont font = UIFont::fontWithName(QStringLiteral("Helvetica"), 12);
    QList<QTextLayout::FormatRange> highlights;
    for (const NSRange& range : SearchPostResultCell::rangesOfString(kKeyword, kMatchText)) {
        QTextLayout::FormatRange red;
        red.start = int(range.location);
        red.length = int(range.length);
        red.format.setForeground(QColor(0xef, 0x5b, 0x5d));
        highlights << red;
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    EdgeTimes times;
    for (auto _ : state) {
        times.time([&] {
            QTextLayout layout(kMatchText, font);
            layout.setFormats(highlights);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            qreal y = 0;
            for (int n = 0; n < 2; ++n) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(SearchPostResultCell::kTextWidth);
                line.setPosition(QPointF(0, y));
                y += line.height() + 6;
            }
            layout.endLayout();
            image.fill(Qt::transparent);
            QPainter painter(&image);
            layout.draw(&painter, QPointF(8, 0));
        });
    }
    times.report(state);
    state.counters["highlights"] = double(highlights.size());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_SearchPostResultDraw)->Iterations(kDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareHighlightedLayout)->Iterations(kDraws)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"one post search result drawn 1,000 times vs a bare QTextLayout with the same highlights",
          "BM_SearchPostResultDraw/iterations:1000", "BM_BareHighlightedLayout/iterations:1000"}});
}
