// A chat of 500 article messages (one to four articles each) scrolled offscreen from top to
// bottom, one step per frame (lay out, then paint the screen): through a table of the chat's
// article rows (PublicMsgCell, each card built as the chat's article handler builds it) with each
// row's height measured once and cached, as the chat screen does, and through a QListView whose item delegate draws the same cards from the same
// heights. Google Benchmark's time per iteration is the time per frame.
#include "chat/view/PublicMsgCell.h"

#include "public_service/model/PublicSrvMsg.h"
#include "public_service/model/PublicSrvMsgProcess.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include "ListViewFling.h"
#include "WidgetsRatioMain.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMessages = 500;
constexpr int kStep = 37; // points per frame: a brisk scroll
const QSize kScreen(320, 568);

QString articleDocument(int message)
{
    const int articles = 1 + message % 4;
    QString items;
    for (int i = 0; i < articles; ++i) {
        items += QStringLiteral("<item href=\"https://news.example.edu.cn/a/%1/%2\"><title>第%1期校园周报：%2 图书馆延长开放、"
                                "食堂新窗口与讲座预告</title>")
                     .arg(message)
                     .arg(i);
        if (articles == 1)
            items += QStringLiteral("<summary>本周起图书馆开放至二十三点，二食堂新增清真窗口，周四晚七点在报告厅有"
                                    "就业指导讲座，欢迎同学们参加。</summary>");
        items += QStringLiteral("</item>");
    }
    return QStringLiteral("<msg><type>5</type><body><contents>%1</contents></body></msg>").arg(items);
}

QList<MsgBasePtr> articleMessages()
{
    QList<MsgBasePtr> messages;
    for (int i = 0; i < kMessages; ++i) {
        auto message = std::make_shared<PublicSrvMsg>();
        message->pspid = QStringLiteral("7001");
        message->setChatMsg(articleDocument(i), PublicSrvMsg::accountUid(message->pspid));
        message->setTime(1700000000 + quint32(i) * 60);
        message->msgid = quint64(i + 1);
        message->subType = 8;
        message->msgdata = PublicSrvMsgProcess::decodePSPContentsMsg(message->text);
        PublicSrvMsgProcess::decodePublicMessageContent(message);
        messages << message;
    }
    return messages;
}

// The chat's rows: heights measured on first need and kept per message.
struct CardRows : UITableViewDataSource, UITableViewDelegate {
    QList<MsgBasePtr> messages = articleMessages();
    QHash<const MsgBase*, qreal> heights;

    int numberOfRowsInSection(UITableView*, int) override { return int(messages.size()); }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        const MsgBasePtr& message = messages[path.row()];
        auto it = heights.constFind(message.get());
        if (it == heights.constEnd())
            it = heights.insert(message.get(), PublicMsgCell::cellHeightForMsg(message));
        return it.value();
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        auto* cell = static_cast<PublicMsgCell*>(table->dequeueReusableCellWithIdentifier(PublicMsgCell::kReuseIdentifier));
        if (!cell)
            cell = new PublicMsgCell(UITableViewCellStyle::Subtitle, PublicMsgCell::kReuseIdentifier);
        // As the chat's article handler does: a new card for every message shown.
        cell->createSubViews();
        cell->setMsg(messages[path.row()]);
        return cell;
    }
};

void BM_ArticleChatScroll(benchmark::State& state)
{
    CardRows rows;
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
    state.counters["measured"] = double(rows.heights.size());
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
}
BENCHMARK(BM_ArticleChatScroll);

// The same messages' articles and heights for the list view.
class CardModel : public QAbstractListModel {
public:
    CardModel()
    {
        for (const MsgBasePtr& message : articleMessages()) {
            m_articles << PublicMsgCell::articlesOf(message);
            m_heights << PublicMsgCell::cellHeightForMsg(message);
        }
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_articles.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_articles.value(index.row());
        if (role == Qt::SizeHintRole)
            return QSize(kScreen.width(), int(m_heights.value(index.row())));
        return {};
    }

private:
    QList<QVariantList> m_articles;
    QList<qreal> m_heights;
};

