// The rankings' filter opened from the home offscreen: the choices it shows for the page's
// parameters, reset, the unit's root node clearing the organisation, no organisation row for
// user type 2, confirming without a change reloading the page, leaving by the back button
// keeping only the organisation choice, and the gallery's filter.
#include "BackpackRequestRecorder.h"
#include "RankingTilesFixture.h"

#include "backpack/core/RankListCache.h"
#include "backpack/core/RankingListNetManager.h"
#include "backpack/ranking/RankingListFiltrateController.h"
#include "backpack/ranking/RankingListHomeViewController.h"
#include "backpack/ranking/RankingListScreensInterface.h"

#include "org/tree/TreeNode.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr std::uint32_t kUnit = 10001;

class RankingListFiltrateControllerTest : public RankingTilesFixture {
protected:
    void SetUp() override
    {
        RankingTilesFixture::SetUp();
        CurUserInfo::instance().setDwUnitId(kUnit);
        RankListCache::shareInstance().setNetManager(std::make_shared<RankingListNetManager>(recorder.server.baseUrl()));
        recorder.server.route("POST", u"/flowerc/userflowersrank"_s, [](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"uid"_s, 500001}, {u"rank"_s, 1}, {u"total"_s, 3}, {u"nickname"_s, u"花"_s}}}}});
        });
    }
    void TearDown() override
    {
        RankListCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setUserType(0);
        RankingTilesFixture::TearDown();
    }
    // The home on the flower tab with the parameters, loaded, and its filter opened.
    RankingListFiltrateController* openFilter(const RankingListMainParamsBean& params)
    {
        RankingListScreensInterface screens;
        home = dynamic_cast<RankingListHomeViewController*>(
            screens.createRankingListHomeWithRankType(0, params, YbQXPhotoWallFilterCondition()));
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        navigation->pushViewController(home, false);
        EXPECT_TRUE(waitAdvancing([&] { return loads() == 1 && !home->flowerViewController()->isReLoading(); }));
        home->rightHeaderButtonClick(nullptr);
        EXPECT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 3; }));
        auto* filter = dynamic_cast<RankingListFiltrateController*>(navigation->topViewController());
        if (filter)
            EXPECT_TRUE(waitAdvancing([&] { return uikittest::takesTouches(filter->manButton()); })) << "pushed";
        return filter;
    }
    int loads() const
    {
        int count = 0;
        for (const HttpRequest& request : recorder.server.requests())
            count += request.path() == u"/flowerc/userflowersrank" ? 1 : 0;
        return count;
    }
    static QString chosen(RankingListFiltrateController* filter)
    {
        QString shown;
        for (UIButton* button : {filter->genderButton(), filter->manButton(), filter->womanButton(), filter->weekButton(),
                                 filter->lastWeekButton()})
            shown += button->isSelected() ? u"x"_s : u"-"_s;
        return shown;
    }
    static TreeNodePtr node(std::uint32_t dept, const QString& title)
    {
        TreeNodePtr branch = TreeNode::create();
        branch->setNodeKey(dept == 0 ? TreeNodeKey::makeCurrentUnitNodeKey() : TreeNodeKey::makeNodeKey(2, kUnit, dept, 0, 0, 0));
        branch->setStrTitle(title);
        return branch;
    }

    BackpackRequestRecorder recorder;
    RankingListHomeViewController* home = nullptr;
    UINavigationController* navigation = nullptr;
};

