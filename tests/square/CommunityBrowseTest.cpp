// The community browse at the stand-in backend: the hot list paged by 20 under the ghost version
// of its first page, a short first page, the empty row and its create button, the recommended
// page made on first show, and the recommendation's reason line for every kind of reason.
#include "BrowseScreenEnvironment.h"

#include "square/controller/CommunityBrowsePageViewController.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/model/CommunityLists.h"
#include "square/service/group/GroupService.h"
#include "square/view/HotAndRecommentCommunityBaseCell.h"
#include "square/view/RecommentCommunityCell.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kBrowseHots = u"/life/api/community/hots"_s;
const QString kBrowseRecommend = u"/life/api/community/recommend"_s;

QJsonObject browseCommunityPage(int count, qint64 ghost = 77)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"id"_s, 600 + i}, {u"name"_s, u"热门团体%1"_s.arg(i + 1)}, {u"intro"_s, u"介绍%1"_s.arg(i + 1)},
                                {u"avatar"_s, u""_s}, {u"members_total"_s, 10 + i}});
    return QJsonObject{{u"total"_s, count}, {u"list"_s, list}, {u"ghost_v"_s, ghost}, {u"latest_v"_s, ghost}};
}

class CommunityBrowseTest : public BrowseScreenEnvironment {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    HotAndRecommentCommunityViewController* showBrowse()
    {
        square->recordBrowse = false;
        browse = dynamic_cast<HotAndRecommentCommunityViewController*>(square->createHotCommunityViewController());
        EXPECT_NE(browse, nullptr);
        showPushed(browse);
        return browse;
    }
    CommunityBrowsePageViewController* hot() const { return browse->existingHotCommunityController(); }
    static int rows(CommunityBrowsePageViewController* page) { return page->numberOfRowsInSection(page->contentTableView(), 0); }
    // The queries of the hot list's requests, in order.
    QList<QUrlQuery> hotQueries()
    {
        QList<QUrlQuery> queries;
        for (const auto& request : server().requests())
            if (request.path() == kBrowseHots)
                queries << request.query();
        return queries;
    }

    HotAndRecommentCommunityViewController* browse = nullptr; // owned by the navigation controller
};

TEST_F(CommunityBrowseTest, TheHotListPagesByTwentyUnderItsFirstPagesGhostVersion)
{
    becomeStudent();
    showBrowse();
    ASSERT_NE(hot(), nullptr);
    EXPECT_EQ(browse->existingRecommentCommunityController(), nullptr);
    UITableView* table = hot()->contentTableView();
    awaitRefresh(table);
    ASSERT_EQ(rows(hot()), 20);
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    const quint64 ghost = hot()->groupService()->hotCommunityVersion;
    ASSERT_NE(ghost, 0u);
    auto* cell = dynamic_cast<HotCommunityCell*>(cellAt(table, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->nameLabel()->text(), hot()->arr()->first()->name);
    EXPECT_EQ(cell->followCountLabel()->text(), QString::number(hot()->arr()->first()->membersTotal));
    // The grab judges the list a person reads: at rest, its refresh header gone and no row moving.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !table->isDecelerating() && !table->isTracking() && !uikittest::animatesAnything(table);
    }, testsupport::kBackendPatience)) << "the list at rest";
    uikittest::saveGalleryImage(u"square_communities_hot.png"_s);

    pullUp(table);
    pullUp(table);
    EXPECT_GT(rows(hot()), 20);
    const QList<QUrlQuery> queries = hotQueries();
    ASSERT_EQ(queries.size(), 3);
    EXPECT_FALSE(queries.at(0).hasQueryItem(u"ghost_v"_s)) << "the first page has no version yet";
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(queries.at(page - 1).queryItemValue(u"ghost_v"_s), QString::number(ghost));
        EXPECT_EQ(queries.at(page - 1).queryItemValue(u"page"_s), QString::number(page));
        EXPECT_EQ(queries.at(page - 1).queryItemValue(u"size"_s), u"20"_s);
    }

    // A row opens the community as the user's role allows.
    const auto first = hot()->arr()->first();
    hot()->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(square->calls, QStringList{u"community jump %1 %2"_s.arg(first->communityId).arg(first->name)});
}

