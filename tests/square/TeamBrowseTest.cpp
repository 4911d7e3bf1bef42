// The team browse at the stand-in backend: the teams page with none, one or seven hot teams
// (three shown) and the category grid, a failed category load, the grid's sizes, a category's
// teams paged ten then five, the hot posts' empty row switching to the teams, the search bar
// laid over the header and back, and offline loads.
#include "BrowseScreenEnvironment.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/CategoryTeamsViewController.h"
#include "square/controller/HotPostAndTeamViewController.h"
#include "square/controller/HotPostViewController.h"
#include "square/controller/HotTeamViewController.h"
#include "square/view/CategoryTeamCell.h"
#include "square/view/HotEmptyCell.h"
#include "square/view/HotGroupCategoryCell.h"
#include "square/view/HotGroupCell.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTeamBrowseHotTeams = u"/mg/api/aid/team_hots/page/1/size/10"_s;
const QString kTeamBrowseCategories = u"/mg/api/aid/get_team_category"_s;
const QString kTeamBrowseTeamsOfCategory = u"/mg/api/aid/team_kinds"_s;

QJsonObject teamBrowseHotPage(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"id"_s, 300 + i}, {u"name"_s, u"热门小组%1"_s.arg(i + 1)}, {u"intro"_s, u"一起玩"_s},
                                {u"avatar"_s, 0}, {u"membernum"_s, 20 + i}, {u"grade"_s, 0}});
    return QJsonObject{{u"total"_s, count}, {u"list"_s, list}, {u"ghost_v"_s, 1}, {u"latest_v"_s, 1}};
}

std::shared_ptr<CategoryInfo> teamBrowseCategory(int i)
{
    auto record = std::make_shared<CategoryInfo>();
    record->categoryId = quint64(i + 1);
    record->name = u"分类%1"_s.arg(i + 1);
    record->intro = u"分类%1的小组"_s.arg(i + 1);
    return record;
}

class TeamBrowseTest : public BrowseScreenEnvironment {
protected:
    HotPostAndTeamViewController* showBrowse(bool teams)
    {
        square->recordBrowse = false;
        UIViewController* screen = teams ? square->createHotTeamViewController() : square->createHotPostViewController();
        browse = dynamic_cast<HotPostAndTeamViewController*>(screen);
        EXPECT_NE(browse, nullptr);
        showPushed(browse);
        return browse;
    }
    HotTeamViewController* teamsPage() const { return browse->existingHotTeamViewController(); }
    void awaitTeams()
    {
        ASSERT_NE(teamsPage(), nullptr);
        awaitRefresh(teamsPage()->contentTableView());
    }
    int rows(int section) const { return teamsPage()->numberOfRowsInSection(teamsPage()->contentTableView(), section); }

    HotPostAndTeamViewController* browse = nullptr; // owned by the navigation controller
};

