// The tutor's screen of juniors' requests against the stand-in backend (张磊 with 12 requests),
// driven offscreen like a finger: the pages, "同意" at once and taken back on the server's
// refusal (row and stored flag), the notice once the server accepted, and the clear through
// its action sheet without network, with success and with failure.
#include "WelcomeScreenTest.h"

#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/view/MyJuniorApplyCell.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace welcome_tutor_requests_test {

class WelcomeTutorRequestsScreenTest : public WelcomeScreenTest {
protected:
    void SetUp() override
    {
        WelcomeScreenTest::SetUp();
        becomeStudent(kTutor, u"2021110101"_s);
        m_agreements = platform::NotificationCenter::defaultCenter().addObserver(
            MyJuniorApplyListViewController::kAddNewJuniorNotification,
            [this](const platform::Notification&) { ++m_agreedNotices; });
    }

    MyJuniorApplyListViewController* open()
    {
        auto* screen = ZqBaseViewController::create<MyJuniorApplyListViewController>();
        push(screen);
        return screen;
    }
    MyJuniorApplyCell* row(MyJuniorApplyListViewController* screen, int index)
    {
        return dynamic_cast<MyJuniorApplyCell*>(cellAt(screen->contentTableView(), index));
    }
    static bool storedAgreed(quint64 junior)
    {
        const JuniorInfoList stored = JuniorAndSeniorDao::instance().getAllJuniorRequestInfoList();
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const JuniorInfoPtr& j) { return j->uid == junior; });
        return found != stored.end() && (*found)->isAgree;
    }
    // Opens the clear sheet from the header's button and chooses "清空".
    void chooseClear(MyJuniorApplyListViewController* screen)
    {
        uikittest::tapView(screen->navigationHeader()->rightButton());
        ASSERT_TRUE(waitFor([] { return !uikittest::shownSheets().isEmpty(); }));
        advance(500ms);
        uikittest::pressSheetButton(uikittest::shownSheets().first(), MyJuniorApplyListViewController::kClearTitle);
        advance(500ms);
    }

    int m_agreedNotices = 0;
    platform::ObserverToken m_agreements;
};

TEST_F(WelcomeTutorRequestsScreenTest, TheRequestsPageByTenAndAgreeingShowsAtOnce)
{
    MyJuniorApplyListViewController* screen = open();
    EXPECT_TRUE(headerShows(screen, u"新生请求"_s));
    EXPECT_EQ(screen->emptyLabel()->text(), u"加载中...."_s);
    ASSERT_TRUE(settlesWith(screen, 10));
    UITableView* table = screen->contentTableView();
    zq_beginLoadMore(table);
    ASSERT_TRUE(settlesWith(screen, 12));
    EXPECT_EQ(loadMoreFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(JuniorAndSeniorDao::instance().getAllJuniorRequestInfoList().size(), 12);

    MyJuniorApplyCell* first = row(screen, 0);
    ASSERT_TRUE(first);
    const quint64 junior = first->uid();
    EXPECT_EQ(first->agreementBtn()->titleForState(UIControlStateFlag::Normal), u"同意"_s);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 56);
    uikittest::tapView(first->agreementBtn());
    MyJuniorApplyCell* agreed = row(screen, 0);
    EXPECT_EQ(agreed->agreementBtn()->titleForState(UIControlStateFlag::Normal), u"已同意"_s) << "at once";
    EXPECT_FALSE(agreed->agreementBtn()->isEnabled());
    EXPECT_EQ(m_agreedNotices, 0) << "the notice waits for the server";
    ASSERT_TRUE(waitFor([&] { return m_agreedNotices == 1; }));
    ASSERT_TRUE(countedWorkDone());
    EXPECT_TRUE(storedAgreed(junior));
    const QJsonObject body = QJsonDocument::fromJson(lastRequest(u"/pwlqs/older/agreeApplyCoach"_s).body()).object();
    EXPECT_EQ(body.value(u"newer_uuid"_s).toVariant().toString(), QString::number(junior));
    table->setContentOffset(QPointF(0, 0));
    advance(300ms);
    uikittest::saveGalleryImage(u"find_friend_junior_requests_agreed.png"_s);
}

