// Scrolling a table of 10,000 rows of mixed heights from top to bottom, one offset step per
// frame (lay out, then paint the screen): through our UITableView with subtitle cells, and
// through a QListView whose item delegate draws the same rows. Google Benchmark's time per
// iteration is the time per frame; a frame must stay well under 16 ms.
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "ListViewFling.h"
#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kStep = 37; // points per frame: a brisk scroll
const QSize kScreen(320, 568);

qreal rowHeight(int row)
{
    static constexpr qreal kHeights[] = {44, 64, 88, 52, 120};
    return kHeights[row % 5];
}

QString rowTitle(int row)
{
    return QStringLiteral("第%1条 校园动态").arg(row);
}

QString rowDetail(int row)
{
    return QStringLiteral("来自计算机学院的同学 · %1分钟前").arg(row % 60);
}

struct BenchRows : UITableViewDataSource, UITableViewDelegate {
    int numberOfRowsInSection(UITableView*, int) override { return kRows; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        const QString id = QStringLiteral("row");
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Subtitle, id);
        cell->textLabel()->setText(rowTitle(path.row()));
        cell->detailTextLabel()->setText(rowDetail(path.row()));
        return cell;
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override { return rowHeight(path.row()); }
};

void BM_UITableViewScroll(benchmark::State& state)
{
    BenchRows rows;
    UITableView table(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.layoutIfNeeded();
    const qreal end = table.contentSize().height() - kScreen.height();
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    qreal y = 0;
    for (auto _ : state) {
        y = y + kStep > end ? 0 : y + kStep;
        table.setContentOffset(QPointF(0, y));
        table.layoutIfNeeded();
        QPainter painter(&image);
        table.render(&painter);
    }
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
}
BENCHMARK(BM_UITableViewScroll);

class BenchModel final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rowTitle(index.row())) : QVariant();
    }
};

// Draws what a subtitle cell draws: the white row, title, detail and the inset separator.
class BenchDelegate final : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return QSize(kScreen.width(), int(rowHeight(index.row())));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        painter->fillRect(r, Qt::white);
        const qreal titleHeight = UIFont::lineHeight(m_title), detailHeight = UIFont::lineHeight(m_detail);
        const qreal top = r.top() + (r.height() - titleHeight - detailHeight) / 2;
        painter->setPen(Qt::black);
        painter->setFont(m_title);
        painter->drawText(QRectF(r.left() + 15, top, r.width() - 30, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          rowTitle(index.row()));
        painter->setFont(m_detail);
        painter->drawText(QRectF(r.left() + 15, top + titleHeight, r.width() - 30, detailHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          rowDetail(index.row()));
        painter->fillRect(QRectF(r.left() + 15, r.bottom() + 0.5, r.width() - 15, 0.5), QColor(200, 199, 204));
    }

private:
    QFont m_title = UIFont::systemFontOfSize(17);
    QFont m_detail = UIFont::systemFontOfSize(12);
};

void BM_QListViewScroll(benchmark::State& state)
{
    BenchModel model;
    BenchDelegate delegate;
    QListView view;
    benchsupport::prepareListView(view, &model, &delegate, kScreen);
    benchsupport::scrollListViewPerFrame(state, view, kScreen, kStep);
}
BENCHMARK(BM_QListViewScroll);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"10,000 mixed rows scrolled per frame: UITableView vs QListView with a delegate",
                                         "BM_UITableViewScroll", "BM_QListViewScroll"}});
}
