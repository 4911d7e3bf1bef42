// A hot post list of 200 rows redrawn for one changed post, as a "ReloadPost" redraws it: the
// row reloaded (its card drawn again, the heights asked again through the handler's measuring
// cell) and the table drawn, against a QListView whose delegate measures and draws the same
// texts, with that row's dataChanged. The bar is 16 ms a reload.
#include "square/controller/handler/HotPostCellHandler.h"
#include "square/model/PostInfo.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include "BareTextLayout.h"
#include "HandlerTable.h"
#include "PostBenchTexts.h"
#include "WidgetsRatioMain.h"

#include <QAbstractListModel>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

using post_bench_texts::benchComments;
using post_bench_texts::benchPost;
using post_bench_texts::commentText;
using post_bench_texts::postText;

namespace {

constexpr int kRows = 200;
constexpr int kWidth = 320;
constexpr int kHeight = 568;
// The rows a reload falls on: the ones on screen.
constexpr int kShownRows = 3;

HotPostCellHandler::HotPosts makeHotPosts()
{
    auto list = std::make_shared<ZqMainThreadArray<std::shared_ptr<HotPostWithComment>>>();
    for (int i = 0; i < kRows; ++i) {
        auto hot = std::make_shared<HotPostWithComment>();
        hot->heat = 1000.0 / (i + 1);
        hot->post = benchPost(i);
        hot->post->scope = std::make_shared<ScopeInfo>();
        hot->post->scope->name = QStringLiteral("社团%1").arg(i % 7);
        hot->comments = benchComments(i);
        list->addObject(hot);
    }
    return list;
}

void BM_HotListReloadPost(benchmark::State& state)
{
    const HotPostCellHandler::HotPosts list = makeHotPosts();
    HandlerTable<HotPostCellHandler> rows(HotPostCellHandler::hotPostsData(list), QSizeF(kWidth, kHeight));
    UITableView* table = rows.table();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int reload = 0;
    for (auto _ : state) {
        const int row = reload++ % kShownRows;
        ++list->objectAtIndex(row)->post->commentNum;
        table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::None);
        table->layoutIfNeeded();
        table->render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same texts in a plain list: the name, the post cut to two lines, two comments.
class TextsModel : public QAbstractListModel {
public:
    TextsModel()
    {
        for (int i = 0; i < kRows; ++i)
            m_rows << QStringList{QStringLiteral("作者%1").arg(i), postText(i), commentText(i, 1), commentText(i, 2),
                                  QString::number(i)};
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(index.row())) : QVariant();
    }
    void touch(int row)
    {
        m_rows[row][4] = QString::number(m_rows[row][4].toInt() + 1);
        emit dataChanged(index(row), index(row));
    }

private:
    QList<QStringList> m_rows;
};

class TextsDelegate : public QStyledItemDelegate {
public:
    TextsDelegate()
    {
        m_font.setPixelSize(14);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList texts = index.data().toStringList();
        qreal y = option.rect.top();
        for (qsizetype i = 0; i < texts.size(); ++i)
            y += layOutBareText(texts.at(i), m_font, {.width = qreal(option.rect.width()), .maxLines = i == 1 ? 2 : 1}, painter,
                                QPointF(option.rect.left(), y));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        qreal height = 0;
        for (qsizetype i = 0; const QString& text : index.data().toStringList())
            height += layOutBareText(text, m_font,
                                     {.width = qreal(option.rect.width() > 0 ? option.rect.width() : kWidth), .maxLines = i++ == 1 ? 2 : 1});
        return QSize(kWidth, qCeil(height));
    }

private:
    QFont m_font;
};

void BM_ListViewReload(benchmark::State& state)
{
    TextsModel model;
    TextsDelegate delegate;
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(kWidth, kHeight);
    view.show();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    int reload = 0;
    for (auto _ : state) {
        model.touch(reload++ % kShownRows);
        view.render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_HotListReloadPost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewReload)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a 200-row hot list redrawn for one \"ReloadPost\" vs a QListView of the same texts", "BM_HotListReloadPost",
          "BM_ListViewReload"}});
}
