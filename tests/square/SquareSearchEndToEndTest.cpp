// Search in the square end to end, as 张磊 against the seeded stand-in backend and with no reply
// scripted: "校园" on the home page finds teams, communities and the 45 posts, whose view-more
// screen pages them all; the team browse's search finds the team named "R&D/机器人协会"; the
// community search page lists a hot word's and a category's communities; a recommendation's tag
// lists the communities bearing it.
#include "SearchScreenEnvironment.h"

#include "square/controller/CommunityBrowsePageViewController.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/HotPostAndTeamViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/MoreSearchScopeResultViewController.h"
#include "square/controller/SearchCommunityByCategoryResultViewController.h"
#include "square/controller/SearchCommunityResultViewController.h"
#include "square/controller/SearchCommunityViewController.h"
#include "square/controller/SearchTeamAndPostComponent.h"
#include "square/model/CommunityLists.h"
#include "square/model/SearchRecords.h"
#include "square/service/SearchService.h"
#include "square/service/group/GroupService.h"
#include "square/view/RecommentCommunityCell.h"
#include "square/view/SearchCommunityByCategoryCell.h"
#include "square/view/SearchCommunityByHotWordCell.h"
#include "square/view/SearchCommunityCell.h"
#include "square/view/SearchCommunityResultCell.h"
#include "square/view/SearchPostResultCell.h"
#include "square/view/SearchTeamResultCell.h"

#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Services.h"

#include "testsupport/FakeReachability.h"
#include "uikittest/UIKitTestSupport.h"

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The seed's teams and communities whose introductions hold "校园", and its posts that do.
constexpr int kCampusTeams = 4;
constexpr int kCampusCommunities = 5;
constexpr int kCampusPosts = 45;
constexpr quint64 kAmpersandTeam = 3; // "R&D/机器人协会"

class SquareSearchEndToEndTest : public SearchScreenEnvironment {
protected:
    void SetUp() override
    {
        SearchScreenEnvironment::SetUp();
        square->recordBrowse = false;
        becomeStudent();
    }

    // Types into a panel's bar as the user does and presses the keyboard's search key; waits
    // until every kind the panel searches has answered its first page.
    static void searchIn(SearchScopeAndPostComponent* panel, const QString& text, bool communities)
    {
        UISearchBar* bar = panel->getSearchBarView();
        uikittest::tapView(bar->searchField());
        uikittest::typeInto(bar->searchField(), text);
        panel->searchBarSearchButtonClicked(bar);
        const std::shared_ptr<SearchService> service = panel->searchService();
        ASSERT_TRUE(waitFor([&] {
            return service->postsPage == 2 && service->teamPage == 2 && (!communities || service->communityPage == 2)
                   && panel->searchText() == text;
        }));
    }
    // Each section as its title and the class of its rows ("T", "C", "P" or the view-more
    // caption), sections joined by " | ".
    static QString layout(SearchScopeAndPostComponent* panel)
    {
        UITableView* table = panel->resultsTableView();
        table->reloadData();
        QStringList sections;
        for (int section = 0; section < panel->numberOfSectionsInTableView(table); ++section) {
            QStringList rows;
            for (int row = 0; row < panel->numberOfRowsInSection(table, section); ++row) {
                // A cell asked for outside the table is the asker's.
                const std::unique_ptr<UITableViewCell> owned(panel->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section)));
                UITableViewCell* cell = owned.get();
                rows << (dynamic_cast<SearchTeamResultCell*>(cell)        ? u"T"_s
                         : dynamic_cast<SearchCommunityResultCell*>(cell) ? u"C"_s
                         : dynamic_cast<SearchCommunityCell*>(cell)       ? u"C"_s
                         : dynamic_cast<SearchPostResultCell*>(cell)      ? u"P"_s
                                                                          : cell->textLabel()->text());
            }
            sections << panel->getGroupCateNameWithSection(section) + u": "_s + rows.join(u' ');
        }
        return sections.join(u" | "_s);
    }
    static QStringList namesOf(const QList<std::shared_ptr<CommunityDetailInfo>>& communities)
    {
        QStringList names;
        for (const auto& community : communities)
            names << community->name;
        return names;
    }
    HotAndRecommentCommunityViewController* showCommunityBrowse()
    {
        auto* browse = dynamic_cast<HotAndRecommentCommunityViewController*>(square->createHotCommunityViewController());
        EXPECT_NE(browse, nullptr);
        showPushed(browse);
        return browse;
    }

};

