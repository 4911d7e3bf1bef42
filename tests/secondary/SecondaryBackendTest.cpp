// The market against the stand-in backend: the module's login and logout hooks make and drop
// its request manager (nothing is sent without one), the unit's 25 seeded deals come ten at a
// time by creation time, a refresh after paging starts over, a failed page ends the loading
// state so the next pull works, and the own list asks for the user in any status.
#include "secondary/SecondaryInterface.h"
#include "secondary/net/SecondaryCache.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/SecondaryListView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhangLei = 100001;

class SecondaryBackendTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(testsupport::signInSeededStudent(server()).isEmpty());
        list = std::make_unique<SecondaryListView>(QRectF(0, 0, 320, 400));
        list->viewInitialize();
    }
    void TearDown() override
    {
        market.handleNotifyDidLogout();
        list.reset();
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        StandInBackendTest::TearDown();
    }

    DealListTableView* table() const { return list->dealTableView(); }
    bool idle() const { return !table()->isRefreshing() && !table()->isLoadingMore(); }
    [[nodiscard]] bool pull()
    {
        table()->refreshData();
        return testsupport::waitUntil([&] { return idle(); }, testsupport::kBackendPatience);
    }
    [[nodiscard]] bool nextPage()
    {
        table()->loadMoreData();
        return testsupport::waitUntil([&] { return idle(); }, testsupport::kBackendPatience);
    }
    QList<QUrlQuery> listQueries()
    {
        QList<QUrlQuery> queries;
        for (const auto& request : server().requests()) {
            if (request.path() == u"/deal/lists"_s)
                queries.append(request.query());
        }
        return queries;
    }
    void script(int status, const QJsonObject& body, int times)
    {
        control(u"/control/script"_s, {{u"path"_s, u"/deal/lists"_s}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, times}});
    }

    SecondaryInterface market;
    std::unique_ptr<SecondaryListView> list;
};

} // namespace

TEST_F(SecondaryBackendTest, TheManagerLivesFromLoginToLogoutAndNothingIsSentWithoutIt)
{
    EXPECT_FALSE(SecondaryCache::shareInstance().netManager()) << "none before the first login";
    ASSERT_TRUE(pull());
    EXPECT_TRUE(list->arrSecondaryList().isEmpty());
    market.handleNotifyDidLogin();
    ASSERT_TRUE(SecondaryCache::shareInstance().netManager());
    ASSERT_TRUE(pull());
    EXPECT_EQ(list->arrSecondaryList().size(), 10);
    market.handleNotifyDidLogout();
    EXPECT_FALSE(SecondaryCache::shareInstance().netManager());
    ASSERT_TRUE(pull());
    EXPECT_EQ(list->arrSecondaryList().size(), 10) << "a pull without a manager changes nothing";
    EXPECT_EQ(count(u"/deal/lists"_s), 1);
}

TEST_F(SecondaryBackendTest, TwentyFiveDealsComeTenAtATimeAfterTheLastDealsTime)
{
    market.handleNotifyDidLogin();
    ASSERT_TRUE(pull());
    ASSERT_EQ(list->arrSecondaryList().size(), 10);
    EXPECT_TRUE(table()->canLoadMore());
    const double tenth = list->arrSecondaryList().at(9).createTime;
    ASSERT_TRUE(nextPage());
    ASSERT_EQ(list->arrSecondaryList().size(), 20);
    EXPECT_TRUE(table()->canLoadMore());
    const double twentieth = list->arrSecondaryList().at(19).createTime;
    ASSERT_TRUE(nextPage());
    ASSERT_EQ(list->arrSecondaryList().size(), 25);
    EXPECT_FALSE(table()->canLoadMore()) << "a page of 5 ends paging";
    EXPECT_FALSE(table()->tableFooterView());

    QSet<QString> ids;
    for (qsizetype i = 0; i < list->arrSecondaryList().size(); ++i) {
        const DealItem& deal = list->arrSecondaryList().at(i);
        ids.insert(deal.dealId);
        EXPECT_EQ(deal.status, DealItem::kStatusOnSale);
        if (i > 0)
            EXPECT_LT(deal.createTime, list->arrSecondaryList().at(i - 1).createTime) << "newest first";
    }
    EXPECT_EQ(ids.size(), 25);

    const QList<QUrlQuery> queries = listQueries();
    ASSERT_EQ(queries.size(), 3);
    EXPECT_EQ(queries.at(0).queryItemValue(u"uptime"_s), u"0"_s);
    EXPECT_DOUBLE_EQ(queries.at(1).queryItemValue(u"uptime"_s).toDouble(), tenth);
    EXPECT_DOUBLE_EQ(queries.at(2).queryItemValue(u"uptime"_s).toDouble(), twentieth);
    for (const QUrlQuery& query : queries) {
        EXPECT_EQ(query.queryItemValue(u"pagesize"_s), u"10"_s);
        EXPECT_EQ(query.queryItemValue(u"uid"_s), u"0"_s);
        EXPECT_EQ(query.queryItemValue(u"status"_s), u"0"_s);
        EXPECT_EQ(query.queryItemValue(u"unitid"_s), u"1001"_s);
    }

    ASSERT_TRUE(pull());
    EXPECT_EQ(list->arrSecondaryList().size(), 10) << "a refresh after paging replaces the list";
    EXPECT_TRUE(table()->canLoadMore());
}

TEST_F(SecondaryBackendTest, AFailedPageOrOneWithoutDataEndsTheLoadingStateAndTheNextPullWorks)
{
    market.handleNotifyDidLogin();
    struct Case {
        const char* name;
        int status;
        QJsonObject body;
    } const cases[] = {
        {"a 500", 500, QJsonObject{{u"msg"_s, u"down"_s}}},
        {"no data", 200, QJsonObject{{u"other"_s, 1}}},
    };
    for (const Case& c : cases) {
        script(c.status, c.body, 1);
        ASSERT_TRUE(pull()) << c.name << ": the refresh ends";
        EXPECT_TRUE(list->arrSecondaryList().isEmpty()) << c.name;
        EXPECT_EQ(table()->refreshHeaderView()->state(), YbQXRefreshTableHeaderView::State::Normal) << c.name;
    }
    ASSERT_TRUE(pull());
    ASSERT_EQ(list->arrSecondaryList().size(), 10);

    script(500, QJsonObject{{u"msg"_s, u"down"_s}}, 1);
    ASSERT_TRUE(nextPage()) << "a failed next page ends its loading too";
    EXPECT_EQ(list->arrSecondaryList().size(), 10) << "and changes nothing";
    EXPECT_TRUE(table()->footerView()->isHidden());
    ASSERT_TRUE(nextPage());
    EXPECT_EQ(list->arrSecondaryList().size(), 20);
}

TEST_F(SecondaryBackendTest, TheOwnListAsksForTheUserInAnyStatus)
{
    market.handleNotifyDidLogin();
    list->setIsPersonalList(true);
    ASSERT_TRUE(pull());
    const QList<QUrlQuery> queries = listQueries();
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.first().queryItemValue(u"uid"_s), QString::number(kZhangLei));
    EXPECT_EQ(queries.first().queryItemValue(u"status"_s), u"255"_s);
    QSet<std::int32_t> statuses;
    for (const DealItem& deal : list->arrSecondaryList()) {
        EXPECT_EQ(deal.uid, kZhangLei);
        statuses.insert(deal.status);
    }
    EXPECT_EQ(statuses, (QSet<std::int32_t>{DealItem::kStatusOnSale, DealItem::kStatusDone, DealItem::kStatusCancel}));
    EXPECT_FALSE(table()->canLoadMore());
}
