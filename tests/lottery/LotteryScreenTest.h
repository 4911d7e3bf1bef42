#pragma once

// The lottery's screens at the stand-in backend: signed in as 张磊, the lottery's requests set up,
// the process on a virtual clock, a window shown, the backend's requests kept. A suite adds its
// own services in its SetUp after this one's, and lets them go in its TearDown after
// closeWindow(), before this one's.
#include "lottery/net/LotteryCache.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QJsonValue>

#include <chrono>
#include <functional>
#include <memory>

namespace lottery_test {

// The seeded student the suites sign in as.
inline constexpr quint64 kZhangLei = 100001;

class LotteryScreenTest : public testsupport::StandInBackendTest {
protected:
    // The suites read what the screens asked of the backend.
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        platform::Clock::setShared(clock);
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        const QString sid = testsupport::loginSession(server(), QStringLiteral("2021110101@1001"),
                                                      QStringLiteral("tv100001"));
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid(sid);
        user.setQwUid(kZhangLei);
        user.setDwUnitId(testsupport::kSeedUnitId);
        LotteryCache::shareInstance().createNetRequestmanager();
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        closeWindow();
        LotteryCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setStrSid(QString());
        platform::Clock::setShared(nullptr);
        StandInBackendTest::TearDown();
    }

    // Closes the window and lets the controllers it held go (they are deleted on the next turns).
    void closeWindow()
    {
        if (!window)
            return;
        window.reset();
        navigation = nullptr;
        for (int i = 0; i < 3; ++i) {
            clock->advance(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    }
    // A stack over `root` with its bar hidden, as the application's stacks are, made the window's root.
    UINavigationController* showStack(UIViewController* root = new UIViewController)
    {
        navigation = new UINavigationController(root);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        return navigation;
    }

    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }
    // The next answer of the backend's path.
    void script(const QString& path, const QJsonValue& body, int status = 200)
    {
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), body}});
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace lottery_test
