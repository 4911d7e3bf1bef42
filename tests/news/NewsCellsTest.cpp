// The news rows driven offscreen: their looks, the rows a list shows, the failure row, and the
// taps through a recording news interface.
#include "NewsScreenSupport.h"

#include "news/controller/NewsDecorator.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsBaseCell.h"

#include "shell/core/InterfaceFactory.h"
#include "square/view/HotEmptyCell.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Records which page each tap asked for, and answers a plain screen for it.
class RecordingNewsInterface : public NewsInterface {
public:
    struct Call {
        QString factory;
        QString id;
        NewsInfoArrayPtr list;
        qint64 index = -1;
    };
    QList<Call> calls;

    UIViewController* createSpecialTopicNewsViewControllerWithTopicId(const QString& topicId) override
    {
        calls << Call{u"topic"_s, topicId, nullptr, -1};
        return ZqBaseViewController::create<ZqBaseViewController>();
    }
    UIViewController* createNewsDetailViewControllerWithNewsInfoArray(const NewsInfoArrayPtr& list, qint64 index) override
    {
        calls << Call{u"article"_s, {}, list, index};
        return ZqBaseViewController::create<ZqBaseViewController>();
    }
    UIViewController* createAtlasViewControllerWithNewsId(const QString& newsId) override
    {
        calls << Call{u"atlas"_s, newsId, nullptr, -1};
        return ZqBaseViewController::create<ZqBaseViewController>();
    }
};

class NewsCellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<NewsScreenStage>();
        // Offline: the screen loads nothing by itself; the test fills its list.
        stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kNewsInterface, [this] {
            auto news = std::make_shared<RecordingNewsInterface>();
            recording = news.get();
            return news;
        });
        screen = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
        ASSERT_TRUE(screen);
        navigation = stage->show(screen);
        stage->advance(1s);
        table = screen->contentTableView();
    }
    void TearDown() override
    {
        NewsBaseCell::setTextWidthFunction({});
        stage.reset();
    }

    void fill(const QList<NewsInfoPtr>& items)
    {
        NewsCacheManager::instance().newsInfoCache()->renewAllObjectsWithArray(items);
        table->reloadData();
        table->layoutIfNeeded();
        stage->advance(50ms);
    }
    template<typename Cell>
    Cell* cellAt(int row)
    {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Top, false);
        stage->advance(20ms);
        auto* cell = dynamic_cast<Cell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        EXPECT_TRUE(cell) << "row " << row;
        return cell;
    }

    std::unique_ptr<NewsScreenStage> stage;
    RecordingNewsInterface* recording = nullptr; // owned by the registry
    NewsViewController* screen = nullptr;        // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITableView* table = nullptr;
};

} // namespace

TEST(NewsListRowsTest, TheLastItemIsHeldBackWhilePagingGoesOn)
{
    const struct {
        qsizetype items;
        bool ended;
        int rows;
    } cases[] = {{0, false, 1}, {11, false, 11}, {20, false, 20}, {21, false, 20}, {22, false, 22},
                 {31, false, 30}, {41, false, 40}, {41, true, 41}, {21, true, 21}, {0, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(NewsViewController::rowCountForItems(c.items, c.ended), c.rows) << c.items << " " << c.ended;
}

TEST_F(NewsCellsTest, TheListShowsItsRowsAndTheFailureRowWhenEmpty)
{
    for (const auto& [items, rows] : std::initializer_list<std::pair<int, int>>{{11, 11}, {20, 20}, {21, 20}, {22, 22}, {31, 30}}) {
        QList<NewsInfoPtr> list;
        for (int i = 0; i < items; ++i)
            list << makeNewsItem(QString::number(i + 1), NewsInfo::TypeArticle, i % 2 == 0);
        fill(list);
        EXPECT_EQ(table->numberOfRowsInSection(0), rows) << items;
        EXPECT_TRUE(table->isScrollEnabled());
    }
    fill({});
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    auto* failure = cellAt<HotEmptyCell>(0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reuseIdentifier(), u"NewsPlainTextEmptyCell"_s);
    EXPECT_EQ(failure->bottomLabel()->text(), u"加载数据失败"_s);
    EXPECT_EQ(failure->createButton()->titleForState(UIControlStateFlag::Normal), u"重新加载"_s);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), table->frame().height());
    EXPECT_FALSE(table->isScrollEnabled());
}

