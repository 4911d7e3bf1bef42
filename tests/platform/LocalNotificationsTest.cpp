#include "platform/detail/DesktopLocalNotifications.h"

#include "testsupport/LogRecorder.h"

#include <QSystemTrayIcon>

#include <gtest/gtest.h>

TEST(LocalNotifications, WithoutASystemTrayTheDesktopLogsThem)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "tests run offscreen, where no tray exists";
    platform::detail::DesktopLocalNotifications notifications;
    testsupport::LogRecorder recorder;
    notifications.presentNow({QStringLiteral("张三:晚上一起吃饭"), QStringLiteral("进入"), true});
    notifications.cancelAll();
    EXPECT_TRUE(recorder.contains(platform::log::Level::Info, QStringLiteral("local notification: 张三:晚上一起吃饭")));
}
