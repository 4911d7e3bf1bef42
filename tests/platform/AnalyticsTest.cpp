#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/detail/DesktopAnalytics.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

TEST(Analytics, TheDesktopWritesEventsAndErrorsToTheLog)
{
    platform::detail::DesktopAnalytics analytics;
    testsupport::LogRecorder recorder;
    analytics.event(QStringLiteral("登录-自动登录"));
    analytics.reportError(QStringLiteral("YbLoginRestHelper.m_getSidByTicket_bad reply"), QStringLiteral("getSidByTicket"),
                          QStringLiteral("bad reply"));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Info, QStringLiteral("analytics: event \"登录-自动登录\"")));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Warn,
                                  QStringLiteral("analytics: error \"YbLoginRestHelper.m_getSidByTicket_bad reply\": getSidByTicket (bad reply)")));
}

TEST(Analytics, TheDesktopTakesEventsFromEveryThread)
{
    platform::detail::DesktopAnalytics analytics;
    testsupport::LogRecorder recorder;
    auto group = platform::DispatchGroup::create();
    for (int i = 0; i < 20; ++i)
        group->async(platform::DispatchQueue::global(), [&analytics, i] { analytics.event(QStringLiteral("tab %1").arg(i)); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return group->wait(std::chrono::milliseconds(0)); }));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(recorder.contains(platform::log::Level::Info, QStringLiteral("analytics: event \"tab %1\"").arg(i))) << i;
}