TEST_F(TeamBrowseTest, AtMostThreeHotTeamsShowAboveTheCategoryGrid)
{
    struct Case {
        int hot;
        int rows0;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{7, 4}}) {
        SCOPED_TRACE(c.hot);
        script(kTeamBrowseHotTeams, 200, teamBrowseHotPage(c.hot));
        showBrowse(true);
        EXPECT_EQ(browse->existingHotPostViewController(), nullptr) << "only the page opened";
        awaitTeams();
        UITableView* table = teamsPage()->contentTableView();
        ASSERT_EQ(teamsPage()->numberOfSectionsInTableView(table), 2);
        EXPECT_EQ(rows(0), c.rows0);
        EXPECT_EQ(rows(1), 2);
        EXPECT_EQ(teamsPage()->heightForFooterInSection(table, 0), 20);
        if (c.hot == 0) {
            EXPECT_EQ(teamsPage()->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 240);
            EXPECT_NE(dynamic_cast<HotTeamEmptyCell*>(cellAt(table, 0)), nullptr);
            dynamic_cast<HotTeamEmptyCell*>(cellAt(table, 0))->onClickCreateButton();
            EXPECT_EQ(square->calls.takeLast(), u"create team"_s);
        } else {
            for (int row = 1; row < c.rows0; ++row) {
                auto* cell = dynamic_cast<HotGroupCell*>(cellAt(table, row));
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->seperatorImageView()->isHidden(), row == c.rows0 - 1) << row;
                EXPECT_EQ(cell->noticeCountLabel()->text(), u"%1关注"_s.arg(20 + row - 1));
            }
            teamsPage()->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
            EXPECT_EQ(square->calls.takeLast(), u"team side 300 热门小组1"_s);
        }
        if (c.hot == 7) {
            const auto categories = teamsPage()->contentArray().categories.size();
            EXPECT_EQ(teamsPage()->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 1)),
                      HotGroupCategoryCell::calculateCellHeightWithCateCount(categories));
            uikittest::saveGalleryImage(u"square_team_browse_teams.png"_s);
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(TeamBrowseTest, AFailedCategoryLoadLeavesNoRowsAndOfflineNothingIsAsked)
{
    script(kTeamBrowseCategories, 500, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"down"_s}});
    showBrowse(true);
    awaitTeams();
    UITableView* table = teamsPage()->contentTableView();
    EXPECT_EQ(teamsPage()->contentEntries(), 1);
    EXPECT_EQ(teamsPage()->numberOfSectionsInTableView(table), 1);
    EXPECT_EQ(rows(0), 0) << "the hot teams wait for the categories";

    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    const int asked = count(kTeamBrowseHotTeams);
    browse->doubleClickIndex(1);
    awaitRefresh(table);
    EXPECT_EQ(count(kTeamBrowseHotTeams), asked);
    EXPECT_EQ(teamsPage()->contentEntries(), 1);
}

TEST_F(TeamBrowseTest, TheGridFitsItsCategoriesInTwoColumns)
{
    auto cell = std::unique_ptr<HotGroupCategoryCell>(
        ZqBaseTableViewCell::create<HotGroupCategoryCell>(UITableViewCellStyle::Default, HotGroupCategoryCell::kReuseIdentifier));
    EXPECT_EQ(cell->itemArray().size(), 4) << "a new cell starts with four items";
    struct Case {
        int categories;
        qreal height;
        QList<QPointF> firstItems;
        QList<qreal> lines;
    };
    // Drawn on the same cell in turn: it grows and shrinks.
    const Case cases[] = {
        {10, 500, {{5, 0}, {160, 0}, {5, 100}}, {100, 200, 300, 400}},
        {3, 200, {{5, 0}, {160, 0}, {5, 100}}, {}},
        {1, 100, {{5, 0}}, {}},
        {5, 300, {{5, 0}, {160, 0}, {5, 100}}, {100}},
    };
    QList<quint64> tapped;
    cell->clickBlock = [&](quint64 index) { tapped << index; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categories);
        QList<std::shared_ptr<CategoryInfo>> categories;
        for (int i = 0; i < c.categories; ++i)
            categories << teamBrowseCategory(i);
        EXPECT_EQ(HotGroupCategoryCell::calculateCellHeightWithCateCount(c.categories), c.height);
        cell->drawCellWithCategories(categories);
        ASSERT_EQ(cell->itemArray().size(), c.categories);
        for (qsizetype i = 0; i < c.firstItems.size(); ++i)
            EXPECT_EQ(cell->itemArray().at(i)->frame().topLeft(), c.firstItems.at(i)) << i;
        EXPECT_EQ(cell->itemArray().last()->cateTitleLabel()->text(), categories.last()->name);
        QList<qreal> lines;
        for (UIImageView* line : cell->horizontalLineArray())
            lines << line->frame().y();
        EXPECT_EQ(lines, c.lines);
        cell->itemArray().last()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    }
    EXPECT_EQ(tapped, (QList<quint64>{9, 2, 0, 4}));
}

