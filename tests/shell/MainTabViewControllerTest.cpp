#include "shell/MainTabViewController.h"
#include "shell/SuspendButtonManager.h"
#include "shell/core/InterfaceFactory.h"

#include "chat/controller/MessageContainerViewController.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "news/NewsInterface.h"
#include "news/controller/NewsViewController.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/MineViewController.h"
#include "square/LifeSquareInterface.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/FriendCircleViewController.h"

#include "im/service/IMService.h"
#include "login/session/LoginKivLogout.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TovaneNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "ShellScreenSetup.h"
#include "UIKitTestSupport.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace std::chrono_literals;

namespace {

// Root screens that count the refreshes their module asks of them.
class CountingFriendCircle : public FriendCircleViewController {
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

class CountingSquare : public LifeSquareContainerViewController {
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

// The real modules, making counting screens; their refresh calls are the modules' own.
class CountingWeibo : public WeiboInterfaceInstance {
public:
    UIViewController* createWeiBoFriendCircle() override { return ZqBaseViewController::create<CountingFriendCircle>(); }
};

class CountingLifeSquare : public LifeSquareInterface {
public:
    UIViewController* createLifeSquareContainerViewController() override
    {
        return ZqBaseViewController::create<CountingSquare>();
    }
};

// The points module answering today's sign-in status from a table.
class FakeExperience : public ExperienceInterfaceInstance {
public:
    std::shared_ptr<RequestResult> getSignInTodayStutas(const QVariant&) override
    {
        ++asked;
        return answer;
    }
    UIViewController* singnInViewController() override
    {
        auto* screen = new UIViewController;
        signInScreen = screen;
        return screen;
    }
    std::shared_ptr<RequestResult> answer;
    std::atomic<int> asked = 0; // the status is asked on a global queue
    QPointer<UIViewController> signInScreen; // the last sign-in screen made
};

class MainTabViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        useShellScreenSetup();
        InterfaceFactory& registry = InterfaceFactory::factory();
        NewsInterface::registerInterface(registry);
        PersonalHomeInterfaceInstance::registerInterface(registry);
        registry.registerCreator(InterfaceFactory::kWeiboInterface, [] { return std::make_shared<CountingWeibo>(); });
        registry.registerCreator(InterfaceFactory::kLifeSquareInterface,
                                 [] { return std::make_shared<CountingLifeSquare>(); });
        setAccount(100001, 1001);
        m_front = new UIViewController;
        window->setRootViewController(m_front);
    }

    void TearDown() override
    {
        endImLink();
        if (MainTabViewController::hasInstance()) {
            MainTabViewController::instance().dismiss();
            clock->advance(MainTabViewController::kDismissDelay);
        }
        testsupport::spinFor(10ms); // let the dismissed tab bar go
        setNavigationHeaderFactory({});
        UIKitTest::TearDown();
    }

    // The chat tab lets the IM link connect, and its queue lives for the process: the link is
    // ended as a logout ends it, and its queue has finished that work before the process exits.
    static void endImLink()
    {
        const std::shared_ptr<im::IMService> service = im::IMService::instance();
        service->setCanConnect(false);
        platform::NotificationCenter::defaultCenter().post(LoginKivLogout::kAfterLogoutNotification);
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    }

    static void setAccount(std::uint64_t uid, std::uint32_t unit)
    {
        CurUserInfo::instance().setQwUid(uid);
        CurUserInfo::instance().setDwUnitId(unit);
    }

    // The login's part: the tab bar over the front screen, without animation.
    MainTabViewController& presentTabs()
    {
        MainTabViewController& tabs = MainTabViewController::instance();
        m_front->presentViewController(&tabs, false);
        window->layoutIfNeeded();
        return tabs;
    }

    void tapTab(MainTabViewController& tabs, qsizetype index)
    {
        window->layoutIfNeeded();
        UIView* button = tabs.tabBar()->viewForItem(tabs.viewControllers().at(index)->tabBarItem().get());
        ASSERT_TRUE(button);
        uikittest::tap(button->convertPointToView(button->bounds().center(), nullptr));
        advance(400ms); // a pop to the root runs its slide
    }

