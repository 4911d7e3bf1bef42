// The community search screens at the stand-in backend: the search page's hot words and
// categories (and what a failed load leaves), the refused text, the openers that build the
// screens; both result screens paging twenty at a time, a page of an earlier search kept off
// the list, the clear button's width; the more-results screen showing the cached rows and then
// the server's total.
#include "SearchScreenEnvironment.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/MoreSearchScopeResultViewController.h"
#include "square/controller/SearchCommunityByCategoryResultViewController.h"
#include "square/controller/SearchCommunityResultViewController.h"
#include "square/controller/SearchCommunityViewController.h"
#include "square/controller/handler/CommunityBrowseCellHandlers.h"
#include "square/controller/handler/SearchCommunityPageCellHandlers.h"
#include "square/controller/handler/SearchCommunityResultCellHandlers.h"
#include "square/model/CommunityLists.h"
#include "square/service/group/GroupService.h"
#include "square/view/RecommentCommunityCell.h"
#include "square/view/SearchCommunityByCategoryCell.h"
#include "square/view/SearchCommunityByHotWordCell.h"
#include "square/view/SearchCommunityCell.h"
#include "square/view/SearchCommunityResultCell.h"
#include "square/view/SearchEmplyCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

#include "platform/Services.h"

#include "testsupport/FakeReachability.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <typeindex>

using namespace Qt::StringLiterals;

namespace {

const QString kCommunities = u"/life/api/communities"_s;
const QString kHotWords = u"/life/api/community/search_hot_words"_s;
const QString kCategories = u"/life/api/community/categories/page/"_s;
const QString kAllCategories = kCategories + u"1/size/1"_s;

QJsonObject foundCommunityPage(int count, const QString& name, const QStringList& words = {}, int total = -1)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{u"id"_s, 9000 + i}, {u"name"_s, u"%1%2"_s.arg(name).arg(i)}, {u"intro"_s, u"一个%1"_s.arg(name)},
                                {u"members_total"_s, i}});
    return QJsonObject{{u"total"_s, total < 0 ? count : total}, {u"list"_s, list}, {u"words"_s, QJsonArray::fromStringList(words)}};
}

class SearchCommunityScreensTest : public SearchScreenEnvironment {
protected:
    // The keyword screen pushed and its first page answered.
    SearchCommunityResultViewController* openKeywordScreen(const QString& keyword)
    {
        auto* screen = SearchCommunityResultViewController::createWithHotString(keyword);
        showPushed(screen);
        EXPECT_TRUE(waitFor([&] { return screen->searchArray().has_value(); }));
        return screen;
    }
    SearchCommunityByCategoryResultViewController* openCategoryScreen(quint64 categoryId, const QString& name)
    {
        auto category = std::make_shared<CategoryInfo>();
        category->categoryId = categoryId;
        category->name = name;
        auto* screen = SearchCommunityByCategoryResultViewController::createWithCategoryInfo(category);
        showPushed(screen);
        EXPECT_TRUE(waitFor([&] { return screen->groupService()->searchCommunityPage == 2; }));
        return screen;
    }
};

} // namespace

TEST_F(SearchCommunityScreensTest, TheSearchPageShowsHotWordsAndCategoriesOrWhatAFailedLoadLeaves)
{
    struct Case {
        const char* name;
        int hotWordStatus, categoryStatus;
        int sections;
        int hotWordRows, categoryRows;
        int categoryAsks;
        const char* gallery;
    } const cases[] = {
        {"both load", 200, 200, 2, 1, 1, 1, "square_community_search.png"},
        {"the categories fail: the hot words alone", 200, 500, 2, 1, 0, 1, nullptr},
        {"the hot words fail: nothing, no categories asked", 500, 200, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hotWordStatus != 200)
            script(kHotWords, c.hotWordStatus, QJsonObject{{u"error_code"_s, 1}});
        if (c.categoryStatus != 200)
            control(u"/control/script"_s, {{u"path"_s, kCategories}, {u"server"_s, u"main"_s}, {u"times"_s, 1},
                                            {u"status"_s, c.categoryStatus}, {u"body"_s, QJsonObject()}, {u"prefix"_s, true}});
        const int hotAsks = count(kHotWords);
        const int categoryAsks = count(kAllCategories);
        auto* page = SearchCommunityViewController::createWithHandlers();
        showPushed(page);
        ASSERT_TRUE(waitFor([&] { return count(kHotWords) > hotAsks && (page->dataArray().lists == 2 || c.hotWordStatus != 200); }));
        if (c.hotWordStatus == 200) {
            ASSERT_TRUE(waitFor([&] { return page->dataArray().lists == 2; }));
        }
        UITableView* table = page->contentTableView();
        EXPECT_EQ(page->numberOfSectionsInTableView(table), c.sections);
        EXPECT_EQ(count(kAllCategories) - categoryAsks, c.categoryAsks);
        EXPECT_TRUE(page->searchTextFiled()->isFirstResponder());
        EXPECT_EQ(page->searchTextFiled()->frame(), QRectF(45, gStatusBarOffset + 10, 260, 28));
        if (c.sections == 0)
            continue;
        EXPECT_EQ(page->numberOfRowsInSection(table, 0), c.hotWordRows);
        EXPECT_EQ(page->numberOfRowsInSection(table, 1), c.categoryRows);
        // Each row is as high as its drawn buttons reach.
        auto* words = dynamic_cast<SearchCommunityByHotWordCell*>(cellAt(table, 0, 0));
        ASSERT_TRUE(words);
        ASSERT_FALSE(words->hotWordButtons().isEmpty());
        EXPECT_EQ(page->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)),
                  words->hotWordButtons().last()->frame().bottom() + 48 - 33);
        if (c.categoryRows) {
            auto* grid = dynamic_cast<SearchCommunityByCategoryCell*>(cellAt(table, 0, 1));
            ASSERT_TRUE(grid);
            const qsizetype categories = page->dataArray().categories.size();
            EXPECT_EQ(page->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1)), 53 + 42 * double((categories + 2) / 3));
        }
        if (c.gallery)
            uikittest::saveGalleryImage(QString::fromLatin1(c.gallery));
    }
}