TEST_F(TeamBrowseTest, ACategorysFifteenTeamsComeTenThenFiveWithoutAskingAgain)
{
    becomeStudent();
    showBrowse(true);
    awaitTeams();
    const auto categories = teamsPage()->contentArray().categories;
    ASSERT_FALSE(categories.isEmpty());
    ASSERT_EQ(categories.first()->categoryId, 1u);
    auto* grid = dynamic_cast<HotGroupCategoryCell*>(cellAt(teamsPage()->contentTableView(), 1, 1));
    ASSERT_NE(grid, nullptr);
    grid->itemArray().first()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    QCoreApplication::processEvents();
    auto* teams = dynamic_cast<CategoryTeamsViewController*>(navigation->topViewController());
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->categoryName(), categories.first()->name);
    UITableView* table = teams->contentTableView();
    awaitRefresh(table);
    EXPECT_EQ(teams->numberOfRowsInSection(table, 0), 10);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    EXPECT_EQ(teams->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 83);
    pullUp(table);
    EXPECT_EQ(teams->numberOfRowsInSection(table, 0), 15);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    QSet<quint64> ids;
    for (const auto& team : teams->teamsCache()->getAllObjects())
        ids.insert(team->teamId);
    EXPECT_EQ(ids.size(), 15) << "no team twice";
    const int asked = count(kTeamBrowseTeamsOfCategory);
    pullUp(table);
    EXPECT_EQ(count(kTeamBrowseTeamsOfCategory), asked) << "the footer stopped";
    uikittest::saveGalleryImage(u"square_category_teams.png"_s);

    // A short first page stops the footer at once, so the page is never asked again.
    window->setRootViewController(nullptr);
    script(kTeamBrowseTeamsOfCategory, 200, QJsonObject{{u"total"_s, 3}, {u"list"_s, teamBrowseHotPage(3).value(u"list"_s)}});
    auto* shortList = CategoryTeamsViewController::initWithCategoryId(2, u"分类2"_s);
    EXPECT_EQ(SquareCacheManager::instance().teamClassifyByCategoryArray()->count(), 0) << "the previous category's teams go";
    showPushed(shortList);
    awaitRefresh(shortList->contentTableView());
    EXPECT_EQ(shortList->numberOfRowsInSection(shortList->contentTableView(), 0), 3);
    EXPECT_EQ(loadMoreFlag(shortList->contentTableView()), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    auto* row = dynamic_cast<CategoryTeamCell*>(cellAt(shortList->contentTableView(), 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->noticeLabel()->frame().right(), shortList->contentTableView()->frame().width() - 20);
    EXPECT_EQ(row->noticeImageView()->frame().right(), row->noticeLabel()->frame().left() - 5);
    EXPECT_LE(row->groupTitleLabel()->frame().right(), row->noticeImageView()->frame().left());
    shortList->didSelectRowAtIndexPath(shortList->contentTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(square->calls.last(), u"team side 300 热门小组1"_s);
}

TEST_F(TeamBrowseTest, TheHotPostsEmptyRowSwitchesToTheTeamsAndTheSearchLiesOverTheHeader)
{
    script(kForum + u"posts_hots/page/1/size/10/replys/2"_s, 200,
           QJsonObject{{u"total"_s, 0}, {u"count"_s, 0}, {u"posts"_s, QJsonArray{}}, {u"ghost_v"_s, 1}, {u"latest_v"_s, 1}});
    showBrowse(false);
    HotPostViewController* posts = browse->existingHotPostViewController();
    ASSERT_NE(posts, nullptr);
    EXPECT_EQ(teamsPage(), nullptr);
    awaitRefresh(posts->contentTableView());
    auto* empty = dynamic_cast<HotEmptyCell*>(cellAt(posts->contentTableView(), 0));
    ASSERT_NE(empty, nullptr);
    uikittest::saveGalleryImage(u"square_team_browse_posts.png"_s);
    empty->onClickCreateButton();
    EXPECT_EQ(browse->segmentControl()->selectIndex(), 1);
    awaitTeams();
    EXPECT_TRUE(testsupport::waitUntil([&] { return browse->contentScrollView()->contentOffset().x() == 320; }));
    EXPECT_EQ(browse->contentScrollView()->contentOffset().x(), 320);

    UISearchBar* bar = browse->searchTeamAndPostComponent()->getSearchBarView();
    EXPECT_EQ(bar->superview(), nullptr);
    browse->rightHeaderButtonClick(nullptr);
    EXPECT_EQ(bar->superview(), browse->view());
    EXPECT_EQ(bar->frame(), QRectF(0, 20, 320, 44));
    browse->searchScopeAndPostDidEndSearch();
    EXPECT_TRUE(testsupport::waitUntil([&] { return bar->superview() == nullptr; }, testsupport::kBackendPatience));
}

} // namespace
