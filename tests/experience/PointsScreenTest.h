#pragma once
// The points screens against the stand-in backend: a user logged in (张磊 unless a test logs
// in another), a window with a navigation controller over a host screen, the draw screens the
// lottery's maker made, and the level notices posted.
#include "PointsScreenSession.h"

#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"

#include "lottery/core/LotteryViewControllerMaker.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TestDate.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace points_test {

class PointsScreenTest : public testsupport::StandInBackendTest {
protected:
    // The screens run on a named day in the middle of a month: the seed's sign-ins fill the
    // month before it, so its attendance tier is still ahead and "还剩" days are left.
    const testsupport::RunOn day{QDateTime(QDate(2027, 3, 17), QTime(10, 0))};

    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(signInZhangLei(server()));
        (void)ProgressHUDExtOverlay::instance(); // the toasts are drawn
        LotteryViewControllerMaker::installMaker([this] {
            ++drawsMade;
            auto* draw = new UIViewController;
            draw->setTitle(QStringLiteral("draw"));
            return draw;
        });
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        levelNotices = platform::NotificationCenter::defaultCenter().addObserver(
            ChangeSignInUserInfoByGetScore, [this](const platform::Notification& notice) {
                postedLevels.append(std::any_cast<UserLevelInfo>(notice.object));
            });
    }

    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        QCoreApplication::processEvents();
        LotteryViewControllerMaker::installMaker({});
        StandInBackendTest::TearDown();
    }

    void logIn(const QString& account, const QString& password, quint64 uid)
    {
        ASSERT_TRUE(signIn(server(), account, password, uid));
    }

    // Pushes the screen above the host and lays it out.
    template<typename Screen>
    Screen* open(Screen* screen)
    {
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }

    // Waits until no request of a screen is on its way.
    [[nodiscard]] static bool settled()
    {
        return testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience);
    }

    // Answers the one draw offer shown with "抽奖" once it has come in and takes touches.
    static void acceptDrawOffer()
    {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), QStringLiteral("抽奖"));
        UIButton* draw = nullptr;
        for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alerts.first()))
            draw = candidate->currentTitle() == QStringLiteral("抽奖") ? candidate : draw;
        ASSERT_TRUE(draw);
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(draw); })) << "the alert has come in";
        uikittest::pressAlertButton(alerts.first(), QStringLiteral("抽奖"));
    }

    // The texts of the toasts shown now.
    static QStringList shownToasts()
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts.append(toast->text());
        return texts;
    }
    // Waits for a toast with the text.
    [[nodiscard]] static bool toastShows(const QString& text)
    {
        return testsupport::waitUntil([&] { return shownToasts().contains(text); }, testsupport::kBackendPatience);
    }

    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    platform::ObserverToken levelNotices;
    QList<UserLevelInfo> postedLevels;
    int drawsMade = 0;
};

} // namespace points_test
