// The received and sent flower lists driven offscreen against a recording item service: pages
// of 20 asked by start position until a short or empty page, the loading row's states, a failed
// load, names from the directory (the id for an unknown user), a row's look and tap, the send
// notice reloading the sent list only, and pulls during a next page and during a refresh.
#include "FlowerListFixture.h"

#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerInfoListViewController.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kOwner = 200002;

class FlowerInfoListViewControllerTest : public FlowerListFixture {
protected:
    FlowerInfoListViewController* open(int listType)
    {
        auto* list = new FlowerInfoListViewController;
        list->setFlowerInfoType(std::uint64_t(listType));
        list->setQwUid(kOwner);
        host(list);
        return list;
    }
    bool settled(FlowerInfoListViewController* list, qsizetype held)
    {
        return waitAdvancing([&] {
            return !list->pager()->bRefreshLoading() && !list->pager()->moreLoading() && !list->pager()->hasRequest()
                && list->flowerInfoArray().size() == held;
        });
    }
    static void scrollToEnd(FlowerInfoListViewController* list)
    {
        UITableView* table = list->tableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    }
    // A finger pulls the list 70 points down and lets go.
    static void pull(FlowerInfoListViewController* list)
    {
        list->tableView()->setContentOffset(QPointF(0, -70));
        list->scrollViewDidEndDragging(list->tableView(), false);
    }
    static QString loadingRow(FlowerInfoListViewController* list)
    {
        const UIView* row = list->pager()->loadMoreView();
        if (!row)
            return u"none"_s;
        return row->isHidden() ? u"hidden"_s : list->pager()->loadMoreLabel()->text();
    }
    static QStringList names(FlowerInfoListViewController* list)
    {
        QStringList found;
        for (const PersonFlowerList& row : list->flowerInfoArray())
            found << row.name;
        return found;
    }
};

TEST_F(FlowerInfoListViewControllerTest, PagesOfTwentyThenAnEmptyPageRemoveTheLoadingRow)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    script(kReceivedPath, 20, QJsonArray());
    FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
    EXPECT_TRUE(list->pager()->firstLoading());
    EXPECT_TRUE(list->pager()->refreshHeaderView()->isRefreshLoading()) << "the first load is a refresh";
    ASSERT_TRUE(settled(list, 20));
    EXPECT_FALSE(list->pager()->firstLoading());
    EXPECT_FALSE(list->pager()->bFinishLoadAllData());
    EXPECT_EQ(list->pager()->pageStart(), 20u);
    const QJsonObject body = QJsonDocument::fromJson(recorder.requestsTo(kReceivedPath).first().body()).object();
    EXPECT_EQ(body.value(u"tuid"_s).toInteger(), qint64(kOwner));
    EXPECT_FALSE(body.contains(u"order"_s)) << "the server's own order";

    scrollToEnd(list);
    EXPECT_EQ(loadingRow(list), u"正在加载应用…"_s);
    EXPECT_EQ(list->pager()->loadMoreLabel()->frame().x(), 40);
    ASSERT_TRUE(settled(list, 20));
    EXPECT_EQ(askedPositions(kReceivedPath), (QList<int>{0, 20}));
    EXPECT_TRUE(list->pager()->bFinishLoadAllData());
    EXPECT_EQ(loadingRow(list), u"none"_s) << "the last page of a non-empty list removes the loading row";
    EXPECT_EQ(list->tableView()->tableFooterView(), nullptr);
    scrollToEnd(list);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(askedPositions(kReceivedPath).size(), 2) << "nothing after the last page";
}

TEST_F(FlowerInfoListViewControllerTest, TheFirstPageDecidesWhatTheLoadingRowShows)
{
    struct Case {
        const char* name;
        int rows;
        bool failing;
        QString loadingRow;
        bool finished;
    } const cases[] = {
        {"19 rows end the list", 19, false, u"none"_s, true},
        {"an empty list says so", 0, false, u"暂无数据"_s, true},
        {"a failed load keeps the list open", 0, true, u"none"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(kReceivedPath, 0, flowerRows(0, c.rows));
        setFailing(c.failing);
        recorder.server.clearRequestLog();
        FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
        ASSERT_TRUE(settled(list, c.rows));
        EXPECT_EQ(loadingRow(list), c.loadingRow);
        EXPECT_EQ(list->pager()->bFinishLoadAllData(), c.finished);
        EXPECT_FALSE(list->pager()->refreshHeaderView()->isRefreshLoading()) << "the header closed";
        if (c.loadingRow == u"暂无数据") {
            EXPECT_EQ(list->pager()->loadMoreLabel()->frame().x(), 70);
            const auto* spinner = dynamic_cast<UIActivityIndicatorView*>(
                list->pager()->loadMoreView()->viewWithTag(PagingFooterView::kIndicatorTag));
            ASSERT_NE(spinner, nullptr);
            EXPECT_FALSE(spinner->isAnimating());
        }
        if (c.failing)
            EXPECT_TRUE(toasts().contains(u"鲜花服务忙"_s));
        // Fewer than 20 rows never ask for more, ended or not.
        scrollToEnd(list);
        advance(std::chrono::milliseconds(300));
        EXPECT_EQ(askedPositions(kReceivedPath), QList<int>{0});
    }
}

TEST_F(FlowerInfoListViewControllerTest, RowsShowTheDirectorysNamesAndOpenTheHomePage)
{
    directory->unknown.insert(FlowerPeopleDirectory::kFirstUid + 2);
    script(kReceivedPath, 0, flowerRows(0, 3));
    FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
    ASSERT_TRUE(settled(list, 3));
    EXPECT_EQ(names(list), (QStringList{u"花友0"_s, u"花友1"_s, u"800002"_s})) << "an unknown user is named by the id";

    UITableViewCell* cell = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_NE(cell, nullptr);
    auto* name = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(FlowerInfoListViewController::kNameTag));
    auto* count = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(FlowerInfoListViewController::kCountTag));
    auto* badge = cell->contentView()->viewWithTag(FlowerInfoListViewController::kCountBackgroundTag);
    ASSERT_TRUE(name && count && badge);
    EXPECT_EQ(name->text(), u"花友1"_s);
    EXPECT_GT(name->frame().width(), 0);
    EXPECT_LE(name->frame().width(), 165);
    EXPECT_EQ(count->text(), u"99"_s);
    EXPECT_EQ(count->frame().x(), name->frame().x() + name->frame().width() + 5) << "the count follows the name";
    EXPECT_EQ(badge->frame(), count->frame());
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 64);
    advance(std::chrono::milliseconds(500)); // the header has closed
    uikittest::saveGalleryImage(u"flower_info_list.png"_s);

    list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(2, 0));
    EXPECT_EQ(homes->opened, QStringList{u"800002 800002"_s});
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; })) << "the home page is pushed";
}