TEST_F(SearchCommunityScreensTest, TheFieldRefusesExactlySearchAndAWordOrCategoryOpensItsResults)
{
    auto* page = SearchCommunityViewController::createWithHandlers();
    showPushed(page);
    ASSERT_TRUE(waitFor([&] { return page->dataArray().lists == 2; }));
    struct Change {
        QString replacement;
        bool accepted;
    } const changes[] = {{u"search"_s, false}, {u"Search"_s, true}, {u"searc"_s, true}, {u"searchs"_s, true}, {u"校园"_s, true}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.replacement.toStdString());
        EXPECT_EQ(page->shouldChangeCharactersInRange(page->searchTextFiled(), NSRange{0, 0}, change.replacement), change.accepted);
    }

    // A hot word opens the keyword screen for its shown title.
    UITableView* table = page->contentTableView();
    auto* words = dynamic_cast<SearchCommunityByHotWordCell*>(cellAt(table, 0, 0));
    ASSERT_TRUE(words && !words->hotWordButtons().isEmpty());
    UIButton* first = words->hotWordButtons().first();
    first->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* keyword = dynamic_cast<SearchCommunityResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(keyword);
    EXPECT_EQ(keyword->hotString(), first->titleForState(UIControlStateFlag::Normal));
    EXPECT_TRUE(dynamic_cast<SearchHotWordCommunityResultCellHandler*>(keyword->cellHandler()));
    navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();
    // Coming back finds the field empty and focused.
    EXPECT_TRUE(page->searchTextFiled()->text().isEmpty());
    EXPECT_TRUE(page->searchTextFiled()->isFirstResponder());

    // A category opens its own results, titled with its name.
    auto* grid = dynamic_cast<SearchCommunityByCategoryCell*>(cellAt(table, 0, 1));
    ASSERT_TRUE(grid && !grid->categoryButtons().isEmpty());
    grid->categoryButtons().first()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* category = dynamic_cast<SearchCommunityByCategoryResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->categoryInfo()->categoryId, page->dataArray().categories.first()->categoryId);
    EXPECT_EQ(category->categoryInfo()->name, page->dataArray().categories.first()->name);
    EXPECT_TRUE(dynamic_cast<SearchCategoryCommmunityResultCellHandler*>(category->cellHandler()));
}

TEST_F(SearchCommunityScreensTest, TheBrowseButtonAndARecommendationsTagOpenTheSearchScreens)
{
    auto* browse = ZqBaseViewController::create<HotAndRecommentCommunityViewController>();
    showPushed(browse);
    browse->rightHeaderButtonClick(nullptr);
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<SearchCommunityViewController*>(navigation->topViewController());
    ASSERT_TRUE(page);
    auto* words = dynamic_cast<SearchCommunityByHotWordCellHandler*>(page->cellHandler());
    ASSERT_TRUE(words);
    EXPECT_TRUE(dynamic_cast<SearchCommunityByCategoryCellHandler*>(words->nextHandler()));
    EXPECT_FALSE(words->nextHandler()->nextHandler());
    EXPECT_EQ(words->controller(), page);
    EXPECT_EQ(words->nextHandler()->controller(), page);

    // A recommended community's tag searches for the tag.
    auto* host = ZqBaseViewController::create<ZqBaseTableViewController>();
    showPushed(host);
    host->view();
    RecommentCommunityCellHandler recommendations(host, nullptr);
    auto record = std::make_shared<RecommendCommunityInfo>();
    record->communityId = 5;
    record->name = u"篮球社"_s;
    const QList<std::shared_ptr<CommunityInfo>> records{record};
    auto* row = dynamic_cast<RecommentCommunityCell*>(
        recommendations.cellForRowAtIndexPath(host->contentTableView(), NSIndexPath::indexPathForRow(0, 0), QVariant::fromValue(records)));
    ASSERT_TRUE(row && row->jumpToSearchResultByHotWord);
    row->jumpToSearchResultByHotWord(u"篮球"_s);
    QCoreApplication::processEvents();
    auto* results = dynamic_cast<SearchCommunityResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->hotString(), u"篮球"_s);
    EXPECT_TRUE(dynamic_cast<SearchHotWordCommunityResultCellHandler*>(results->cellHandler()));
    EXPECT_EQ(results->cellHandler()->controller(), results);
    delete row;
}

