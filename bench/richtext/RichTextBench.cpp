// Rich text against bare Qt text layout: documents of 1,000 posts (200 characters, 5 smileys,
// 2 links) built and laid out at width 300, and 1,000 chat-bubble HTML texts parsed and laid
// out by the HTML text frame, fresh and with the frames cached per message and width. The
// baselines lay the same plain texts out with one QTextLayout each.
#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocument.h"
#include "richtext/STPictureSource.h"
#include "richtext/html/LDTextFrame.h"

#include "uikit/UIFont.h"

#include "platform/Bundle.h"

#include "BareTextLayout.h"
#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QHash>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTexts = 1000;
constexpr qreal kPostWidth = 300;
constexpr qreal kBubbleWidth = 260;
// The bare baselines wrap as the rich text does: at words, else anywhere.
constexpr QTextOption::WrapMode kBareWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
const QString kFiller = QStringLiteral("校园生活丰富多彩同学们在图书馆里认真学习在操场上锻炼身体周末参加社团活动和志愿服务");

// Smileys from memory: the benchmark measures layout, not picture decoding.
class MemorySmileys : public STPictureSource {
public:
    AnimatedImage faceImageCache(const QString&) override { return m_face; }

private:
    AnimatedImage m_face = [] {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::yellow);
        return AnimatedImage::fromFrame(image);
    }();
};

// A post's six text pieces: 200 characters in all with two links among them.
QStringList postPieces(int n)
{
    QStringList pieces;
    QString text = kFiller.repeated(4);
    text.insert(30, QStringLiteral(" http://www.tovane.cn/p/%1 ").arg(n));
    text.insert(120, QStringLiteral(" www.campus.cn/n%1 ").arg(n));
    text.truncate(195);
    for (int i = 0; i < 6; ++i)
        pieces.append(text.mid(i * 33, i == 5 ? -1 : 33));
    return pieces;
}

QString plainPost(int n)
{
    return postPieces(n).join(QChar(QChar::ObjectReplacementCharacter));
}

QString bubbleHtml(int n)
{
    return QStringLiteral("第%1条：%2<img src=\"smiley://&lt;:1:&gt;\"/>看<a href=\"http://www.tovane.cn/%1\">http://www.tovane.cn/%1</a>"
                          "<br>%3<img src=\"smiley://&lt;:2:&gt;\"/>")
        .arg(n)
        .arg(kFiller.left(30), kFiller.mid(10, 40));
}

QString bubblePlain(int n)
{
    return QStringLiteral("第%1条：%2\uFFFC看http://www.tovane.cn/%1\n%3\uFFFC").arg(n).arg(kFiller.left(30), kFiller.mid(10, 40));
}

void BM_STDocumentBuildAndLayout(benchmark::State& state)
{
    auto base = std::make_shared<STElementAttribute>();
    base->font = UIFont::systemFontOfSize(14);
    base->minimunLineSpacing = 6;
    base->maximunLineSpacing = 6;
    for (auto _ : state) {
        for (int n = 0; n < kTexts; ++n) {
            QList<STElementPtr> elements;
            const QStringList pieces = postPieces(n);
            for (int i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    elements.append(STFaceElement::elementWithKey(QStringLiteral("1"), false));
                elements.append(STTextElement::elementWithText(pieces[i]));
            }
            STDocument document(std::move(elements));
            document.setBuilder(std::make_unique<STAttributedStringBuilder>(&document, QSizeF(kPostWidth, 5000)));
            document.setAttribute(base);
            document.build();
            benchmark::DoNotOptimize(document.size());
        }
    }
}
BENCHMARK(BM_STDocumentBuildAndLayout)->Unit(benchmark::kMillisecond);

void BM_BarePostLayout(benchmark::State& state)
{
    const QFont font = UIFont::systemFontOfSize(14);
    for (auto _ : state) {
        for (int n = 0; n < kTexts; ++n)
            benchmark::DoNotOptimize(layOutBareText(plainPost(n), font, {.width = kPostWidth, .wrap = kBareWrap}));
    }
}
BENCHMARK(BM_BarePostLayout)->Unit(benchmark::kMillisecond);

void BM_LDTextFrameParseAndLayout(benchmark::State& state)
{
    for (auto _ : state) {
        for (int n = 0; n < kTexts; ++n) {
            LDTextFrame frame(bubbleHtml(n));
            frame.setFontSize(14);
            frame.setWidth(kBubbleWidth);
            benchmark::DoNotOptimize(frame.height());
        }
    }
}
BENCHMARK(BM_LDTextFrameParseAndLayout)->Unit(benchmark::kMillisecond);

// A bubble list keeps each message's frame for the width it was laid out at.
void BM_LDTextFrameCachedPerMessageAndWidth(benchmark::State& state)
{
    QHash<std::pair<int, int>, std::shared_ptr<LDTextFrame>> cache;
    for (auto _ : state) {
        for (int n = 0; n < kTexts; ++n) {
            std::shared_ptr<LDTextFrame>& frame = cache[{n, int(kBubbleWidth)}];
            if (!frame) {
                frame = std::make_shared<LDTextFrame>(bubbleHtml(n));
                frame->setFontSize(14);
                frame->setWidth(kBubbleWidth);
            }
            benchmark::DoNotOptimize(frame->height());
        }
    }
}
BENCHMARK(BM_LDTextFrameCachedPerMessageAndWidth)->Unit(benchmark::kMillisecond);

void BM_BareBubbleLayout(benchmark::State& state)
{
    const QFont font = UIFont::systemFontOfSize(14);
    for (auto _ : state) {
        for (int n = 0; n < kTexts; ++n)
            benchmark::DoNotOptimize(layOutBareText(bubblePlain(n), font, {.width = kBubbleWidth, .wrap = kBareWrap}));
    }
}
BENCHMARK(BM_BareBubbleLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    STPictureSource::install(std::make_shared<MemorySmileys>());
    return benchsupport::runWithRatios(
        argc, argv,
        {{"1,000 posts, build and layout at 300: STDocument vs bare QTextLayout", "BM_STDocumentBuildAndLayout", "BM_BarePostLayout"},
         {"1,000 bubble HTML texts, parse and layout: LDTextFrame vs bare QTextLayout", "BM_LDTextFrameParseAndLayout", "BM_BareBubbleLayout"},
         {"1,000 bubble HTML texts, frames cached per message and width vs bare QTextLayout", "BM_LDTextFrameCachedPerMessageAndWidth", "BM_BareBubbleLayout"}});
}