TEST_F(RankingListFiltrateControllerTest, ItShowsThePagesChoicesAndResetsToEverybodyThisWeekTheWholeUnit)
{
    RankingListFiltrateController* filter = openFilter(RankingListMainParamsBean{1, 0, 2, 20, 1, 0});
    ASSERT_TRUE(filter);
    EXPECT_EQ(chosen(filter), u"--x-x"_s) << "women, last week";

    uikittest::tapView(filter->manButton());
    EXPECT_EQ(chosen(filter), u"-x--x"_s);
    EXPECT_EQ(filter->mainParamsBean().gender, 1);
    filter->didSelectTreeNode(node(305, u"计算机学院"_s));
    EXPECT_EQ(filter->schoolLabel()->text(), u"计算机学院"_s);
    ASSERT_TRUE(filter->filterCondition()->getTreeNodeKey());
    EXPECT_EQ(filter->filterCondition()->getTreeNodeKey()->value<TreeNodeKey>().dwDeptId, 305u);
    EXPECT_EQ(home->flowerViewController()->filterCondition(), filter->filterCondition()) << "the page's own condition";

    filter->onReSet();
    EXPECT_EQ(chosen(filter), u"x--x-"_s);
    EXPECT_EQ(filter->mainParamsBean(), (RankingListMainParamsBean{0, 0, 0, 20, 1, 0}));
    EXPECT_FALSE(filter->filterCondition()->getTreeNodeKey());
    EXPECT_TRUE(waitAdvancing([&] { return filter->schoolLabel()->text().isEmpty(); })) << "the unit's name (none here)";
}

TEST_F(RankingListFiltrateControllerTest, TheUnitsRootNodeClearsTheOrganisation)
{
    RankingListFiltrateController* filter = openFilter({});
    ASSERT_TRUE(filter);
    filter->didSelectTreeNode(node(305, u"计算机学院"_s));
    filter->didSelectTreeNode(node(0, u"示例大学"_s));
    EXPECT_FALSE(filter->filterCondition()->getTreeNodeKey());
    EXPECT_EQ(filter->filterCondition()->treeNodeTitle(), u"示例大学"_s) << "the title is kept";
}

TEST_F(RankingListFiltrateControllerTest, UserTypeTwoHasNoOrganisationRow)
{
    CurUserInfo::instance().setUserType(2);
    RankingListFiltrateController* filter = openFilter({});
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->organizationView());
    EXPECT_FALSE(filter->schoolLabel());
}

TEST_F(RankingListFiltrateControllerTest, ConfirmingReloadsThePageEvenUnchangedAndBackKeepsOnlyTheOrganisation)
{
    RankingListFiltrateController* filter = openFilter({});
    ASSERT_TRUE(filter);
    filter->onSelectOkClick();
    ASSERT_TRUE(waitAdvancing([&] { return loads() == 2 && navigation->viewControllers().size() == 2; })) << "reloaded, filter gone";
    EXPECT_EQ(home->rightBtn()->titleForState(UIControlStateFlag::Normal), u"筛选"_s);

    filter = (home->rightHeaderButtonClick(nullptr), nullptr);
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 3; }));
    filter = dynamic_cast<RankingListFiltrateController*>(navigation->topViewController());
    ASSERT_TRUE(filter);
    ASSERT_TRUE(waitAdvancing([&] { return uikittest::takesTouches(filter->womanButton()); }));
    uikittest::tapView(filter->womanButton());
    filter->didSelectTreeNode(node(305, u"计算机学院"_s));
    filter->leftHeaderButtonClick(nullptr);
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(home->flowerViewController()->mainParamsBean().gender, 0) << "the gender choice is dropped";
    EXPECT_TRUE(home->flowerViewController()->filterCondition()->getTreeNodeKey()) << "the organisation choice stays";
    EXPECT_EQ(loads(), 2);

    home->flowerViewController()->reloadTableViewDataSource();
    ASSERT_TRUE(waitAdvancing([&] { return loads() == 3; }));
    EXPECT_EQ(QJsonDocument::fromJson(recorder.server.requests().last().body()).object().value(u"deptid"_s).toInt(), 305)
        << "the next load asks for the department";
}

TEST_F(RankingListFiltrateControllerTest, TheGalleryShowsTheFilter)
{
    RankingListFiltrateController* filter = openFilter(RankingListMainParamsBean{1, 0, 2, 20, 1, 0});
    ASSERT_TRUE(filter);
    filter->didSelectTreeNode(node(305, u"计算机学院"_s));
    advance(std::chrono::milliseconds(500));
    uikittest::saveGalleryImage(u"ranking_filter.png"_s);
}

} // namespace