TEST_F(SearchCommunityScreensTest, BothResultScreensPageTwentyAtATimeUntilAShortOrEmptyPage)
{
    struct Case {
        const char* name;
        bool byCategory;
        int firstPage;
        int secondPage; // -1: no second page asked
        int rows;
        qint64 flagAfterFirst, flagAfterLast;
        double rowHeight;
        const char* gallery;
    } const cases[] = {
        {"keyword, 19", false, 19, -1, 19, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData,
         67, "square_community_keyword_results.png"},
        {"keyword, 20 then none", false, 20, 0, 20, ZqRefreshLoadMoreContentView::LoadMoreAvailable,
         ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, 67, nullptr},
        {"category, 19", true, 19, -1, 19, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData,
         ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, 71, "square_community_category_results.png"},
        {"category, 20 then none", true, 20, 0, 20, ZqRefreshLoadMoreContentView::LoadMoreAvailable,
         ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, 71, nullptr},
        {"category, nothing", true, 0, -1, 1, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData,
         ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(kCommunities, 200, foundCommunityPage(c.firstPage, u"校园社团"_s, {u"校园"_s}));
        ZqBasePullRefreshTableViewController* screen = nullptr;
        if (c.byCategory) {
            auto* category = openCategoryScreen(1, u"体育"_s);
            ASSERT_TRUE(category->dataArray());
            ASSERT_EQ(category->dataArray()->size(), c.firstPage);
            EXPECT_EQ(category->navigationHeader()->centerTitleLabel()->text(), u"体育"_s);
            screen = category;
        } else {
            screen = openKeywordScreen(u"校园"_s);
        }
        UITableView* table = screen->contentTableView();
        EXPECT_EQ(loadMoreFlag(table), c.flagAfterFirst);
        if (c.secondPage >= 0) {
            script(kCommunities, 200, foundCommunityPage(c.secondPage, u"更多"_s));
            pullUp(table);
        }
        EXPECT_EQ(rowsOf(screen), c.rows);
        EXPECT_EQ(loadMoreFlag(table), c.flagAfterLast);
        const double height = screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
        if (c.firstPage == 0) {
            EXPECT_TRUE(dynamic_cast<SearchEmplyCell*>(cellAt(table, 0)));
            EXPECT_EQ(height, table->frame().height());
            screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
            EXPECT_TRUE(square->calls.isEmpty());
        } else {
            EXPECT_EQ(height, c.rowHeight);
            auto* row = dynamic_cast<SearchCommunityResultCell*>(cellAt(table, 0));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->nameLabel()->text(), u"校园社团1"_s);
            if (c.gallery)
                uikittest::saveGalleryImage(QString::fromLatin1(c.gallery));
            screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
            ASSERT_FALSE(square->calls.isEmpty());
            EXPECT_EQ(square->calls.last(), u"community jump 9001 校园社团1"_s);
        }
        square->calls.clear();
    }
}

TEST_F(SearchCommunityScreensTest, APageAskedBeforeTheLatestSearchNeverReachesTheList)
{
    script(kCommunities, 200, foundCommunityPage(20, u"旧社团"_s, {u"旧"_s}));
    auto* screen = openKeywordScreen(u"旧"_s);
    ASSERT_EQ(screen->searchArray()->size(), 20);
    UITableView* table = screen->contentTableView();

    // The next page of the old keyword is slow; a new search starts meanwhile.
    script(kCommunities, 200, foundCommunityPage(20, u"旧社团更多"_s), 1, 800);
    const int asked = count(kCommunities);
    zq_beginLoadMore(table);
    ASSERT_TRUE(waitFor([&] { return count(kCommunities) > asked; }));
    script(kCommunities, 200, foundCommunityPage(3, u"新社团"_s, {u"新"_s}));
    screen->searchTextFiled()->setText(u"新"_s);
    screen->textFieldShouldReturn(screen->searchTextFiled());
    ASSERT_TRUE(waitFor([&] { return screen->hotwordArray() == QStringList{u"新"_s}; }));
    EXPECT_FALSE(loadingMore(table));

    // The new search's own next page follows its first.
    script(kCommunities, 200, foundCommunityPage(2, u"新社团更多"_s));
    pullUp(table);
    ASSERT_EQ(screen->searchArray()->size(), 5);
    for (const auto& community : *screen->searchArray())
        EXPECT_TRUE(community->name.startsWith(u"新社团"_s)) << community->name.toStdString();
    EXPECT_EQ(screen->groupService()->searchCommunityByHotWordpage, 3u);
}

