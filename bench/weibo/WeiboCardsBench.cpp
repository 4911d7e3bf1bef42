// Measuring microblog cards: 1,000 mixed topics (140 to 2,000 characters with smileys, topics,
// mentions and links; every fourth a forward) measured by the timeline's handler chain on its
// hidden cards, the first pass (each document laid out by its card) and the cached pass (the
// heights kept on the topics), against a bare QTextLayout of the same texts at the card's text
// width; and one screenful (six visible cards drawn again, as a scrolling table reuses them).
#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/view/TextWeiboCell.h"

#include "platform/Bundle.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QTextLayout>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTopics = 1000;
constexpr double kTextWidth = 292; // the card's text width in a 320-point cell

QString textOf(int index)
{
    const QString piece = u"今天去图书馆[小脸]，#校园生活# 和 <M 42>@小明</M> 一起复习，资料在 http://example.edu/a 里。"_s;
    const int length = 140 + (index * 37) % 1861; // 140 to 2,000 characters
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

QVariantMap topicDictionary(int index)
{
    QVariantMap topic{{u"tid"_s, 1000 + index},
                      {u"type"_s, u"first"_s},
                      {u"category"_s, u"text"_s},
                      {u"content"_s, textOf(index)},
                      {u"glances"_s, 5},
                      {u"praises"_s, index % 100},
                      {u"user"_s, QVariantMap{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}}}};
    if (index % 4 == 3) {
        topic.insert(u"type"_s, u"forward"_s);
        topic.insert(u"root_topic"_s, QVariantMap{{u"exists"_s, 1}, {u"topic"_s, QVariantMap{{u"tid"_s, 9000 + index},
                                                                                            {u"type"_s, u"first"_s},
                                                                                            {u"content"_s, textOf(index + 1)},
                                                                                            {u"user"_s, QVariantMap{{u"uid"_s, 8}, {u"nickname"_s, u"王芳"_s}}}}}});
    }
    return topic;
}

QList<YbQXEntpWeiboV2TopicPtr> makeTopics()
{
    QList<YbQXEntpWeiboV2TopicPtr> topics;
    topics.reserve(kTopics);
    for (int i = 0; i < kTopics; ++i)
        topics << YbQXEntpWeiboV2Topic::initWithDictionary(topicDictionary(i));
    return topics;
}

BaseWeiboCellHandlerPtr timelineChain()
{
    auto text = std::make_shared<TextWeiboCellHandler>();
    auto picture = std::make_shared<PictureWeiboCellHandler>();
    auto forwardText = std::make_shared<ForwardTextWeiboCellHandler>();
    auto forwardPicture = std::make_shared<ForwardPictureWeiboCellHandler>();
    for (TextWeiboCellHandler* handler : std::initializer_list<TextWeiboCellHandler*>{text.get(), picture.get(), forwardText.get(), forwardPicture.get()})
        handler->setCellLocation(1);
    forwardPicture->setSuccessor(std::make_shared<BaseWeiboCellHandler>());
    forwardText->setSuccessor(forwardPicture);
    picture->setSuccessor(forwardText);
    text->setSuccessor(picture);
    return text;
}

// Every topic measured once with fresh topics: documents get their builders and layouts.
void BM_CardsFirstPass(benchmark::State& state)
{
    const BaseWeiboCellHandlerPtr chain = timelineChain();
    for (auto _ : state) {
        state.PauseTiming();
        const QList<YbQXEntpWeiboV2TopicPtr> topics = makeTopics();
        state.ResumeTiming();
        double total = 0;
        for (const YbQXEntpWeiboV2TopicPtr& topic : topics)
            total += chain->cellHeightForWeiboCell(QVariant::fromValue(topic));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_CardsFirstPass)->Unit(benchmark::kMillisecond);

void BM_CardsCachedPass(benchmark::State& state)
{
    const BaseWeiboCellHandlerPtr chain = timelineChain();
    const QList<YbQXEntpWeiboV2TopicPtr> topics = makeTopics();
    for (const YbQXEntpWeiboV2TopicPtr& topic : topics)
        chain->cellHeightForWeiboCell(QVariant::fromValue(topic));
    for (auto _ : state) {
        double total = 0;
        for (const YbQXEntpWeiboV2TopicPtr& topic : topics)
            total += chain->cellHeightForWeiboCell(QVariant::fromValue(topic));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_CardsCachedPass)->Unit(benchmark::kMicrosecond);

// The same texts (and forwarded texts) laid out by a bare QTextLayout at the text width.
void BM_BareTextLayout(benchmark::State& state)
{
    QFont font(u"Helvetica"_s);
    font.setPixelSize(14);
    QStringList texts;
    for (int i = 0; i < kTopics; ++i) {
        texts << textOf(i);
        if (i % 4 == 3)
            texts << textOf(i + 1);
    }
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
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

// One screenful: six visible cards drawn again from cached heights, as a scrolling table draws
// the cards it reuses (one made per kind first, by the chain).
void BM_Screenful(benchmark::State& state)
{
    const BaseWeiboCellHandlerPtr chain = timelineChain();
    const QList<YbQXEntpWeiboV2TopicPtr> topics = makeTopics();
    UITableView table(QRectF(0, 0, 320, 568));
    QHash<QString, std::shared_ptr<TextWeiboCell>> cards;
    for (int row = 0; row < 4; ++row) {
        auto* cell = dynamic_cast<TextWeiboCell*>(chain->cellRowForWeiboCell(QVariant::fromValue(topics[row]), &table, NSIndexPath::indexPathForRow(row, 0)));
        cards.insert(cell->reuseIdentifier(), std::shared_ptr<TextWeiboCell>(cell));
    }
    // The rows were measured when the list came: heights and layouts are kept.
    for (const YbQXEntpWeiboV2TopicPtr& topic : topics)
        chain->cellHeightForWeiboCell(QVariant::fromValue(topic));
    const auto cardFor = [&](const YbQXEntpWeiboV2TopicPtr& topic) {
        return cards.value(topic->type == u"forward"_s ? u"ForwardTextWeiboCell"_s : u"TextWeiboCell"_s);
    };
    int first = 0;
    for (auto _ : state) {
        for (int row = 0; row < 6; ++row) {
            const YbQXEntpWeiboV2TopicPtr& topic = topics[(first + row) % kTopics];
            benchmark::DoNotOptimize(chain->cellHeightForWeiboCell(QVariant::fromValue(topic)));
            benchmark::DoNotOptimize(cardFor(topic)->drawCellWithData(QVariant::fromValue(topic)));
        }
        first += 6;
    }
}
BENCHMARK(BM_Screenful)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    return benchsupport::runWithRatios(
        argc, argv, {{"1,000 cards measured, first pass vs a bare QTextLayout", "BM_CardsFirstPass", "BM_BareTextLayout"}});
}
