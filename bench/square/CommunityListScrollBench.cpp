// The hot community list scrolled through its 200 rows, a screen at a time, with the avatars
// already at hand (each row shows its picture without a load), against a QListView whose
// delegate draws the same name, introduction and member count. The bar is 1.5x the list view.
#include "square/controller/handler/CommunityBrowseCellHandlers.h"
#include "square/model/CommunityInfo.h"

#include "uikit/UITableView.h"

#include "BareTextLayout.h"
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

constexpr int kRows = 200;
constexpr int kWidth = 320;
constexpr int kHeight = 568;
constexpr int kRowHeight = 84;
// One step of a finger's scroll.
constexpr int kStep = 40;

using Records = QList<std::shared_ptr<CommunityInfo>>;

QString nameOf(int i)
{
    return QStringLiteral("屿南大学第%1届摄影爱好者协会").arg(i + 1);
}

QString introOf(int i)
{
    return QStringLiteral("我们每周六下午在图书馆前集合，带上相机一起去海边拍日落，欢迎新同学加入%1").arg(i);
}

Records makeCommunities()
{
    Records records;
    for (int i = 0; i < kRows; ++i) {
        auto community = std::make_shared<CommunityInfo>();
        community->communityId = quint64(1000 + i);
        community->name = nameOf(i);
        community->intro = introOf(i);
        community->membersTotal = quint64(30 + i);
        records << community;
    }
    return records;
}

// The list page answers its row count itself; the handler alone does not.
class HotCommunityRows : public HotCommunityCellHandler {
public:
    HotCommunityRows(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next)
        : HotCommunityCellHandler(controller, std::move(next))
    {
    }
    qint64 numberOfRowsInSection(UITableView*, qint64, const QVariant& data) override { return data.value<Records>().size(); }
};

void BM_HotCommunityListScroll(benchmark::State& state)
{
    HandlerTable<HotCommunityRows> rows(QVariant::fromValue(makeCommunities()), QSizeF(kWidth, kHeight));
    UITableView* table = rows.table();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const int end = kRows * kRowHeight - kHeight;
    int offset = 0;
    for (auto _ : state) {
        offset = offset + kStep > end ? 0 : offset + kStep;
        table->setContentOffset(QPointF(0, offset));
        table->layoutIfNeeded();
        table->render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

class TextsModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringList{nameOf(index.row()), introOf(index.row()), QString::number(30 + index.row())};
    }
};

// The card, the avatar and the three texts of a row, drawn plainly.
class TextsDelegate : public QStyledItemDelegate {
public:
    TextsDelegate()
        : m_avatar(70, 71, QImage::Format_ARGB32_Premultiplied)
    {
        m_avatar.fill(Qt::lightGray);
        m_font.setPixelSize(15);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList texts = index.data().toStringList();
        const QRect card = option.rect.adjusted(5, 13, -5, 0);
        painter->fillRect(card, Qt::white);
        painter->drawImage(card.topLeft(), m_avatar);
        layOutBareText(texts.at(0), m_font, {.width = qreal(card.width() - 159), .maxLines = 1}, painter,
                       QPointF(card.left() + 82, card.top() + 9));
        layOutBareText(texts.at(1), m_font, {.width = qreal(card.width() - 92), .maxLines = 1}, painter,
                       QPointF(card.left() + 82, card.top() + 34));
        layOutBareText(texts.at(2), m_font, {.width = 30, .maxLines = 1}, painter, QPointF(card.right() - 47, card.top() + 12));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(kWidth, kRowHeight); }

private:
    QImage m_avatar;
    QFont m_font;
};

void BM_ListViewScroll(benchmark::State& state)
{
    TextsModel model;
    TextsDelegate delegate;
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(kWidth, kHeight);
    view.show();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const int end = kRows * kRowHeight - kHeight;
    int offset = 0;
    for (auto _ : state) {
        offset = offset + kStep > end ? 0 : offset + kStep;
        view.verticalScrollBar()->setValue(offset);
        view.render(&image);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_HotCommunityListScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"200 hot community rows scrolled a step at a time vs a QListView drawing the same texts", "BM_HotCommunityListScroll",
          "BM_ListViewScroll"}});
}