    testsupport::TempSandbox m_sandbox;
    testsupport::FakeServices m_services;
    UIViewController* m_front = nullptr; // owned by the window
};

QString headerTitle(UIViewController* screen)
{
    auto* base = dynamic_cast<ZqBaseViewController*>(screen);
    if (!base)
        return {};
    screen->view();
    UILabel* title = base->navigationHeader()->centerTitleLabel();
    return title ? title->text() : QString();
}

TEST_F(MainTabViewControllerTest, FiveStacksHoldTheModulesRootScreensUnderTheirTabItems)
{
    MainTabViewController& tabs = MainTabViewController::instance();
    struct Tab {
        UIViewController* root;
        std::function<bool(UIViewController*)> isModuleScreen;
        QString title;
    };
    const Tab expected[] = {
        {tabs.newsController(), [](UIViewController* c) { return dynamic_cast<NewsViewController*>(c) != nullptr; },
         QStringLiteral("新闻")},
        {tabs.friendCircleController(),
         [](UIViewController* c) { return dynamic_cast<FriendCircleViewController*>(c) != nullptr; },
         QStringLiteral("朋友圈")},
        {tabs.squareController(),
         [](UIViewController* c) { return dynamic_cast<LifeSquareContainerViewController*>(c) != nullptr; },
         QStringLiteral("广场")},
        {tabs.recentListController(),
         [](UIViewController* c) { return dynamic_cast<MessageContainerViewController*>(c) != nullptr; },
         QStringLiteral("聊天")},
        {tabs.homeController(), [](UIViewController* c) { return dynamic_cast<MineViewController*>(c) != nullptr; },
         QStringLiteral("我")},
    };
    ASSERT_EQ(tabs.viewControllers().size(), std::size(expected));
    EXPECT_TRUE(tabs.recentListController()->isViewLoaded()) << "the chat container is built before it shows";
    for (qsizetype index = 0; index < tabs.viewControllers().size(); ++index) {
        SCOPED_TRACE(index);
        const Tab& tab = expected[index];
        auto* stack = dynamic_cast<UINavigationController*>(tabs.viewControllers().at(index));
        ASSERT_TRUE(stack);
        EXPECT_TRUE(stack->isNavigationBarHidden());
        ASSERT_EQ(stack->viewControllers(), QList<UIViewController*>{tab.root});
        EXPECT_TRUE(tab.isModuleScreen(tab.root));
        // The friend-circle, chat and square tabs' headers hold their own title bars (the scope
        // drop-down, the switch between their pages).
        const bool ownTitleBar = index == MainTabViewController::FriendCircleTab || index == MainTabViewController::ChatTab
                                 || index == MainTabViewController::SquareTab;
        EXPECT_EQ(headerTitle(tab.root), ownTitleBar ? QString() : tab.title);

        const UITabBarItem* item = stack->tabBarItem().get();
        EXPECT_EQ(item, tab.root->tabBarItem().get()) << "the stack shows its root's item";
        EXPECT_EQ(item->title(), tab.title);
        EXPECT_EQ(item->image().size(), QSizeF(27, 27));
        EXPECT_EQ(item->selectedImage().size(), QSizeF(27, 27));
        EXPECT_NE(item->image().image(), item->selectedImage().image()) << "a picture of its own when selected";
        EXPECT_EQ(item->titleFont(UIControlStateFlag::Normal), UIFont::systemFontOfSize(11));
        EXPECT_EQ(item->titlePositionAdjustment(), QPointF(0, -3));
        const bool centre = index == MainTabViewController::SquareTab;
        EXPECT_EQ(item->imageInsets(), centre ? (UIEdgeInsets{3, 0, -3, 0}) : (UIEdgeInsets{-3, 0, 3, 0}));
        EXPECT_EQ(item->titleColor(UIControlStateFlag::Normal), centre ? QColor(Qt::white) : QColor(0x95, 0x95, 0x95));
        EXPECT_EQ(item->titleColor(UIControlStateFlag::Selected), centre ? QColor(Qt::white) : QColor(0xf8, 0xb2, 0x2c));
    }
    EXPECT_FALSE(tabs.tabBar()->backgroundImage().isNull());
}

TEST_F(MainTabViewControllerTest, EachAccountStartsOnTheNewsTabOnceThenOnTheSquare)
{
    struct Case {
        std::uint64_t uid;
        std::uint32_t unit;
        qsizetype selected;
        const char* why;
    };
    const Case cases[] = {
        {100001, 1001, MainTabViewController::NewsTab, "first time of the account"},
        {100001, 1001, MainTabViewController::SquareTab, "the same account again"},
        {100002, 1001, MainTabViewController::NewsTab, "another user of the unit"},
        {100001, 1002, MainTabViewController::NewsTab, "the same user id in another unit"},
        {100001, 1002, MainTabViewController::SquareTab, "that account again"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        setAccount(row.uid, row.unit);
        MainTabViewController& tabs = presentTabs();
        EXPECT_EQ(tabs.selectedIndex(), row.selected);
        EXPECT_EQ(tabs.currentSelectedCtrlIndex(), 0u) << "the recorded index starts at 0 whatever shows";
        tabs.dismiss();
        clock->advance(MainTabViewController::kDismissDelay);
        ASSERT_FALSE(MainTabViewController::hasInstance());
    }
}

TEST_F(MainTabViewControllerTest, TappingTheSelectedFriendCircleOrSquareRefreshesItsRootOnly)
{
    MainTabViewController& tabs = presentTabs();
    auto* friendCircle = static_cast<CountingFriendCircle*>(tabs.friendCircleController());
    auto* square = static_cast<CountingSquare*>(tabs.squareController());

    tapTab(tabs, MainTabViewController::SquareTab);
    EXPECT_EQ(square->refreshes, 0) << "changing to the tab is no refresh";
    tapTab(tabs, MainTabViewController::SquareTab);
    EXPECT_EQ(square->refreshes, 1);

    // With a pushed screen on top the tap only pops back to the root.
    square->navigationController()->pushViewController(new UIViewController, false);
    tapTab(tabs, MainTabViewController::SquareTab);
    EXPECT_EQ(square->refreshes, 1);
    EXPECT_EQ(square->navigationController()->topViewController(), square);

    tapTab(tabs, MainTabViewController::FriendCircleTab);
    tapTab(tabs, MainTabViewController::FriendCircleTab);
    EXPECT_EQ(friendCircle->refreshes, 1);
    EXPECT_EQ(square->refreshes, 1);

    // Other tabs have nothing to refresh.
    tapTab(tabs, MainTabViewController::NewsTab);
    tapTab(tabs, MainTabViewController::NewsTab);
    EXPECT_EQ(friendCircle->refreshes, 1);
    EXPECT_EQ(square->refreshes, 1);
}

TEST_F(MainTabViewControllerTest, UserTabChangesAreReportedByTheirNewIndex)
{
    // A returning account starts on the square with the recorded index still 0.
    platform::UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("IS_NOT_FIRST_ENTER_(100001|1001)"));
    MainTabViewController& tabs = presentTabs();
    ASSERT_EQ(tabs.selectedIndex(), MainTabViewController::SquareTab);

    struct Step {
        qsizetype tap;
        QStringList events;
    };
    const Step steps[] = {
        {MainTabViewController::NewsTab, {}},
        {MainTabViewController::ChatTab, {QStringLiteral("整体-照片墙")}},
        {MainTabViewController::ChatTab, {}},
        {MainTabViewController::MeTab, {QStringLiteral("整体-更多")}},
        {MainTabViewController::FriendCircleTab, {QStringLiteral("整体-我")}},
        {MainTabViewController::SquareTab, {QStringLiteral("整体-朋友圈")}},
        {MainTabViewController::NewsTab, {QStringLiteral("整体-聊天")}},
    };
    QStringList expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        tapTab(tabs, step.tap);
        expected << step.events;
        EXPECT_EQ(m_services.analytics->events(), expected);
        EXPECT_EQ(tabs.currentSelectedCtrlIndex(), std::uint64_t(step.tap));
    }

