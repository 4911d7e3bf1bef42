#include "platform/Services.h"
#include "platform/detail/DesktopAnalytics.h"
#include "platform/detail/DesktopApplicationLifecycle.h"
#include "platform/detail/DesktopLocalNotifications.h"
#include "platform/detail/DesktopMobilePayment.h"
#include "platform/detail/DesktopPasteboard.h"
#include "platform/detail/DesktopPushNotifications.h"
#include "platform/detail/DesktopReachability.h"
#include "platform/detail/DesktopSecretStore.h"
#include "platform/detail/DesktopUrlOpener.h"

#include "testsupport/FakeServices.h"

#include <gtest/gtest.h>

using platform::Services;

namespace {

template<typename Desktop, typename Service>
bool isDesktop(const std::shared_ptr<Service>& service)
{
    return dynamic_cast<Desktop*>(service.get()) != nullptr;
}

} // namespace

TEST(Services, MakeTheDesktopImplementationsOnFirstUseAndKeepThem)
{
    EXPECT_TRUE(isDesktop<platform::detail::DesktopReachability>(Services::reachability()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopApplicationLifecycle>(Services::applicationLifecycle()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopPushNotifications>(Services::pushNotifications()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopUrlOpener>(Services::urlOpener()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopAnalytics>(Services::analytics()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopLocalNotifications>(Services::localNotifications()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopPasteboard>(Services::pasteboard()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopMobilePayment>(Services::mobilePayment()));
    EXPECT_TRUE(isDesktop<platform::detail::DesktopSecretStore>(Services::secretStore()));
    ASSERT_NE(Services::iconBadge(), nullptr);
    EXPECT_EQ(Services::reachability(), Services::reachability());
    EXPECT_EQ(Services::iconBadge(), Services::iconBadge());
}

TEST(Services, FakeServicesReplaceEveryServiceAndResetBringsTheDesktopBack)
{
    const auto desktopAnalytics = Services::analytics();
    {
        testsupport::FakeServices fakes;
        EXPECT_EQ(Services::reachability(), fakes.reachability);
        EXPECT_EQ(Services::applicationLifecycle(), fakes.applicationLifecycle);
        EXPECT_EQ(Services::iconBadge(), fakes.iconBadge);
        EXPECT_EQ(Services::pushNotifications(), fakes.pushNotifications);
        EXPECT_EQ(Services::urlOpener(), fakes.urlOpener);
        EXPECT_EQ(Services::analytics(), fakes.analytics);
        EXPECT_EQ(Services::localNotifications(), fakes.localNotifications);
        EXPECT_EQ(Services::pasteboard(), fakes.pasteboard);
        EXPECT_EQ(Services::mobilePayment(), fakes.mobilePayment);
        EXPECT_EQ(Services::secretStore(), fakes.secretStore);

        Services::analytics()->event(QStringLiteral("整体-照片墙"));
        EXPECT_EQ(fakes.analytics->events(), QStringList{QStringLiteral("整体-照片墙")});
    }
    const auto afterReset = Services::analytics();
    EXPECT_TRUE(isDesktop<platform::detail::DesktopAnalytics>(afterReset));
    EXPECT_NE(afterReset, desktopAnalytics); // made afresh
}

TEST(Services, OneServiceCanBeReplacedAlone)
{
    auto reachability = std::make_shared<testsupport::FakeReachability>(platform::NetworkStatus::NotReachable);
    Services::setReachability(reachability);
    EXPECT_FALSE(Services::reachability()->isReachable());
    EXPECT_TRUE(isDesktop<platform::detail::DesktopAnalytics>(Services::analytics()));
    Services::reset();
}