// Draws a card as PublicMsgCell lays it out: one article large (title, cover, summary, "阅读全文"),
// several as a cover with the first title on a strip and a row per further article.
class CardDelegate : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return index.data(Qt::SizeHintRole).toSize();
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariantList articles = index.data().toList();
        const QRectF card(option.rect.x() + PublicMsgCell::kCardX, option.rect.y() + PublicMsgCell::kCardY, PublicMsgCell::kCardWidth,
                          option.rect.height() - 20);
        painter->fillRect(card, Qt::white);
        const qreal x = card.x() + 10;
        const qreal width = PublicMsgCell::kTextWidth;
        if (articles.size() == 1) {
            const QVariantMap article = articles.first().toMap();
            const QString title = article.value(QStringLiteral("title")).toString();
            const QString summary = article.value(QStringLiteral("summary")).toString();
            const qreal titleHeight = PublicMsgCell::titleHeight(title);
            painter->setFont(m_title);
            painter->setPen(Qt::black);
            painter->drawText(QRectF(x, card.y() + 10, width, titleHeight), Qt::TextWordWrap, title);
            painter->fillRect(QRectF(x, card.y() + titleHeight + 20, width, 150), QColor(0xdd, 0xdd, 0xdd));
            painter->setFont(m_summary);
            painter->setPen(Qt::gray);
            painter->drawText(QRectF(x, card.y() + titleHeight + 180, width, PublicMsgCell::summaryHeight(summary)),
                              Qt::TextWordWrap, summary);
            painter->setFont(m_readAll);
            painter->setPen(Qt::black);
            painter->drawText(QRectF(x, card.bottom() - 32, width, 20), PublicMsgCell::kReadAllText);
            return;
        }
        painter->fillRect(QRectF(x, card.y() + 10, width, 150), QColor(0xdd, 0xdd, 0xdd));
        painter->fillRect(QRectF(x, card.y() + 110, width, 50), QColor(0, 0, 0, 128));
        painter->setFont(m_title);
        painter->setPen(Qt::white);
        painter->drawText(QRectF(x + 10, card.y() + 110, 250, 50), Qt::TextWordWrap,
                          articles.first().toMap().value(QStringLiteral("title")).toString());
        qreal y = card.y() + PublicMsgCell::kFirstRowHeight;
        painter->setFont(m_rowTitle);
        painter->setPen(Qt::black);
        for (qsizetype i = 1; i < articles.size(); ++i, y += PublicMsgCell::kRowHeight) {
            painter->drawText(QRectF(x, y + 10, 210, 50), Qt::TextWordWrap, articles[i].toMap().value(QStringLiteral("title")).toString());
            painter->fillRect(QRectF(card.x() + 230, y + 10, 50, 50), QColor(0xdd, 0xdd, 0xdd));
            painter->fillRect(QRectF(card.x(), y + PublicMsgCell::kRowHeight - 1, card.width(), 1), QColor(0xe5, 0xe5, 0xe5));
        }
    }

private:
    QFont m_title = UIFont::boldSystemFontOfSize(16);
    QFont m_summary = UIFont::systemFontOfSize(14);
    QFont m_readAll = UIFont::systemFontOfSize(15);
    QFont m_rowTitle = UIFont::boldSystemFontOfSize(15);
};

void BM_ArticleListViewScroll(benchmark::State& state)
{
    CardModel model;
    CardDelegate delegate;
    QListView view;
    benchsupport::prepareListView(view, &model, &delegate, kScreen);
    benchsupport::scrollListViewPerFrame(state, view, kScreen, kStep);
}
BENCHMARK(BM_ArticleListViewScroll);

} // namespace

int main(int argc, char** argv)
{
    UIImage::setSearchPaths({QStringLiteral(TOVANE_RESOURCES_DIR "/images"), QStringLiteral(TOVANE_RESOURCES_DIR)});
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a 500-message chat of article cards scrolled a frame at a time with cached heights vs a QListView drawing the same cards",
          "BM_ArticleChatScroll", "BM_ArticleListViewScroll"}});
}
