// The conversation list's network warning row: shown while the internet cannot be reached,
// the connecting indicator while the IM service is not online, and the help page behind it.
#include "ChatScreenTest.h"

#include "chat/controller/RecentNetWorkStatusDecorator.h"
#include "chat/controller/RecentNetworkFailedController.h"
#include "chat/controller/RecentViewController.h"

#include "im/service/IMService.h"

#include "shell/browser/ZqWebView.h"

#include "testsupport/FakeServices.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"

using namespace chattest;
using platform::NetworkStatus;

namespace {

// The conversation list in a navigation controller under a tab bar, with the network link
// driven by the test (not in the list's chain).
class NetworkRowTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        environment.emplace();
        list = ZqBaseViewController::create<RecentViewController>();
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true);
        tabs = new UITabBarController();
        tabs->setViewControllers({navigation});
        window->setRootViewController(tabs);
        link = RecentDecorator::make<RecentNetWorkStatusDecorator>(list, nullptr);
    }
    void TearDown() override
    {
        link.reset();
        window->setRootViewController(nullptr);
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        environment.reset();
        UIKitTest::TearDown();
    }

    static void postServiceState(quint8 oldStatus, quint8 newStatus)
    {
        // As the service does: on its own queue.
        im::IMService::instance()->serviceQueue()->sync([oldStatus, newStatus] {
            platform::NotificationCenter::defaultCenter().post(
                im::IMService::kStatusChangedNotification, {},
                QVariantMap{{QStringLiteral("old"), oldStatus}, {QStringLiteral("new"), newStatus}});
        });
    }
    QList<UIView*> headerViews() const
    {
        QList<UIView*> views;
        for (const QPointer<UIView>& view : list->headerViewCaches())
            views.append(view.data());
        return views;
    }
    bool indicatorTurns() const { return link->connectingImageView()->layer()->animationForKey(QStringLiteral("RotateAnimation")) != nullptr; }

    testsupport::FakeServices services;
    std::optional<ChatScreenEnvironment> environment;
    RecentViewController* list = nullptr;      // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the tab bar controller
    UITabBarController* tabs = nullptr;       // owned by the window
    std::shared_ptr<RecentNetWorkStatusDecorator> link;
};

} // namespace

TEST_F(NetworkRowTest, TheRowFollowsReachabilityAndTheIndicatorTheServiceState)
{
    link->viewDidLoad();
    ASSERT_TRUE(link->failedView());
    EXPECT_TRUE(headerViews().isEmpty()) << "reachable at the start";
    EXPECT_TRUE(indicatorTurns()) << "the service is offline";
    EXPECT_EQ(link->failedLabel()->text(), QStringLiteral("未连接"));

    struct Step {
        const char* name;
        std::function<void()> act;
        bool rowShown;
        bool turning;
    };
    const Step steps[] = {
        {"online", [] { postServiceState(1, 2); }, false, false},
        {"the internet lost while online", [this] { services.reachability->setStatus(NetworkStatus::NotReachable); }, true, false},
        {"lost again: still one row", [this] { link->reachabilityChanged({}); link->appEnterForeground(); }, true, false},
        {"the internet back, the service connecting", [this] {
             services.reachability->setStatus(NetworkStatus::ReachableViaWWAN);
             postServiceState(2, 1);
         }, false, true},
        {"a state change whose old and new are equal", [] { postServiceState(2, 2); }, false, true},
        {"online again", [] { postServiceState(1, 2); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        EXPECT_EQ(link->isFailedViewShown(), step.rowShown);
        EXPECT_EQ(headerViews().count(link->failedView()), step.rowShown ? 1 : 0);
        EXPECT_EQ(indicatorTurns(), step.turning);
    }
}

TEST_F(NetworkRowTest, WithoutTheInternetAtLoadTheRowShowsAndTheIndicatorStaysStill)
{
    services.reachability->setStatus(NetworkStatus::NotReachable);
    link->viewDidLoad();
    EXPECT_EQ(headerViews(), QList<UIView*>{link->failedView()});
    EXPECT_FALSE(indicatorTurns());
    link->viewWillAppear(false);
    EXPECT_EQ(headerViews(), QList<UIView*>{link->failedView()});
}

TEST_F(NetworkRowTest, TheRowLaysOutItsTextAndArrowAndATapOpensTheHelpPageWithoutTheTabBar)
{
    services.reachability->setStatus(NetworkStatus::NotReachable);
    link->viewDidLoad();
    RecentNetworkFailedCell* row = link->failedView();
    EXPECT_EQ(row->textLabelView()->text(), QStringLiteral("网络异常，请检查您的网络设置"));
    EXPECT_EQ(row->textLabelView()->frame(), QRectF(43, 0, 240, 44));
    EXPECT_EQ(row->textLabelView()->textColor(), QColor(114, 75, 1));
    EXPECT_EQ(row->iconView()->frame(), QRectF(13, 12, 20, 20));
    EXPECT_EQ(row->backgroundButton()->frame(), QRectF(0, 0, 320, 44));
    EXPECT_EQ(row->backgroundButton()->imageEdgeInsets().left, 320 - 41);
    advance(std::chrono::milliseconds(100));
    uikittest::saveGalleryImage(QStringLiteral("chat_network_row.png"));
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    uikittest::tapView(row->backgroundButton());
    advance(std::chrono::milliseconds(600));
    auto* help = dynamic_cast<RecentNetworkFailedController*>(navigation->topViewController());
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabs->tabBar()->isHidden() || !tabs->tabBar()->isVisibleTo(window.get()));
    EXPECT_EQ(help->navigationHeader()->centerTitleLabel()->text(), QStringLiteral("网络连接不可用"));
    ASSERT_TRUE(help->webView());
    EXPECT_EQ(help->webView()->frame(), QRectF(0, 64, 320, help->view()->frame().height() - 64));
    EXPECT_TRUE(help->htmlStr().contains(QStringLiteral("网络设置"))) << "the page is read from the resources";

    // Each tap makes a new page.
    navigation->popViewControllerAnimated(false);
    advance(std::chrono::milliseconds(100));
    uikittest::tapView(row->backgroundButton());
    advance(std::chrono::milliseconds(600));
    EXPECT_NE(navigation->topViewController(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}