TEST_F(SquareSearchEndToEndTest, TheHomeSearchFindsEveryKindAndViewMorePagesAllThePosts)
{
    auto* home = dynamic_cast<LifeSquareViewController*>(square->createLifeSquareViewController());
    ASSERT_NE(home, nullptr);
    showPushed(home);
    SearchScopeAndPostComponent* panel = home->searchScopeAndPostComponent();
    ASSERT_NE(panel, nullptr);
    // The page opens with its search bar scrolled out of sight above the table.
    home->scrollToTop();
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(panel->getSearchBarView()->searchField()); }));
    searchIn(panel, u"校园"_s, true);
    ASSERT_TRUE(waitFor([&] { return !panel->isEmptyData(); }));
    ASSERT_TRUE(panel->isSearchDisplayActive());

    const QString postRows = QStringList(10, u"P"_s).join(u' ');
    EXPECT_EQ(layout(panel), u"小组 ( %1 ): T T T 查看更多小组结果 | 社团 ( %2 ): C C C 查看更多社团结果 | 帖子 ( %3 ): %4 查看更多帖子结果"_s
                                 .arg(kCampusTeams)
                                 .arg(kCampusCommunities)
                                 .arg(kCampusPosts)
                                 .arg(postRows));
    for (const auto& item : panel->uiDataDic().value(SearchService::SearchPostKey)->getAllObjects()) {
        if (std::dynamic_pointer_cast<SearchViewMoreItem>(item))
            continue;
        const auto post = std::dynamic_pointer_cast<SearchPost>(item);
        ASSERT_TRUE(post);
        EXPECT_TRUE(post->matchText.contains(u"校园"_s)) << post->matchText.toStdString();
    }
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(panel->resultsTableView()); }));
    uikittest::saveGalleryImage(u"square_search_home_end_to_end.png"_s);

    // The posts' view-more row: every post, twenty at a time.
    const int postSection = panel->numberOfSectionsInTableView(panel->resultsTableView()) - 1;
    panel->didSelectRowAtIndexPath(panel->resultsTableView(),
                                   NSIndexPath::indexPathForRow(panel->numberOfRowsInSection(panel->resultsTableView(), postSection) - 1,
                                                                postSection));
    auto* more = dynamic_cast<MoreSearchScopeResultViewController*>(navigation->topViewController());
    ASSERT_NE(more, nullptr);
    // Until the screen's own first page has come it shows the home search's count and rows, and
    // a pull would race that page for the next one.
    ASSERT_TRUE(waitFor([] { return pendingDispatchCount() == 0; }));
    EXPECT_EQ(more->total(), kCampusPosts);
    UITableView* table = more->resultTableView();
    EXPECT_EQ(more->titleLabel()->text(), u"更多帖子 ( %1 )"_s.arg(kCampusPosts));
    EXPECT_EQ(more->numberOfRowsInSection(table, 0), 20);
    for (int rows : {40, kCampusPosts}) {
        pullUp(table);
        EXPECT_EQ(more->numberOfRowsInSection(table, 0), rows);
    }
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