    tabs.setSelectedIndex(MainTabViewController::MeTab);
    EXPECT_EQ(m_services.analytics->events(), expected) << "selection by code is no user's change";
    EXPECT_EQ(tabs.currentSelectedCtrlIndex(), std::uint64_t(MainTabViewController::NewsTab));
}

TEST_F(MainTabViewControllerTest, DismissTakesEverythingAwayThenEmptiesTheSlotThenCompletes)
{
    MainTabViewController& tabs = presentTabs();
    QPointer<MainTabViewController> first(&tabs);
    tabs.presentViewController(new UIViewController, false);
    QPointer<UIViewController> above = tabs.presentedViewController();
    ASSERT_TRUE(above);

    bool completed = false;
    bool slotWasEmpty = false;
    bool screensWereGone = false;
    QPointer<MainTabViewController> second;
    tabs.dismiss([&] {
        completed = true;
        slotWasEmpty = !MainTabViewController::hasInstance();
        screensWereGone = m_front->presentedViewController() == nullptr;
        second = &MainTabViewController::instance();
    });
    clock->advance(MainTabViewController::kDismissDelay - 1ms);
    EXPECT_FALSE(completed) << "nothing before the delay";
    EXPECT_EQ(m_front->presentedViewController(), first.data());

    clock->advance(1ms);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(slotWasEmpty);
    EXPECT_TRUE(screensWereGone);
    ASSERT_TRUE(second);
    EXPECT_TRUE(MainTabViewController::hasInstance());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !first && !above; })) << "the dismissed screens are released";
    EXPECT_TRUE(second) << "the new tab bar stays";
}

