// The main tab bar's unread marks, its top screen and the session-expired alert.
#include "UiFrameworkTest.h"

#include "ui_framework/category/UIViewController_TabBarItem.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/BadgeView.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "testsupport/Wait.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <thread>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class UIBaseTabBarControllerTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        tabs = new UIBaseTabBarController;
        for (int i = 0; i < 4; ++i) {
            screens << new UIViewController;
            screens.last()->setTitle(QStringLiteral("Tab %1").arg(i));
            navigations << new UINavigationController(screens.last());
        }
        tabs->setViewControllers({navigations.begin(), navigations.end()});
        window->setRootViewController(tabs);
        window->layoutIfNeeded();
    }

    qreal tabRight(qsizetype index) const { return tabs->tabBar()->bounds().width() / 4 * qreal(index + 1); }

    UIBaseTabBarController* tabs = nullptr; // owned by the window
    QList<UIViewController*> screens;
    QList<UIViewController*> navigations;
};

TEST_F(UIBaseTabBarControllerTest, CounterTextsAndPlaceInsideTheTab)
{
    struct Case {
        qint64 value;
        bool hidden;
        QString text;
        qreal inset; // the pill's allowance beyond its text
    };
    const Case cases[] = {
        {0, true, QStringLiteral("0"), 0},     {5, false, QStringLiteral("5"), 3},
        {42, false, QStringLiteral("42"), -1}, {150, false, QStringLiteral("99+"), -5},
    };
    const QFontMetricsF metrics(UIFont::boldSystemFontOfSize(14));
    const qreal barWidth = tabs->tabBar()->bounds().width();
    for (qsizetype index = 0; index < 4; ++index) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("tab %1, value %2").arg(index).arg(c.value).toStdString());
            tabs->setBadgeValue(c.value, index);
            auto* badge = dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(index));
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->superview(), tabs->tabBar());
            EXPECT_FALSE(badge->isUserInteractionEnabled());
            EXPECT_EQ(badge->isHidden(), c.hidden);
            EXPECT_EQ(badge->badgeText(), c.text);
            if (c.hidden)
                continue;
            const qreal textWidth = metrics.horizontalAdvance(c.text);
            EXPECT_DOUBLE_EQ(badge->badgePositionAdjustment().x(),
                             -((barWidth - tabRight(index)) + textWidth + c.inset));
            EXPECT_DOUBLE_EQ(badge->badgePositionAdjustment().y(), 11);
            // Just inside the tab's right edge, within the bar.
            const QRectF frame = badge->frame();
            EXPECT_LT(frame.center().x(), tabRight(index));
            EXPECT_GT(frame.center().x(), tabRight(index) - barWidth / 4);
            EXPECT_GE(frame.top(), 0);
        }
    }
}

TEST_F(UIBaseTabBarControllerTest, HiddenCounterKeepsItsPlace)
{
    tabs->setBadgeValue(7, 1);
    auto* badge = static_cast<BadgeView*>(tabs->badgeViewAtIndex(1));
    const QPointF shown = badge->badgePositionAdjustment();
    tabs->setBadgeValue(0, 1);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->badgePositionAdjustment(), shown);
}

TEST_F(UIBaseTabBarControllerTest, DotIsSeventeenPointsFiveFromTheTopAndTheTabsRight)
{
    setBadgeViewStyle(screens[2], BadgeViewStyleDot);
    setBadgeViewStyle(navigations[2], BadgeViewStyleDot);
    EXPECT_EQ(badgeViewStyle(navigations[2]), BadgeViewStyleDot);
    EXPECT_EQ(badgeViewStyle(navigations[0]), BadgeViewStyleNumber);

    const struct {
        qint64 value;
        bool hidden;
    } cases[] = {{0, true}, {1, false}, {250, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        tabs->setBadgeValue(c.value, 2);
        auto* dot = dynamic_cast<UIImageView*>(tabs->badgeViewAtIndex(2));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->superview(), tabs->tabBar());
        EXPECT_EQ(dot->isHidden(), c.hidden);
        EXPECT_FALSE(dot->image().isNull()) << "the dot picture is a resource";
        EXPECT_EQ(dot->frame(), QRectF(tabRight(2) - 22, 5, 17, 17));
    }
}