TEST_F(CommunityBrowseTest, AShortFirstPageStopsTheFooterAndAFullOneKeepsIt)
{
    struct Case {
        int records;
        qint64 flag;
    };
    for (const Case c : {Case{19, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData},
                         Case{20, ZqRefreshLoadMoreContentView::LoadMoreAvailable}}) {
        SCOPED_TRACE(c.records);
        script(kBrowseHots, 200, browseCommunityPage(c.records));
        showBrowse();
        awaitRefresh(hot()->contentTableView());
        EXPECT_EQ(rows(hot()), c.records);
        EXPECT_EQ(loadMoreFlag(hot()->contentTableView()), c.flag);
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityBrowseTest, AnEmptyListShowsItsMessageAndTheCreateButton)
{
    script(kBrowseHots, 200, browseCommunityPage(0));
    showBrowse();
    UITableView* table = hot()->contentTableView();
    awaitRefresh(table);
    ASSERT_EQ(rows(hot()), 1);
    EXPECT_EQ(hot()->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), table->frame().height());
    auto* empty = dynamic_cast<HotAndRecommentCommunityEmptyCell*>(cellAt(table, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->tipLabel()->text(), u"尚未发现热门团体"_s);
    hot()->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(square->calls.isEmpty());
    empty->onClickCreateButton();
    EXPECT_EQ(square->calls, QStringList{u"create community"_s});

    // Offline, touching the selected segment again ends at once and keeps the row.
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    const int before = count(kBrowseHots);
    browse->doubleClickIndex(0);
    awaitRefresh(table);
    EXPECT_EQ(count(kBrowseHots), before);
    EXPECT_EQ(rows(hot()), 1);
}

TEST_F(CommunityBrowseTest, TheRecommendedPageLoadsWhenFirstShownAndOpensTheHomeForNonMembers)
{
    becomeStudent();
    showBrowse();
    awaitRefresh(hot()->contentTableView());
    EXPECT_EQ(count(kBrowseRecommend), 0);
    uikittest::tapView(browse->segmentControl()->segmentArray().at(1));
    CommunityBrowsePageViewController* recommended = browse->existingRecommentCommunityController();
    ASSERT_NE(recommended, nullptr);
    awaitRefresh(recommended->contentTableView());
    EXPECT_EQ(count(kBrowseRecommend), 1);
    ASSERT_GT(rows(recommended), 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return browse->contentScrollView()->contentOffset().x() == 320; }));
    // The page's rows may still be settling once the scroll has stopped: the picture is taken of
    // the page a person stops to read.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !uikittest::animatesAnything(browse->view()); }));
    uikittest::saveGalleryImage(u"square_communities_recommended.png"_s);
    const auto first = recommended->arr()->first();
    recommended->didSelectRowAtIndexPath(recommended->contentTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(square->calls, QStringList{u"community home %1 %2 0"_s.arg(first->communityId).arg(first->name)});

    // Switching back and forth keeps both pages' rows without loading again.
    const int hotRows = rows(hot());
    browse->changeToIndex(0);
    browse->changeToIndex(1);
    EXPECT_EQ(count(kBrowseRecommend), 1);
    EXPECT_EQ(rows(hot()), hotRows);
}

TEST_F(CommunityBrowseTest, TheReasonLineShowsTheFriendTheTagOrTheRelatedCommunityAndNothingElse)
{
    auto cell = std::unique_ptr<RecommentCommunityCell>(
        ZqBaseTableViewCell::create<RecommentCommunityCell>(UITableViewCellStyle::Default, RecommentCommunityCell::kReuseIdentifier));
    QStringList opened;
    cell->jumpToPersonHome = [&](quint64 uid, const QString& name) { opened << u"user %1 %2"_s.arg(uid).arg(name); };
    cell->jumpToCommmunityHome = [&](quint64 id, const QString& name) { opened << u"community %1 %2"_s.arg(id).arg(name); };
    cell->jumpToSearchResultByHotWord = [&](const QString& word) { opened << u"tag "_s + word; };

    const auto record = [](const QString& type) {
        auto info = std::make_shared<RecommendCommunityInfo>();
        info->communityId = 700;
        info->name = u"摄影社"_s;
        if (type == u"-"_s)
            return info;
        info->recommendReason = std::make_shared<RecommendReasonInfo>();
        info->recommendReason->type = type;
        info->recommendReason->friendInfo = std::make_shared<FriendInfo>();
        info->recommendReason->friendInfo->uid = 100002;
        info->recommendReason->friendInfo->name = u"王刚"_s;
        info->recommendReason->tagName = u"篮球"_s;
        info->recommendReason->community = std::make_shared<FriendCommunityInfo>();
        info->recommendReason->community->communityID = 105;
        info->recommendReason->community->name = u"篮球社"_s;
        return info;
    };
    struct Case {
        QString type; // "-": no reason
        QString shown; // which of: F(riend name) I(n label) T(ag) L(abel 友好团体) N(eighbour name)
        QString title;
        QString opens;
    };
    // Each row is drawn on the cell the previous one used.
    const Case cases[] = {
        {u"user"_s, u"FI"_s, u"王刚"_s, u"user 100002 王刚"_s},
        {u"unknown"_s, QString(), QString(), QString()},
        {u"tags"_s, u"T"_s, u"#篮球#"_s, u"tag 篮球"_s},
        {u"-"_s, QString(), QString(), QString()},
        {u"community"_s, u"LN"_s, u"篮球社"_s, u"community 105 篮球社"_s},
        {u"user"_s, u"FI"_s, u"王刚"_s, u"user 100002 王刚"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        cell->drawRecommentCellWithCommunityInfo(record(c.type));
        QString shown;
        if (!cell->friendNameButton()->isHidden())
            shown += u'F';
        if (!cell->inLabel()->isHidden())
            shown += u'I';
        if (!cell->tagButton()->isHidden())
            shown += u'T';
        if (!cell->friendCommunityLabel()->isHidden())
            shown += u'L';
        if (!cell->neighborCommunityNameButton()->isHidden())
            shown += u'N';
        EXPECT_EQ(shown, c.shown);
        QString title;
        for (UIButton* button : {cell->friendNameButton(), cell->tagButton(), cell->neighborCommunityNameButton()})
            if (!button->isHidden())
                title = button->titleForState(UIControlStateFlag::Normal);
        EXPECT_EQ(title, c.title);
        opened.clear();
        for (UIButton* button : {cell->friendNameButton(), cell->tagButton(), cell->neighborCommunityNameButton()})
            if (!button->isHidden())
                button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(opened.join(u','), c.opens);
    }
}

} // namespace
