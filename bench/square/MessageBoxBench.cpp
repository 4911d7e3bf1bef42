// The mention box's rows: measuring 1,000 mentions (their texts five lines at 280 points) by the
// row handler's measuring cell, first pass (every document laid out) and repeat pass (nothing
// laid out again), against a bare QTextLayout of the same texts; and scrolling a box of 200
// mentions, its avatars the cached default picture, against a QListView whose delegate lays out
// and draws the same texts.
#include "square/controller/handler/MyMessageBoxCellHandlers.h"
#include "square/model/MessageBoxRecords.h"

#include "forum_sdk/model/ForumMessageBoxModels.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"


#include "BareTextLayout.h"
#include "PostBenchTexts.h"
#include "HandlerTable.h"
#include "WidgetsRatioMain.h"

#include <QAbstractListModel>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMeasured = 1000;
constexpr int kScrolled = 200;
constexpr int kWidth = 320;
constexpr int kHeight = 568;
constexpr qreal kTextWidth = 280; // the mention card's text width
// A message text: up to five lines at the text width, 4 points apart.
constexpr BareTextLines kTextLines{.width = kTextWidth, .spacing = 4, .maxLines = 5};
// One scroll step: about a row and a half.
constexpr qreal kScrollStep = 150;

// Long enough for five lines at 280 points.
QString mentionText(int i)
{
    return post_bench_texts::postText(i) + post_bench_texts::commentText(i, 1) + post_bench_texts::commentText(i, 2);
}

// Fresh mention records whose documents are parsed but not laid out; uid 0 keeps the header's
// cached default picture, so no avatar lookup is timed.
SquareCacheListPtr<MyReceiveMention> makeMentions(int count)
{
    auto list = std::make_shared<SquareCacheList<MyReceiveMention>>();
    for (int i = 0; i < count; ++i) {
        ForumMyReceiveMention message;
        message.postId = quint64(i + 1);
        message.postInfo = std::make_shared<ForumPostInfo>();
        message.postInfo->postId = quint64(i + 1);
        message.postInfo->content = mentionText(i);
        message.postInfo->time = 1'700'000'000'000 - quint64(i) * 60'000;
        message.scope = std::make_shared<ForumScopeInfo>();
        message.scope->scopeId = quint64(i % 9 + 1);
        message.scope->type = i % 2 ? 8 : 16;
        message.scope->name = QStringLiteral("社团%1").arg(i % 9);
        message.userInfo = ForumUserInfo{0, QStringLiteral("同学%1").arg(i), 0};
        list->addObject(MyReceiveMention::initWithForumMention(message));
    }
    return list;
}

double heights(MyMessageBoxAtCellHandler& handler, const QVariant& data, int count)
{
    double total = 0;
    for (int row = 0; row < count; ++row)
        total += handler.heightForRowAtIndexPath(nullptr, NSIndexPath::indexPathForRow(row, 0), data);
    return total;
}

void BM_MentionHeightsFirstPass(benchmark::State& state)
{
    MyMessageBoxAtCellHandler handler(nullptr, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const QVariant data = message_box_rows::dataOf(makeMentions(kMeasured));
        state.ResumeTiming();
        benchmark::DoNotOptimize(heights(handler, data, kMeasured));
    }
    state.SetItemsProcessed(state.iterations() * kMeasured);
}

void BM_MentionHeightsRepeatPass(benchmark::State& state)
{
    MyMessageBoxAtCellHandler handler(nullptr, nullptr);
    const QVariant data = message_box_rows::dataOf(makeMentions(kMeasured));
    heights(handler, data, kMeasured);
    for (auto _ : state)
        benchmark::DoNotOptimize(heights(handler, data, kMeasured));
    state.SetItemsProcessed(state.iterations() * kMeasured);
}

QFont textFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    return font;
}

void BM_BareTextLayout(benchmark::State& state)
{
    const QFont font = textFont();
    QStringList texts;
    for (int i = 0; i < kMeasured; ++i)
        texts << mentionText(i);
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(texts))
            total += layOutBareText(text, font, kTextLines);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kMeasured);
}

// The next offset of a scroll going down and starting over at the top past the end.
qreal nextOffset(qreal offset, qreal end)
{
    offset += kScrollStep;
    return offset > end ? 0 : offset;
}

void BM_MentionBoxScroll(benchmark::State& state)
{
    HandlerTable<MyMessageBoxAtCellHandler> rows(message_box_rows::dataOf(makeMentions(kScrolled)), QSizeF(kWidth, kHeight));
    UITableView* table = rows.table();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    table->render(&image);
    const qreal end = table->contentSize().height() - kHeight;
    qreal offset = 0;
    for (auto _ : state) {
        offset = nextOffset(offset, end);
        table->setContentOffset(QPointF(0, offset));
        table->layoutIfNeeded();
        table->render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same texts in a plain list: the name, the time and source, the mention's five lines.
class TextsModel : public QAbstractListModel {
public:
    TextsModel()
    {
        for (int i = 0; i < kScrolled; ++i)
            m_rows << QStringList{QStringLiteral("同学%1").arg(i), QStringLiteral("%1分钟前 来自社团%2").arg(i).arg(i % 9),
                                  mentionText(i)};
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(index.row())) : QVariant();
    }

private:
    QList<QStringList> m_rows;
};

class TextsDelegate : public QStyledItemDelegate {
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        qreal y = option.rect.top();
        for (const QString& text : index.data().toStringList())
            y += layOutBareText(text, m_font, kTextLines, painter, QPointF(option.rect.left() + 20, y));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        qreal height = 0;
        for (const QString& text : index.data().toStringList())
            height += layOutBareText(text, m_font, kTextLines);
        return QSize(kWidth, qCeil(height));
    }

private:
    QFont m_font = textFont();
};

void BM_ListViewScroll(benchmark::State& state)
{
    TextsModel model;
    TextsDelegate delegate;
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(kWidth, kHeight);
    view.show();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    QScrollBar* bar = view.verticalScrollBar();
    qreal offset = 0;
    for (auto _ : state) {
        offset = nextOffset(offset, bar->maximum());
        bar->setValue(int(offset));
        view.render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_MentionHeightsFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MentionHeightsRepeatPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MentionBoxScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"1,000 mention heights, first pass vs a bare QTextLayout of their texts", "BM_MentionHeightsFirstPass",
          "BM_BareTextLayout"},
         {"1,000 mention heights, repeat pass vs a bare QTextLayout of their texts", "BM_MentionHeightsRepeatPass",
          "BM_BareTextLayout"},
         {"scrolling a 200-row mention box vs a QListView of the same texts (bar 1.5x)", "BM_MentionBoxScroll",
          "BM_ListViewScroll"}});
}
