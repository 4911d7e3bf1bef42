// The freshman welcome as its users meet it, against the stand-in backend: the application
// started the way its entry point starts it and each user logged in on the login screen. 林小雨,
// a junior of this intake, applies to the tutor 张磊 from his detail; logged in as 张磊, her
// application arrives as an unread application message, his requests list her and his "同意"
// is accepted; logged in as 林小雨 again, her seniors show him.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/controller/MySeniorBrothersAndSistersCompleteViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorTutorDetailInfoViewController.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/view/MyJuniorApplyCell.h"

#include "chat/controller/RecentViewController.h"
#include "im/service/IMService.h"
#include "message/db/MsgDao.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/NotificationCenter.h"
#include "testsupport/Wait.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace freshman_welcome_end_to_end_test {

// 林小雨 logs in by student number; 张磊 by his pass account.
const QString kJuniorAccount = u"2025110101@1001"_s;
const QString kJuniorPassword = u"tv100031"_s;
constexpr quint64 kJunior = 100031;
const QString kTutorAccount = u"zhanglei1"_s;
const QString kTutorPassword = u"tv100001"_s;
constexpr quint64 kTutor = 100001;
constexpr auto kPatience = 60s;

class FreshmanWelcomeEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // The junior's first-run guide is the registration's to test: her logins go straight on.
        control(u"/control/users/100031"_s, QJsonObject{{u"guided"_s, true}});
        m_agreed = platform::NotificationCenter::defaultCenter().addObserver(
            MyJuniorApplyListViewController::kAddNewJuniorNotification,
            [this](const platform::Notification&) { ++m_agreements; });
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        m_agreed.reset();
        BackendTest::TearDown();
    }

    // Logs the user in on the login screen in front and waits until the IM link is online.
    bool logIn(const QString& account, const QString& password)
    {
        MainTabViewController* tabs = shelltest::logIn(m_screens, account, password);
        if (!tabs)
            return false;
        // The welcome's screens are pushed over the conversation list, which must be in front.
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(navigation()));
        return testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; },
                                      kPatience);
    }
    bool logOut()
    {
        return shelltest::logOut(m_screens, kPatience)
            && testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Offline; },
                                      kPatience);
    }
    // Pushes the screen over the conversation list and waits for its first refresh to end.
    template<typename Screen>
    Screen* open()
    {
        auto* screen = ZqBaseViewController::create<Screen>();
        shelltest::conversationList()->navigationController()->pushViewController(screen, false);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return !screen->records().isEmpty() && !zq_refreshControl(screen->contentTableView())->isRefreshing(); },
            kPatience));
        return screen;
    }
    static UINavigationController* navigation() { return shelltest::conversationList()->navigationController(); }
    template<typename Page>
    static int rowOf(const Page& records, quint64 uid)
    {
        const auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) { return record->uid == uid; });
        return found == records.end() ? -1 : int(found - records.begin());
    }
    static UITableViewCell* cellAt(UITableView* table, int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        testsupport::spinFor(100ms);
        return table->cellForRowAtIndexPath(path);
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    int m_agreements = 0;
    platform::ObserverToken m_agreed;
};

TEST_F(FreshmanWelcomeEndToEndTest, AJuniorAppliesTheTutorAgreesAndTheJuniorSeesHerSenior)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    ASSERT_TRUE(logIn(kJuniorAccount, kJuniorPassword));

    // 林小雨 finds 张磊 among the seniors she can apply to and applies from his detail.
    auto* seniors = open<FindMySeniorViewController>();
    const int tutorRow = rowOf(seniors->findMySeniorsArray(), kTutor);
    ASSERT_GE(tutorRow, 0) << "张磊 is on the first page";
    uikittest::tapView(cellAt(seniors->contentTableView(), tutorRow));
    SeniorTutorDetailInfoViewController* detail = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        detail = dynamic_cast<SeniorTutorDetailInfoViewController*>(navigation()->topViewController());
        return detail && uikittest::takesTouches(detail->btnApplyForTutor())
            && requestCount(u"/pwlqs/newer/judgeApplyCoach/newer_uuid/%1/older_uuid/%2"_s.arg(kJunior).arg(kTutor)) == 1;
    }, kPatience));
    // The check's answer makes the button act.
    testsupport::spinFor(500ms);
    uikittest::tapView(detail->btnApplyForTutor());
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail->isAppliedForTutor(); }, kPatience));
    EXPECT_EQ(detail->btnApplyForTutor()->titleForState(UIControlStateFlag::Normal), u"已经申请"_s);
    // The success message covers the window for two seconds, the login screen's button too.
    ASSERT_TRUE(testsupport::waitUntil([] {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return !hud || !hud->isShowing();
    }, kPatience));
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    ASSERT_TRUE(logOut());

    // 张磊 meets the application unread, finds her among his requests and agrees.
    ASSERT_TRUE(logIn(kTutorAccount, kTutorPassword));
    bool unread = false;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        testsupport::StandInBackendTest::inBackground([&] { unread = WelcomeNewCategoryService::haveLastUnReadJuniorInfo(); });
        return unread;
    }, kPatience)) << "the application message 62/6202 arrived unread";
    auto* requests = open<MyJuniorApplyListViewController>();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (rowOf(requests->juniorsArray(), kJunior) >= 0)
            return true;
        UITableView* table = requests->contentTableView();
        if (!zq_loadMoreControl(table)->isRefreshing())
            zq_beginLoadMore(table);
        return false;
    }, kPatience)) << "her request is listed";
    const int juniorRow = rowOf(requests->juniorsArray(), kJunior);
    auto* cell = dynamic_cast<MyJuniorApplyCell*>(cellAt(requests->contentTableView(), juniorRow));
    ASSERT_TRUE(cell);
    uikittest::tapView(cell->agreementBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_agreements == 1; }, kPatience)) << "the server accepted";
    EXPECT_TRUE(requests->juniorsArray().at(juniorRow)->isAgree);
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    ASSERT_TRUE(logOut());

    // 林小雨 again: her seniors show 张磊.
    ASSERT_TRUE(logIn(kJuniorAccount, kJuniorPassword));
    auto* mine = open<MySeniorBrothersAndSistersCompleteViewController>();
    EXPECT_GE(rowOf(mine->mySeniorsArray(), kTutor), 0);
    navigation()->popToRootViewControllerAnimated(false);
}

} // namespace freshman_welcome_end_to_end_test
