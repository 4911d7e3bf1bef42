// "ReloadWeibo" fanned out: five lists that follow it (the friend-circle timeline, the message
// box's microblog mentions and three stacked home lists), 200 rows each with their heights
// cached, reloaded by one notice and drawn (laid out, then the screen painted) as the next frame
// shows them; against five bare QListViews over the same rows, each model reset, laid out and
// painted, with an item delegate that draws each row's card, name and text at the same height.
// Google Benchmark's time per iteration is one frame of all five lists: the bar is 16 ms.
#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/PersonWeiboViewController.h"
#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIFont.h"
#include "uikit/UITableView.h"

#include "EventLoopWait.h"
#include "ListViewFling.h"
#include "WidgetsRatioMain.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 200;
constexpr int kLists = 5;
const QSize kScreen(320, 568);
// The uids of the three stacked homes.
constexpr std::array<quint64, 3> kHomeUids{7, 8, 9};

QString textOf(int index)
{
    const QString piece = u"今天去图书馆[小脸]，#校园生活# 和 <M 42>@小明</M> 一起复习，资料在 http://example.edu/a 里。"_s;
    const int length = 20 + (index * 37) % 121; // 20 to 140 characters, as microblogs are
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// Topics with ids and reads, so the lists cache their heights.
QList<YbQXEntpWeiboV2TopicPtr> makeTopics()
{
    QList<YbQXEntpWeiboV2TopicPtr> topics;
    topics.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        topics << YbQXEntpWeiboV2Topic::initWithDictionary(QVariantMap{
            {u"tid"_s, 1000 + i},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"content"_s, textOf(i)},
            {u"glances"_s, 5 + i},
            {u"praises"_s, i % 30},
            {u"user"_s, QVariantMap{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}}}});
    }
    return topics;
}

// The five lists with the session's lists filled, as the data source leaves them after their
// pages: every row measured once, so the heights are cached on the topics.
class FiveLists {
public:
    FiveLists()
        : m_topics(makeTopics())
    {
        const QRectF frame(QPointF(0, 0), QSizeF(kScreen));
        m_lists.push_back(std::make_unique<CircleWeiboViewController>(frame, nullptr));
        m_lists.push_back(std::make_unique<AtMyWeiboViewController>(frame, nullptr));
        for (const quint64 uid : kHomeUids)
            m_lists.push_back(std::make_unique<PersonWeiboViewController>(frame, uid, nullptr));
        for (const auto& list : m_lists)
            list->view()->setFrame(frame);
        // Their first loads (the stored copies, then the newest pages, which go nowhere without a
        // login) have started and ended.
        QElapsedTimer started;
        started.start();
        sleepInEventLoopUntil([&] { return started.elapsed() > 300 && pendingDispatchCount() == 0; });

        CurWeiboInfo& session = CurWeiboInfo::instance();
        if (!session.dicAllFriendCircle)
            session.dicAllFriendCircle.emplace();
        session.dicAllFriendCircle->insert(CurWeiboInfo::kPlaza, m_topics);
        session.arrMessageBoxWeibo = m_topics;
        for (std::size_t home = 0; home < kHomeUids.size(); ++home) {
            PeopleHomeTopicList& entry = (*session.arrAllPeopleHome)[qsizetype(home)];
            entry.uid = kHomeUids[home];
            entry.topics = m_topics;
        }
        reloadAndDraw();
    }
    ~FiveLists()
    {
        // Homes go in reverse order of their making, each taking its stack entry with it.
        while (!m_lists.empty())
            m_lists.pop_back();
        CurWeiboInfo::instance().dicAllFriendCircle.reset();
        CurWeiboInfo::instance().arrMessageBoxWeibo.reset();
    }

    // One "ReloadWeibo", then every list laid out and painted.
    void reloadAndDraw()
    {
        platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification);
        for (const auto& list : m_lists) {
            list->tableView()->layoutIfNeeded();
            QPainter painter(&m_image);
            list->view()->render(&painter);
        }
    }
    qsizetype shownRows() const
    {
        qsizetype rows = 0;
        for (const auto& list : m_lists)
            rows += list->tableView()->numberOfRowsInSection(0);
        return rows;
    }
    const QList<YbQXEntpWeiboV2TopicPtr>& topics() const { return m_topics; }

private:
    QList<YbQXEntpWeiboV2TopicPtr> m_topics;
    std::vector<std::unique_ptr<BaseWeiboViewController>> m_lists;
    QImage m_image = [] {
        QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        return image;
    }();
};

void BM_ReloadWeiboFiveLists(benchmark::State& state)
{
    FiveLists lists;
    if (lists.shownRows() != kLists * kRows) {
        state.SkipWithError("the lists do not show their rows");
        return;
    }
    for (auto _ : state)
        lists.reloadAndDraw();
    state.SetItemsProcessed(state.iterations() * kLists * kRows);
}
BENCHMARK(BM_ReloadWeiboFiveLists)->Unit(benchmark::kMillisecond);

// The same rows for a QListView: each topic's text, and the height the lists cached.
class TopicsModel final : public QAbstractListModel {
public:
    explicit TopicsModel(const QList<YbQXEntpWeiboV2TopicPtr>& topics) : m_topics(topics) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_topics.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_topics.at(index.row())->content;
        if (role == Qt::SizeHintRole)
            return QSize(kScreen.width(), int(m_topics.at(index.row())->fTVCellHeight));
        return {};
    }
    // What a reload of a bare list is: the model reset.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QList<YbQXEntpWeiboV2TopicPtr> m_topics;
};

// Draws a plain card: the white box inset 5 points, the name and the wrapped text.
class CardDelegate final : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return index.data(Qt::SizeHintRole).toSize();
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRectF card = QRectF(option.rect).adjusted(5, 5, -5, 0);
        painter->fillRect(card, Qt::white);
        painter->setPen(QColor(96, 90, 67));
        painter->setFont(m_name);
        painter->drawText(QRectF(card.left() + 54, card.top() + 10, card.width() - 64, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          u"李娜"_s);
        painter->setFont(m_text);
        painter->drawText(QRectF(card.left() + 10, card.top() + 54, card.width() - 18, card.height() - 64),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
    }

private:
    QFont m_name = UIFont::systemFontOfSize(15);
    QFont m_text = [] {
        QFont font(u"Helvetica"_s);
        font.setPixelSize(14);
        return font;
    }();
};

void BM_ReloadFiveListViews(benchmark::State& state)
{
    // The heights the lists cache, for the same rows.
    const QList<YbQXEntpWeiboV2TopicPtr> topics = FiveLists().topics();
    CardDelegate delegate;
    std::array<std::unique_ptr<TopicsModel>, kLists> models;
    std::array<QListView, kLists> views;
    for (int i = 0; i < kLists; ++i) {
        models[i] = std::make_unique<TopicsModel>(topics);
        benchsupport::prepareListView(views[i], models[i].get(), &delegate, kScreen);
    }
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        for (int i = 0; i < kLists; ++i) {
            models[i]->reload();
            views[i].doItemsLayout();
            QPainter painter(&image);
            views[i].render(&painter);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLists * kRows);
}
BENCHMARK(BM_ReloadFiveListViews)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"\"ReloadWeibo\" to 5 lists of 200 rows, one frame, vs 5 bare QListViews", "BM_ReloadWeiboFiveLists",
          "BM_ReloadFiveListViews"}});
}