TEST_F(WelcomeTutorRequestsScreenTest, ARefusedAgreementTakesTheRowAndTheStoredFlagBack)
{
    MyJuniorApplyListViewController* screen = open();
    ASSERT_TRUE(settlesWith(screen, 10));
    const quint64 junior = row(screen, 1)->uid();
    script(u"/pwlqs/older/agreeApplyCoach"_s, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, false, 1, 1000);
    uikittest::tapView(row(screen, 1)->agreementBtn());
    EXPECT_TRUE(screen->juniorsArray().at(1)->isAgree);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_TRUE(storedAgreed(junior)) << "stored before the server answers";

    ASSERT_TRUE(waitFor([&] { return !screen->juniorsArray().at(1)->isAgree; }));
    MyJuniorApplyCell* back = row(screen, 1);
    EXPECT_EQ(back->agreementBtn()->titleForState(UIControlStateFlag::Normal), u"同意"_s);
    EXPECT_TRUE(back->agreementBtn()->isEnabled());
    ASSERT_TRUE(countedWorkDone());
    EXPECT_FALSE(storedAgreed(junior));
    EXPECT_EQ(m_agreedNotices, 0);
}

TEST_F(WelcomeTutorRequestsScreenTest, ClearingNeedsTheNetworkAndTheServersYes)
{
    MyJuniorApplyListViewController* screen = open();
    ASSERT_TRUE(settlesWith(screen, 10));

    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    chooseClear(screen);
    EXPECT_EQ(count(u"/pwlqs/older/clearApplyCoach"_s), 0) << "nothing sent without network";
    EXPECT_EQ(screen->juniorsArray().size(), 10);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);

    script(u"/pwlqs/older/clearApplyCoach"_s, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}}, false, 1, 800);
    chooseClear(screen);
    ASSERT_TRUE(screen->maskView()) << "the overlay while the clear runs";
    EXPECT_EQ(screen->maskView()->detailsLabelText(), u"正在清空..."_s);
    ASSERT_TRUE(waitFor([&] { return shownErrorToasts().contains(u"清空失败"_s); }));
    EXPECT_FALSE(screen->maskView());
    EXPECT_EQ(screen->juniorsArray().size(), 10);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(JuniorAndSeniorDao::instance().getAllJuniorRequestInfoList().size(), 10) << "the store stays";
    advance(2500ms);

    chooseClear(screen);
    ASSERT_TRUE(waitFor([&] { return screen->juniorsArray().isEmpty(); }));
    EXPECT_FALSE(screen->maskView());
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(screen->emptyView()->isHidden()) << "the empty view keeps its state";
    ASSERT_TRUE(countedWorkDone());
    EXPECT_TRUE(JuniorAndSeniorDao::instance().getAllJuniorRequestInfoList().isEmpty());
}

TEST_F(WelcomeTutorRequestsScreenTest, AJuniorWithNoSexShowsNoMarkInAReusedRow)
{
    MyJuniorApplyListViewController* screen = open();
    ASSERT_TRUE(settlesWith(screen, 10));
    MyJuniorApplyCell* cell = row(screen, 0);
    ASSERT_TRUE(cell);
    cell->setSexType(2);
    EXPECT_FALSE(cell->sexImageView()->image().isNull());
    cell->setSexType(7);
    EXPECT_FALSE(cell->sexImageView()->image().isNull()) << "an unknown value keeps the mark";
    cell->setSexType(0);
    EXPECT_TRUE(cell->sexImageView()->image().isNull());
    const QRectF avatar = cell->avaterView()->frame();
    EXPECT_EQ(cell->sexImageView()->frame().bottomRight(), avatar.bottomRight());
}

} // namespace welcome_tutor_requests_test
