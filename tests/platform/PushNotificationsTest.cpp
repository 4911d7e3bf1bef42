#include "platform/detail/DesktopPushNotifications.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

using platform::PushNotifications;

TEST(PushNotifications, TheDesktopNeverGivesATokenAndAnswersLaterOnTheMainQueue)
{
    platform::detail::DesktopPushNotifications push;
    std::optional<platform::Result<QByteArray>> answer;
    bool onMainThread = false;
    push.registerForRemoteNotifications([&](const platform::Result<QByteArray>& token) {
        answer = token;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_FALSE(answer.has_value()); // never inside the call
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error().domain, PushNotifications::kErrorDomain);
    EXPECT_EQ(answer->error().code, PushNotifications::NotAvailable);
    EXPECT_TRUE(onMainThread);
}