TEST_F(FlowerInfoListViewControllerTest, GivingFlowersReloadsTheSentListOnly)
{
    script(kReceivedPath, 0, flowerRows(0, 2));
    script(kSentPath, 0, flowerRows(0, 1, true));
    FlowerInfoListViewController* received = open(PersonFlowerList::kReceivedList);
    FlowerInfoListViewController* sent = open(PersonFlowerList::kSentList);
    ASSERT_TRUE(settled(received, 2));
    ASSERT_TRUE(settled(sent, 1));
    script(kSentPath, 0, flowerRows(0, 2, true));
    platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifyPersonSendFlowerInfoUpdated, QVariantMap{});
    ASSERT_TRUE(settled(sent, 2)) << "the sent list reloads from the start";
    EXPECT_EQ(askedPositions(kSentPath), (QList<int>{0, 0}));
    EXPECT_EQ(askedPositions(kReceivedPath), QList<int>{0}) << "the received list ignores it";
    EXPECT_EQ(sent->flowerInfoArray().at(1).name, u"花友1"_s);
}

TEST_F(FlowerInfoListViewControllerTest, APullCancelsANextPageAndItsReplyReplacesTheList)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    script(kReceivedPath, 20, flowerRows(20, 20));
    FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
    ASSERT_TRUE(settled(list, 20));
    scrollToEnd(list);
    ASSERT_TRUE(list->pager()->moreLoading());
    script(kReceivedPath, 0, flowerRows(50, 20));
    pull(list);
    EXPECT_TRUE(list->pager()->bRefreshLoading());
    ASSERT_TRUE(settled(list, 20));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(list->flowerInfoArray().size(), 20) << "the cancelled page added nothing";
    EXPECT_EQ(list->flowerInfoArray().first().name, u"花友50"_s);
    EXPECT_EQ(list->flowerInfoArray().last().name, u"花友69"_s);
    EXPECT_EQ(list->pager()->pageStart(), 20u);
    EXPECT_EQ(askedPositions(kReceivedPath).last(), 0);
}

TEST_F(FlowerInfoListViewControllerTest, APageWhoseNamesAreStillLookedUpIsDroppedByAPull)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    script(kReceivedPath, 20, flowerRows(20, 20));
    FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
    ASSERT_TRUE(settled(list, 20));
    directory->hold(FlowerPeopleDirectory::kFirstUid + 20);
    scrollToEnd(list);
    ASSERT_TRUE(waitAdvancing([&] { return directory->isHolding(); })) << "page two came and is being named";
    script(kReceivedPath, 0, flowerRows(50, 20));
    pull(list);
    directory->release();
    ASSERT_TRUE(waitAdvancing([&] {
        return !list->pager()->bRefreshLoading() && !list->flowerInfoArray().isEmpty()
            && list->flowerInfoArray().first().name == u"花友50";
    }));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(list->flowerInfoArray().size(), 20) << "the replaced page added nothing";
    EXPECT_EQ(list->flowerInfoArray().last().name, u"花友69"_s);
    EXPECT_EQ(list->pager()->pageStart(), 20u);
}

TEST_F(FlowerInfoListViewControllerTest, APullDuringARefreshDoesNothing)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    FlowerInfoListViewController* list = open(PersonFlowerList::kReceivedList);
    ASSERT_TRUE(list->pager()->bRefreshLoading());
    pull(list);
    list->zqRefreshTableHeaderDidTriggerRefresh(list->pager()->refreshHeaderView());
    ASSERT_TRUE(settled(list, 20));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(askedPositions(kReceivedPath), QList<int>{0});
}

} // namespace