TEST_F(MainTabViewControllerTest, DismissReleasesATabBarNeverPresentedAndCompletesWhenTheTabBarIsGone)
{
    QPointer<MainTabViewController> unshown(&MainTabViewController::instance());
    bool completed = false;
    unshown->dismiss([&] { completed = true; });
    clock->advance(MainTabViewController::kDismissDelay);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(MainTabViewController::hasInstance());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !unshown; }));

    // A tab bar that went before its dismissal fires still completes the logout's work.
    MainTabViewController& tabs = presentTabs();
    completed = false;
    tabs.dismiss([&] { completed = true; });
    window->setRootViewController(new UIViewController); // the front screen and the tab bar go
    EXPECT_TRUE(testsupport::waitUntil([&] { return !MainTabViewController::hasInstance(); }));
    clock->advance(MainTabViewController::kDismissDelay);
    EXPECT_TRUE(completed);
}

TEST_F(MainTabViewControllerTest, ASessionExpiredNoticeShowsTheAlert)
{
    MainTabViewController& tabs = presentTabs();
    platform::NotificationCenter::defaultCenter().post(UIBaseTabBarController::kSessionExpiredNotification,
                                                       platform::Error::make(QStringLiteral("net"), 409, {}));
    EXPECT_TRUE(testsupport::waitUntil([&] { return tabs.sessionExpiredAlertView()->isVisible(); }));
}