TEST_F(SearchCommunityScreensTest, TheClearButtonWidensTheFieldUntilTheFirstKeystroke)
{
    struct Case {
        const char* name;
        QString keyword;
        bool clearFirst;
        double widthAfterClear, widthAfterKeystroke;
    } const cases[] = {
        {"clear, then type", u"校园"_s, true, 264, 234},
        {"opened empty, then type", QString(), false, 234, 204},
        {"opened with a keyword, then type", u"校园"_s, false, 234, 234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(kCommunities, 200, foundCommunityPage(2, u"校园社团"_s));
        auto* screen = SearchCommunityResultViewController::createWithHotString(c.keyword);
        showPushed(screen);
        UITextField* field = screen->searchTextFiled();
        EXPECT_EQ(field->frame(), QRectF(43, gStatusBarOffset + 8, 234, 32));
        EXPECT_EQ(field->text(), c.keyword);
        if (c.clearFirst) {
            ASSERT_TRUE(waitFor([&] { return screen->searchArray().has_value(); }));
            screen->rightHeaderButtonClick(nullptr);
            EXPECT_FALSE(screen->searchArray());
            EXPECT_FALSE(screen->hotwordArray());
            EXPECT_EQ(screen->numberOfSectionsInTableView(screen->contentTableView()), 0);
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_TRUE(field->isFirstResponder());
        }
        EXPECT_DOUBLE_EQ(field->frame().width(), c.widthAfterClear);
        uikittest::typeInto(field, u"a"_s);
        EXPECT_DOUBLE_EQ(field->frame().width(), c.widthAfterKeystroke);
        EXPECT_TRUE(screen->isFirstEdite());
    }
}

TEST_F(SearchCommunityScreensTest, MoreResultsShowTheCachedRowsThenTheServersTotal)
{
    struct Case {
        const char* name;
        quint64 type;
        QString cacheName;
        QString title, titleAfter;
        int rowsAfter;
        const char* gallery;
    } const cases[] = {
        {"communities", 502, u"缓存社团"_s, u"更多社团 ( 3 )"_s, u"更多社团 ( 45 )"_s, 20, "square_more_communities.png"},
        {"another kind: nothing", 999, QString(), QString(), QString(), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cache = SquareCacheManager::instance().moreCommunityArray();
        cache->removeAllObjects();
        for (int i = 1; i <= 3; ++i) {
            auto community = std::make_shared<CommunityDetailInfo>();
            community->communityId = quint64(i);
            community->name = c.cacheName + QString::number(i);
            cache->addObject(community);
        }
        // The server's answer waits a moment, so the cached rows are seen first.
        if (c.type == SearchService::kSearchCommunity)
            script(kCommunities, 200, foundCommunityPage(20, u"校园社团"_s, {u"校园"_s}, 45), 1, 300);
        const int asked = count(kCommunities);
        auto* more = MoreSearchScopeResultViewController::initWithSearchKey(u"校园"_s, 3);
        more->setType(qint32(c.type));
        showPushed(more);
        UITableView* table = more->resultTableView();
        EXPECT_EQ(more->titleLabel()->text(), c.title);
        if (c.type != SearchService::kSearchCommunity) {
            EXPECT_EQ(more->numberOfRowsInSection(table, 0), 0);
            EXPECT_EQ(count(kCommunities), asked);
            continue;
        }
        EXPECT_EQ(more->numberOfRowsInSection(table, 0), 3);
        auto* cached = dynamic_cast<SearchCommunityCell*>(cellAt(table, 0));
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->nameLabel()->text(), c.cacheName + u"1"_s);
        EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);

        ASSERT_TRUE(waitFor([&] { return more->total() == 45; }));
        EXPECT_EQ(more->titleLabel()->text(), c.titleAfter);
        EXPECT_EQ(more->numberOfRowsInSection(table, 0), c.rowsAfter);
        EXPECT_EQ(more->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 65);
        EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
        if (c.gallery)
            uikittest::saveGalleryImage(QString::fromLatin1(c.gallery));
        more->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
        ASSERT_FALSE(square->calls.isEmpty());
        EXPECT_EQ(square->calls.last(), u"community jump 9001 校园社团1"_s);
    }
}
