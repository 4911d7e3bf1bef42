#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/detail/DesktopAnalytics.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/RecordingAnalytics.h"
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

TEST(Analytics, TheRecorderKeepsEventsFromEveryThread)
{
    testsupport::RecordingAnalytics analytics;
    auto group = platform::DispatchGroup::create();
    for (int i = 0; i < 20; ++i)
        group->async(platform::DispatchQueue::global(), [&analytics, i] { analytics.event(QString::number(i)); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return group->wait(std::chrono::milliseconds(0)); }));
    analytics.reportError(QStringLiteral("id"), QStringLiteral("message"), QStringLiteral("reason"));
    EXPECT_EQ(analytics.events().size(), 20);
    ASSERT_EQ(analytics.errors().size(), 1u);
    EXPECT_EQ(analytics.errors()[0].reason, QStringLiteral("reason"));
}