TEST_F(SquareSearchEndToEndTest, TheTeamBrowseFindsTheTeamNamedWithAnAmpersandAndASlash)
{
    auto* browse = dynamic_cast<HotPostAndTeamViewController*>(square->createHotTeamViewController());
    ASSERT_NE(browse, nullptr);
    showPushed(browse);
    SearchTeamAndPostComponent* panel = browse->searchTeamAndPostComponent();
    ASSERT_NE(panel, nullptr);
    searchIn(panel, u"R&D/"_s, false);
    ASSERT_TRUE(waitFor([&] { return !panel->isEmptyData(); }));
    EXPECT_EQ(layout(panel), u"小组 ( 1 ): T"_s);
    const std::unique_ptr<UITableViewCell> owned(panel->cellForRowAtIndexPath(panel->resultsTableView(), NSIndexPath::indexPathForRow(0, 0)));
    auto* row = dynamic_cast<SearchTeamResultCell*>(owned.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLab()->text(), u"R&D/机器人协会"_s);

    square->calls.clear();
    panel->didSelectRowAtIndexPath(panel->resultsTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(square->calls, QStringList{u"team side %1 R&D/机器人协会"_s.arg(kAmpersandTeam)});
}

TEST_F(SquareSearchEndToEndTest, TheCommunitySearchPageListsAHotWordsAndACategorysCommunities)
{
    HotAndRecommentCommunityViewController* browse = showCommunityBrowse();
    browse->rightHeaderButtonClick(nullptr);
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<SearchCommunityViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->dataArray().lists == 2; }));
    UITableView* table = page->contentTableView();

    // The most searched word, "篮球", names one seeded community.
    auto* words = dynamic_cast<SearchCommunityByHotWordCell*>(cellAt(table, 0, 0));
    ASSERT_TRUE(words && !words->hotWordButtons().isEmpty());
    UIButton* word = words->hotWordButtons().first();
    ASSERT_EQ(word->titleForState(UIControlStateFlag::Normal), u"篮球"_s);
    word->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* found = dynamic_cast<SearchCommunityResultViewController*>(navigation->topViewController());
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(waitFor([&] { return found->searchArray().has_value(); }));
    EXPECT_EQ(namesOf(*found->searchArray()), QStringList{u"篮球圈"_s});
    EXPECT_EQ(rowsOf(found), 1);
    navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();

    // The first category, "学术科技": the ten seeded communities filed under it, each a row.
    auto* grid = dynamic_cast<SearchCommunityByCategoryCell*>(cellAt(table, 0, 1));
    ASSERT_TRUE(grid && !grid->categoryButtons().isEmpty());
    grid->categoryButtons().first()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* category = dynamic_cast<SearchCommunityByCategoryResultViewController*>(navigation->topViewController());
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->categoryInfo()->name, u"学术科技"_s);
    ASSERT_TRUE(waitFor([&] { return category->dataArray() && !category->dataArray()->isEmpty(); }));
    EXPECT_EQ(category->dataArray()->size(), 10);
    EXPECT_EQ(rowsOf(category), 10);
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(category->contentTableView()); }));
    uikittest::saveGalleryImage(u"square_search_category_end_to_end.png"_s);
}

TEST_F(SquareSearchEndToEndTest, ARecommendationsTagListsTheCommunitiesBearingIt)
{
    HotAndRecommentCommunityViewController* browse = showCommunityBrowse();
    ASSERT_TRUE(waitFor([&] { return browse->existingHotCommunityController() != nullptr; }));
    awaitRefresh(browse->existingHotCommunityController()->contentTableView());
    uikittest::tapView(browse->segmentControl()->segmentArray().at(1));
    auto* recommended = browse->existingRecommentCommunityController();
    ASSERT_NE(recommended, nullptr);
    awaitRefresh(recommended->contentTableView());

    // The first recommendation that gives a tag as its reason.
    RecommentCommunityCell* tagged = nullptr;
    for (int row = 0; !tagged && row < rowsOf(recommended); ++row) {
        auto* cell = dynamic_cast<RecommentCommunityCell*>(cellAt(recommended->contentTableView(), row));
        if (cell && !cell->tagButton()->isHidden())
            tagged = cell;
    }
    ASSERT_NE(tagged, nullptr) << "the seed recommends some communities for their tags";
    const QString title = tagged->tagButton()->titleForState(UIControlStateFlag::Normal);
    ASSERT_TRUE(title.startsWith(u'#') && title.endsWith(u'#')) << title.toStdString();
    const QString tag = title.mid(1, title.size() - 2);
    tagged->tagButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);

    auto* found = dynamic_cast<SearchCommunityResultViewController*>(navigation->topViewController());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->hotString(), tag);
    ASSERT_TRUE(waitFor([&] { return found->searchArray().has_value(); }));
    EXPECT_TRUE(namesOf(*found->searchArray()).contains(tagged->communityInfo()->name))
        << "the recommended community bears its own tag";
    EXPECT_EQ(rowsOf(found), found->searchArray()->size());
    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(found->contentTableView()); }));
    uikittest::saveGalleryImage(u"square_search_tag_end_to_end.png"_s);
}

} // namespace