TEST_F(UIBaseTabBarControllerTest, OneMarkPerTabAndUnknownTabsIgnored)
{
    tabs->setBadgeValue(3, 0);
    UIView* first = tabs->badgeViewAtIndex(0);
    tabs->setBadgeValue(12, 0);
    EXPECT_EQ(tabs->badgeViewAtIndex(0), first);
    EXPECT_EQ(subviewsOfType<BadgeView>(tabs->tabBar()).size(), 1);

    tabs->setBadgeValue(3, 4);
    tabs->setBadgeValue(3, -1);
    EXPECT_EQ(subviewsOfType<BadgeView>(tabs->tabBar()).size(), 1);

    UIViewController stranger;
    tabs->setBadgeValueAtViewController(9, &stranger);
    tabs->setBadgeValueAtViewController(9, nullptr);
    EXPECT_EQ(subviewsOfType<BadgeView>(tabs->tabBar()).size(), 1);
}

TEST_F(UIBaseTabBarControllerTest, ScreenInsideATabsStackFindsItsTab)
{
    auto* pushed = new UIViewController;
    static_cast<UINavigationController*>(navigations[3])->pushViewController(pushed, false);
    tabs->setBadgeValueAtViewController(8, pushed);
    auto* badge = dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(3));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->badgeText(), QStringLiteral("8"));

    tabs->setBadgeValueAtViewController(4, navigations[1]);
    ASSERT_NE(tabs->badgeViewAtIndex(1), nullptr);
}

TEST_F(UIBaseTabBarControllerTest, TabsAddedAfterTheFirstBadgeGetTheirOwn)
{
    tabs->setBadgeValue(1, 0);
    auto list = tabs->viewControllers();
    list << new UINavigationController(new UIViewController);
    tabs->setViewControllers(list);
    tabs->setBadgeValue(6, 4);
    ASSERT_NE(tabs->badgeViewAtIndex(4), nullptr);
}

TEST_F(UIBaseTabBarControllerTest, TopPresentedScreen)
{
    EXPECT_EQ(tabs->getTopPresentedViewController(), screens[0]);
    tabs->setSelectedIndex(1);
    auto* pushed = new UIViewController;
    static_cast<UINavigationController*>(navigations[1])->pushViewController(pushed, false);
    EXPECT_EQ(tabs->getTopPresentedViewController(), pushed);

    auto* lower = new UIViewController;
    auto* upper = new UIViewController;
    pushed->presentViewController(lower, false);
    lower->presentViewController(upper, false);
    EXPECT_EQ(tabs->getTopPresentedViewController(), upper);
}

TEST_F(UIBaseTabBarControllerTest, SessionExpiredShowsOneAlertOnTheMainQueue)
{
    tabs->registerSessionExpiredNotification();
    tabs->registerSessionExpiredNotification();
    std::thread poster([] {
        platform::NotificationCenter::defaultCenter().post(UIBaseTabBarController::kSessionExpiredNotification,
                                                           platform::Error::make(QStringLiteral("net"), 409, {}));
    });
    poster.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return tabs->sessionExpiredAlertView()->isVisible(); }));
    UIAlertView* alert = tabs->sessionExpiredAlertView();
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("登录已过期，请重新登录"));
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), QStringLiteral("确定"));

    // A second notice while it shows keeps the one alert.
    platform::NotificationCenter::defaultCenter().post(UIBaseTabBarController::kSessionExpiredNotification,
                                                       platform::Error::make(QStringLiteral("net"), 409, {}));
    testsupport::spinFor(20ms);
    EXPECT_EQ(tabs->sessionExpiredAlertView(), alert);
}

TEST_F(UIBaseTabBarControllerTest, OtherNoticesShowNothing)
{
    tabs->registerSessionExpiredNotification();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(UIBaseTabBarController::kSessionExpiredNotification, platform::Error::make(QStringLiteral("net"), 500, {}));
    center.post(UIBaseTabBarController::kSessionExpiredNotification);
    center.post(UIBaseTabBarController::kSessionExpiredNotification, QStringLiteral("409"));
    testsupport::spinFor(20ms);
    EXPECT_FALSE(tabs->sessionExpiredAlertView()->isVisible());

    tabs->unregisterSessionExpiredNotification();
    center.post(UIBaseTabBarController::kSessionExpiredNotification, platform::Error::make(QStringLiteral("net"), 409, {}));
    testsupport::spinFor(20ms);
    EXPECT_FALSE(tabs->sessionExpiredAlertView()->isVisible());
}

} // namespace
