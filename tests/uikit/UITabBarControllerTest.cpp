// Tabs: switching, the delegate, badges, the bar's own subviews and the bottom bar hidden by
// a pushed screen.
#include "ControllerTestSupport.h"

#include "uikit/detail/TabBarButton.h"

#include <gtest/gtest.h>

using namespace uikittest;

namespace {

using namespace std::chrono_literals;

class TabBarTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        tabs = new Recording<UITabBarController>(QStringLiteral("T"), log);
        nav = new Recording<UINavigationController>(QStringLiteral("N"), log);
        nav->setNavigationBarHidden(true);
        nav->pushViewController(new RecordingController(QStringLiteral("A"), log, QColor(255, 240, 220)), false);
        b = new RecordingController(QStringLiteral("B"), log, QColor(220, 240, 255));
        c = new RecordingController(QStringLiteral("C"), log, QColor(230, 255, 230));
        tabs->setViewControllers({nav, b, c});
        tabs->setDelegate(&delegate);
        window->setRootViewController(tabs);
        log.take();
    }
    void TearDown() override
    {
        tabs->setDelegate(nullptr);
        UIKitTest::TearDown();
    }
    QPointF itemCenter(UIViewController* controller)
    {
        window->layoutIfNeeded();
        UIView* button = tabs->tabBar()->viewForItem(controller->tabBarItem().get());
        return button->convertPointToView(button->bounds().center(), nullptr);
    }

    EventLog log;
    RecordingTabBarDelegate delegate{log};
    UITabBarController* tabs = nullptr;  // owned by the window
    UINavigationController* nav = nullptr; // owned by the tabs
    RecordingController* b = nullptr;
    RecordingController* c = nullptr;
};

TEST_F(TabBarTest, SelectedTabFillsTheViewAboveTheBar)
{
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->selectedViewController(), nav);
    EXPECT_EQ(screenFrame(nav), QRectF(0, 0, 320, 568 - 49));
    EXPECT_EQ(tabs->tabBar()->frame(), QRectF(0, 568 - 49, 320, 49));
    EXPECT_EQ(tabs->tabBar()->items().size(), 3);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), nav->tabBarItem().get());
    EXPECT_EQ(b->tabBarController(), tabs);
    EXPECT_FALSE(b->isViewLoaded()) << "a tab loads when first shown";
}

TEST_F(TabBarTest, SwitchingTabsSendsEventsInOrderWithoutTheDelegate)
{
    tabs->setSelectedIndex(1);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("B viewDidLoad"), QStringLiteral("N viewWillDisappear"),
                                       QStringLiteral("A viewWillDisappear"), QStringLiteral("B viewWillAppear"),
                                       QStringLiteral("N viewDidDisappear"), QStringLiteral("A viewDidDisappear"),
                                       QStringLiteral("B viewDidAppear")}));
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_FALSE(nav->view()->superview());
    tabs->setSelectedViewController(c);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("C viewDidLoad"), QStringLiteral("B viewWillDisappear"),
                                       QStringLiteral("C viewWillAppear"), QStringLiteral("B viewDidDisappear"),
                                       QStringLiteral("C viewDidAppear")}));
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 2) << "an index out of range changes nothing";
}

TEST_F(TabBarTest, TapAsksTheDelegateThenSelects)
{
    tap(itemCenter(b));
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("delegate shouldSelect B"), QStringLiteral("B viewDidLoad"),
                                       QStringLiteral("N viewWillDisappear"), QStringLiteral("A viewWillDisappear"),
                                       QStringLiteral("B viewWillAppear"), QStringLiteral("N viewDidDisappear"),
                                       QStringLiteral("A viewDidDisappear"), QStringLiteral("B viewDidAppear"),
                                       QStringLiteral("delegate didSelect B")}));
    EXPECT_EQ(tabs->tabBar()->selectedItem(), b->tabBarItem().get());

    delegate.allows = false;
    tap(itemCenter(c));
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("delegate shouldSelect C")}));
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), b->tabBarItem().get());
}

