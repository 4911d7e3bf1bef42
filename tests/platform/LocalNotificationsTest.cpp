#include "platform/detail/DesktopLocalNotifications.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/RecordingLocalNotifications.h"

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

TEST(LocalNotifications, TheRecorderKeepsWhatWasPresentedAndCancelled)
{
    testsupport::RecordingLocalNotifications notifications;
    notifications.presentNow({QStringLiteral("a:1"), QStringLiteral("进入"), true});
    notifications.presentNow({QStringLiteral("b:2"), QStringLiteral("进入"), false});
    notifications.cancelAll();
    notifications.presentNow({QStringLiteral("c:3"), QString(), true});
    ASSERT_EQ(notifications.presented.size(), 3u);
    EXPECT_EQ(notifications.presented[1].alertBody, QStringLiteral("b:2"));
    EXPECT_FALSE(notifications.presented[1].playsSound);
    ASSERT_EQ(notifications.shown.size(), 1u);
    EXPECT_EQ(notifications.shown[0].alertBody, QStringLiteral("c:3"));
    EXPECT_EQ(notifications.cancellations, 1);
}