TEST_F(NewsCellsTest, ASummaryTakesTwoLinesOnlyBeyondItsLimit)
{
    NewsBaseCell::setTextWidthFunction([](const QString& text, const QFont&) {
        if (text.startsWith(u"width "_s))
            return text.mid(6).toDouble();
        return 10.0;
    });
    const struct {
        bool cover;
        double width;
        int lines;
    } cases[] = {{false, 221, 1}, {false, 222, 2}, {true, 228, 1}, {true, 229, 2}};
    QList<NewsInfoPtr> list;
    for (const auto& c : cases) {
        list << makeNewsItem(QString::number(list.size() + 1), NewsInfo::TypeArticle, c.cover);
        list.last()->summary = u"width %1"_s.arg(c.width);
    }
    fill(list);
    for (int row = 0; row < list.size(); ++row) {
        UILabel* summary = cases[row].cover ? cellAt<NewsPictureTextCell>(row)->summaryLabel()
                                            : cellAt<NewsPlainTextCell>(row)->summaryLabel();
        EXPECT_EQ(summary->numberOfLines(), cases[row].lines) << row;
        EXPECT_DOUBLE_EQ(summary->frame().height(), cases[row].lines * 18.0) << row;
    }
}

TEST_F(NewsCellsTest, HotCountTagAndPicturesOfTheThreeLooks)
{
    auto cold = makeNewsItem(u"1"_s, NewsInfo::TypeArticle);
    cold->hot = 0;
    cold->tag = u"tag-5"_s;
    auto topical = makeNewsItem(u"2"_s, NewsInfo::TypeArticle, true);
    topical->tag = u"tag-0"_s;
    topical->topicId = u"77"_s;
    auto onePicture = makeNewsItem(u"3"_s, NewsInfo::TypePictureSet, false, 1);
    auto sixPictures = makeNewsItem(u"4"_s, NewsInfo::TypePictureSet, false, 6);
    sixPictures->tag = u"tag-4"_s;
    fill({cold, topical, onePicture, sixPictures});

    auto* plain = cellAt<NewsPlainTextCell>(0);
    EXPECT_TRUE(plain->hotImage()->isHidden());
    EXPECT_TRUE(plain->hotLabel()->isHidden());
    EXPECT_EQ(plain->tagLabel()->text(), u"tag-5"_s);
    EXPECT_DOUBLE_EQ(plain->tagLabel()->frame().right(), 320 - 55 - 5) << "where the hidden icon would be";
    EXPECT_DOUBLE_EQ(plain->tagBgView()->frame().width(), plain->tagLabel()->frame().width());

    auto* picture = cellAt<NewsPictureTextCell>(1);
    EXPECT_EQ(picture->tagLabel()->text(), u"专题"_s) << "the topic's text over the tag";
    EXPECT_EQ(picture->hotLabel()->text(), u"12"_s);
    EXPECT_FALSE(picture->picView()->image().isNull()) << "the default picture until the cover arrives";

    auto* one = cellAt<NewsPictureCollectionCell>(2);
    ASSERT_EQ(one->picArray().size(), 4);
    EXPECT_FALSE(one->picArray()[0]->image().isNull());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(one->picArray()[i]->image().isNull()) << i;
    EXPECT_DOUBLE_EQ(one->headlineLabel()->frame().width(), 245);

    auto* six = cellAt<NewsPictureCollectionCell>(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(six->picArray()[i]->image().isNull()) << i;
    EXPECT_DOUBLE_EQ(six->headlineLabel()->frame().width(), 195) << "a tag takes room";
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)).height(), 129);
}