TEST_F(TabBarTest, TappingTheSelectedNavigationTabPopsToItsRoot)
{
    nav->pushViewController(new RecordingController(QStringLiteral("D"), log), false);
    log.take();
    tap(itemCenter(nav));
    advance(500ms);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    const QStringList events = log.take();
    EXPECT_EQ(events.first(), QStringLiteral("delegate shouldSelect N"));
    // The delegate hears of the tap at once; the animated pop ends later.
    EXPECT_LT(events.indexOf(QStringLiteral("delegate didSelect N")), events.indexOf(QStringLiteral("D didMoveToParent null")));
    EXPECT_GE(events.indexOf(QStringLiteral("delegate didSelect N")), 0);
}

TEST_F(TabBarTest, BadgesAreDrawnOnTheirItems)
{
    c->tabBarItem()->setBadgeValue(QStringLiteral("12"));
    window->layoutIfNeeded();
    auto* button = tabs->tabBar()->viewForItem(c->tabBarItem().get());
    const QImage screen = grabScreen();
    const QRectF badge = static_cast<detail::TabBarButton*>(button)->badgeRect();
    ASSERT_FALSE(badge.isEmpty());
    const QPointF inBadge = button->convertPointToView(QPointF(badge.left() + 3, badge.center().y()), nullptr);
    EXPECT_TRUE(sameColor(pixelAt(screen, inBadge), QColor(255, 59, 48), 12)) << "a red mark";
    EXPECT_EQ(c->tabBarItem()->badgeValue(), QStringLiteral("12"));

    c->tabBarItem()->setBadgeValue(QString());
    EXPECT_TRUE(static_cast<detail::TabBarButton*>(button)->badgeRect().isEmpty());
    EXPECT_FALSE(sameColor(pixelAt(grabScreen(), inBadge), QColor(255, 59, 48), 40));
}

TEST_F(TabBarTest, ViewsAddedToTheBarStayAboveTheItems)
{
    auto* mark = new UIView(QRectF(290, 2, 10, 10));
    mark->setBackgroundColor(Qt::red);
    tabs->tabBar()->addSubview(mark);
    b->setTabBarItem(std::make_shared<UITabBarItem>(QStringLiteral("新"), UIImage()));
    EXPECT_EQ(tabs->tabBar()->subviews().last(), mark);
    EXPECT_EQ(tabs->tabBar()->items()[1]->title(), QStringLiteral("新"));
}

TEST_F(TabBarTest, PushedScreenThatHidesTheBottomBarCoversIt)
{
    auto* d = new RecordingController(QStringLiteral("D"), log);
    d->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(d, true);
    advance(150ms);
    UITabBar* bar = tabs->tabBar();
    EXPECT_FALSE(bar->isHidden()) << "the bar slides away with the screen under the new one";
    EXPECT_LT(bar->layer()->presentationValue(QStringLiteral("position")).toPointF().x(), 160);
    advance(400ms);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(screenFrame(d), window->bounds());

    // A screen pushed over it keeps the bar hidden; popping back to the root shows it again.
    nav->pushViewController(new RecordingController(QStringLiteral("E"), log), false);
    EXPECT_TRUE(bar->isHidden());
    nav->popToRootViewControllerAnimated(true);
    advance(500ms);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame(), QRectF(0, 568 - 49, 320, 49));
    EXPECT_EQ(screenFrame(nav->topViewController()), QRectF(0, 0, 320, 568 - 49));
}

TEST_F(TabBarTest, CancelledEdgeSwipeKeepsTheBottomBarHidden)
{
    auto* d = new RecordingController(QStringLiteral("D"), log);
    d->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(d, false);
    touchDown(QPointF(4, 300));
    for (qreal x = 14; x <= 64; x += 10) {
        clock->advance(50ms);
        touchMove(QPointF(x, 300));
    }
    EXPECT_FALSE(tabs->tabBar()->isHidden()) << "the bar comes in with the screen below";
    clock->advance(200ms);
    touchUp(QPointF(64, 300));
    advance(500ms);
    EXPECT_EQ(nav->topViewController(), d);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(screenFrame(d), window->bounds());
}

} // namespace