TEST_F(MainTabViewControllerTest, TheSignInButtonShowsOnlyToUsersNotSignedInToday)
{
    auto experience = std::make_shared<FakeExperience>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [experience] { return experience; });
    struct Case {
        std::shared_ptr<RequestResult> answer;
        bool button;
        const char* why;
    };
    const Case cases[] = {
        {RequestResult::requestResultWithResponsCode(200, QVariantMap{{QStringLiteral("status"), 0}}), true,
         "not signed in today"},
        {RequestResult::requestResultWithResponsCode(200, QVariantMap{{QStringLiteral("status"), 1}}), false,
         "signed in already"},
        {RequestResult::requestResultWithResponsCode(500, QStringLiteral("请求发生错误")), false, "a failed request"},
        {RequestResult::requestResultWithResponsCode(200, QVariant()), false, "a reply without an object"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        experience->answer = row.answer;
        const int askedBefore = experience->asked;
        MainTabViewController& tabs = presentTabs();
        ASSERT_TRUE(testsupport::waitUntil([&] { return experience->asked > askedBefore; }));
        ASSERT_TRUE(SuspendButtonManager::exists());
        SuspendButtonManager& manager = SuspendButtonManager::instance();
        const auto shown = [&] { return manager.isBtnFloatExist() && !manager.isHidden(); };
        if (row.button)
            EXPECT_TRUE(testsupport::waitUntil(shown)); // the answer comes back through the main queue
        else
            testsupport::spinFor(50ms); // nothing to wait for: the button must stay away
        EXPECT_EQ(shown(), row.button);
        if (row.button) {
            EXPECT_EQ(manager.getFloatButton()->superview(), tabs.view()) << "the tab bar hosts the button";
            // A screen pushed over any tab's root hides it (over the me tab's too, the last);
            // back on the root it shows again.
            for (int index = 0; index < int(tabs.viewControllers().size()); ++index) {
                tabs.setSelectedIndex(index);
                auto* stack = dynamic_cast<UINavigationController*>(tabs.selectedViewController());
                ASSERT_TRUE(stack);
                EXPECT_FALSE(manager.isHidden()) << "on the root of tab " << index;
                stack->pushViewController(new UIViewController, false);
                EXPECT_TRUE(manager.isHidden()) << "pushed on tab " << index;
                stack->popViewControllerAnimated(false);
                EXPECT_FALSE(manager.isHidden()) << "back on the root of tab " << index;
            }
        }
        tabs.dismiss();
        clock->advance(MainTabViewController::kDismissDelay);
        EXPECT_TRUE(testsupport::waitUntil([] { return !SuspendButtonManager::exists(); }))
            << "the button goes with its tab bar";
    }
}

TEST_F(MainTabViewControllerTest, TheButtonsTapPushesTheSignInScreenWithTheBottomBarHidden)
{
    auto experience = std::make_shared<FakeExperience>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [experience] { return experience; });
    experience->answer = RequestResult::requestResultWithResponsCode(200, QVariantMap{{QStringLiteral("status"), 0}});
    MainTabViewController& tabs = presentTabs();
    SuspendButtonManager& manager = SuspendButtonManager::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.isBtnFloatExist() && !manager.isHidden(); }));
    UINavigationController* stack = tabs.newsController()->navigationController();
    ASSERT_EQ(stack->viewControllers().size(), 1);

    manager.getFloatButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    advance(SuspendButtonManager::kTapAnimationLead - 100ms);
    EXPECT_FALSE(experience->signInScreen) << "nothing opens while the animation plays";
    advance(200ms);
    ASSERT_TRUE(experience->signInScreen);
    EXPECT_EQ(stack->topViewController(), experience->signInScreen.data()) << "pushed on the current tab's stack";
    EXPECT_TRUE(experience->signInScreen->hidesBottomBarWhenPushed());
    EXPECT_TRUE(manager.isHidden());
}

TEST_F(MainTabViewControllerTest, TheMainTabsLookRight)
{
    MainTabViewController& tabs = presentTabs();
    tapTab(tabs, MainTabViewController::ChatTab);
    const QImage screen = uikittest::saveGalleryImage(QStringLiteral("main-tabs.png"));
    const QColor orange(0xf8, 0xb2, 0x2c);
    // The square's raised centre, the selected chat icon in orange, the resting news icon in grey.
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(screen, QPointF(160, 568 - 2)), orange, 16));
    const QRectF chat = tabs.tabBar()->viewForItem(tabs.viewControllers().at(3)->tabBarItem().get())->frame();
    bool orangeIcon = false;
    for (qreal y = 520; y < 568 && !orangeIcon; y += 0.5)
        orangeIcon = uikittest::sameColor(uikittest::pixelAt(screen, QPointF(chat.center().x(), y)), orange, 24);
    EXPECT_TRUE(orangeIcon) << "the selected tab shows its selected picture";
}

} // namespace
