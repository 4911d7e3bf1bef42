// The daily sign-in as 张磊 meets it against the stand-in backend: after his login the floating
// button shows over the main tabs; a tap opens the sign-in screen, which signs him in (200) and
// takes the button away; his next login shows no button. From the screen's list the vote item
// opens the vote page, whose "receivePoint" link closes it and asks for the earn-points screen;
// the backend never serves either signal address.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"
#include "WebEngineForTests.h"

#include "experience/controller/HqGetScoreViewController.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/controller/VoteWebViewController.h"

#include "shell/MainTabViewController.h"
#include "shell/SuspendButtonManager.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kSignInAccount = u"zhanglei1"_s;
const QString kSignInPassword = u"tv100001"_s;
constexpr auto kSignInPatience = 60s;

class FloatingSignInEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kSignInPatience);
        BackendTest::TearDown();
    }

    static bool buttonShown()
    {
        if (!SuspendButtonManager::exists())
            return false;
        SuspendButtonManager& manager = SuspendButtonManager::instance();
        return manager.isBtnFloatExist() && !manager.isHidden();
    }

    static UINavigationController* currentStack(MainTabViewController* tabs)
    {
        UIViewController* top = tabs->getTopPresentedViewController();
        return top ? top->navigationController() : nullptr;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(FloatingSignInEndToEndTest, TheButtonSignsInAndGoesAndTheVotePageSignalsAreAnsweredByTheApp)
{
    ASSERT_TRUE(webEnginePreparedForTests());
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kSignInAccount, kSignInPassword);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(testsupport::waitUntil(buttonShown, kSignInPatience)) << "not signed in today yet";
    UINavigationController* stack = currentStack(tabs);
    ASSERT_TRUE(stack);

    uikittest::tapView(SuspendButtonManager::instance().getFloatButton());
    HqSingnInViewController* screen = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return (screen = dynamic_cast<HqSingnInViewController*>(stack->topViewController())) != nullptr;
    }, kSignInPatience)) << "the tap's animation ends on the sign-in screen";
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !SuspendButtonManager::exists(); }, kSignInPatience))
        << "the sign-in takes the button away";
    EXPECT_EQ(requestCount(u"/ajax/sign/usersign"_s), 1);
    EXPECT_TRUE(screen->mLabSignInSuccess()->text().startsWith(u"签到成功"_s)) << screen->mLabSignInSuccess()->text().toStdString();

    // His level rose: the draw offer, which "以后再抽" only closes.
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().size() == 1; }, kSignInPatience));
    UIAlertView* offer = uikittest::shownAlerts().first();
    EXPECT_EQ(offer->title(), u"抽奖"_s);
    const QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(offer);
    ASSERT_FALSE(buttons.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(buttons.first()); }, kSignInPatience));
    uikittest::pressAlertButton(offer, u"以后再抽"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, kSignInPatience));
    EXPECT_EQ(stack->topViewController(), screen);

    // The vote row opens the vote page.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->actionItemArray().isEmpty() && !screen->maskViewLoad(); },
                                       kSignInPatience));
    const auto& rows = screen->actionItemArray();
    const auto vote = std::find_if(rows.begin(), rows.end(), [](const ActionItemExt& row) { return row.strItemCode == u"VOTE"_s; });
    ASSERT_NE(vote, rows.end());
    const int voteRow = int(vote - rows.begin());
    UITableView* table = screen->mTableView();
    screen->contentScrollView()->setContentOffset(QPointF(0, table->frame().y() + 44.0 * voteRow - 200));
    const NSIndexPath path = NSIndexPath::indexPathForRow(voteRow, 0);
    uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center());
    VoteWebViewController* page = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return (page = dynamic_cast<VoteWebViewController*>(stack->topViewController())) != nullptr;
    }, kSignInPatience));
    EXPECT_EQ(page->title(), u"参与校园投票"_s);
    EXPECT_EQ(page->url().path(), u"/morePoint/vote"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentWebpageTitle() == u"校园投票"_s; }, kSignInPatience))
        << page->currentWebpageTitle().toStdString();

    // The page follows its receive link, built from its own return link: the earn-points screen
    // takes its place above the sign-in screen.
    page->webView()->evaluateJavaScript(
        u"location.href = document.querySelector('a').href.replace('returnBack', 'receivePoint');"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<UIViewController*> shown = stack->viewControllers();
        return shown.size() >= 2 && dynamic_cast<HqGetScoreViewController*>(shown.last()) && shown.at(shown.size() - 2) == screen;
    }, kSignInPatience)) << "the page is replaced by the earn-points screen";
    EXPECT_EQ(requestCount(u"/morePoint/receivePoint"_s), 0);
    EXPECT_EQ(requestCount(u"/morePoint/returnBack"_s), 0);

    // The next login finds him signed in: no button.
    stack->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(shelltest::logOut(m_screens, kSignInPatience));
    const int asked = requestCount(u"/ajax/sign/gettodaystatus"_s);
    tabs = shelltest::logIn(m_screens, kSignInAccount, kSignInPassword);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/ajax/sign/gettodaystatus"_s) > asked; }, kSignInPatience));
    testsupport::spinFor(300ms); // the answer's way back to the main queue; nothing to wait for
    EXPECT_FALSE(buttonShown());
}