TEST_F(NewsCellsTest, TapsOpenTheirPagesThroughTheInterfaceAndMarkThemRead)
{
    auto topical = makeNewsItem(u"1"_s, NewsInfo::TypeArticle, false, 2);
    topical->topicId = u"77"_s;
    auto coverOnly = makeNewsItem(u"2"_s, NewsInfo::TypeArticle, true, 0);
    auto picturesOnly = makeNewsItem(u"3"_s, NewsInfo::TypeArticle, false, 3);
    auto gallery = makeNewsItem(u"4"_s, NewsInfo::TypePictureSet, false, 4);
    auto topicItem = makeNewsItem(u"5"_s, NewsInfo::TypeTopic, true);
    fill({topical, coverOnly, picturesOnly, gallery, topicItem});
    ASSERT_TRUE(recording);
    const NewsInfoArrayPtr live = NewsCacheManager::instance().newsInfoCache();
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)).height(), 0) << "a topic item takes no room";

    const struct {
        int row;
        QString factory;
        QString id;
        qint64 index;
        bool read;
    } cases[] = {{0, u"topic"_s, u"77"_s, -1, false},
                 {1, u"article"_s, {}, 1, true},
                 {2, u"article"_s, {}, 2, true},
                 {3, u"atlas"_s, u"4"_s, -1, true}};
    for (const auto& c : cases) {
        recording->calls.clear();
        uikittest::tapView(cellAt<UITableViewCell>(c.row));
        stage->advance(600ms);
        ASSERT_EQ(recording->calls.size(), 1) << c.row;
        const auto& call = recording->calls.first();
        EXPECT_EQ(call.factory, c.factory) << c.row;
        EXPECT_EQ(call.id, c.id) << c.row;
        EXPECT_EQ(call.index, c.index) << c.row;
        if (c.factory == u"article"_s) {
            EXPECT_EQ(call.list, live) << "the live list, not a copy";
        }
        EXPECT_EQ(live->objectAtIndex(c.row)->isRead, c.read) << c.row;
        EXPECT_EQ(navigation->viewControllers().size(), 2) << c.row;
        navigation->popViewControllerAnimated(false);
        stage->advance(100ms);
        // Back on the list: the read look, without any request.
        EXPECT_EQ(cellAt<NewsBaseCell>(c.row)->headlineLabel()->textColor() == QColor(Qt::black), !c.read) << c.row;
    }
    // Opening a read item again opens it again.
    recording->calls.clear();
    uikittest::tapView(cellAt<UITableViewCell>(3));
    stage->advance(600ms);
    ASSERT_EQ(recording->calls.size(), 1);
    EXPECT_TRUE(gallery->isRead);
    navigation->popViewControllerAnimated(false);
    stage->advance(100ms);
    table->setContentOffset(QPointF());
    stage->advance(100ms);
    uikittest::saveGalleryImage(u"news_list_looks.png"_s);
}

// A headline of a special topic opens the topic from the main list (above); on the topic's own
// list the same headline opens its article, and only there it becomes read.
TEST_F(NewsCellsTest, OnItsTopicsListATopicHeadlineOpensItsArticleAndIsRead)
{
    auto* topic = dynamic_cast<NewsViewController*>(recording->NewsInterface::createSpecialTopicNewsViewControllerWithTopicId(u"77"_s));
    ASSERT_TRUE(topic);
    navigation->pushViewController(topic, false);
    stage->advance(1s);
    auto headline = makeNewsItem(u"1"_s, NewsInfo::TypeArticle, false, 2);
    headline->topicId = u"77"_s;
    const NewsInfoArrayPtr topicList = NewsCacheManager::instance().topicNewsCache();
    topicList->renewAllObjectsWithArray({headline});
    UITableView* topicTable = topic->contentTableView();
    topicTable->reloadData();
    topicTable->layoutIfNeeded();
    stage->advance(50ms);

    recording->calls.clear();
    auto* cell = topicTable->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    uikittest::tapView(cell);
    stage->advance(600ms);
    ASSERT_EQ(recording->calls.size(), 1);
    EXPECT_EQ(recording->calls.first().factory, u"article"_s);
    EXPECT_EQ(recording->calls.first().list, topicList) << "the topic's own list";
    EXPECT_EQ(recording->calls.first().index, 0);
    EXPECT_TRUE(headline->isRead);
}

TEST_F(NewsCellsTest, TheFailureRowLooksAsItShould)
{
    fill({});
    stage->advance(3s);
    EXPECT_FALSE(stage->isRefreshing(table));
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0) << "the refresh animation ended";
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0);
    uikittest::saveGalleryImage(u"news_failure_row.png"_s);
    auto* failure = cellAt<HotEmptyCell>(0);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->createButton()->currentBackgroundImage().isNull());
}
