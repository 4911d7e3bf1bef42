#include "platform/detail/DesktopMobilePayment.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <optional>

TEST(MobilePayment, TheDesktopHasNoPaymentServiceAndAnswersEachResultAsNotAvailable)
{
    using Process = void (platform::MobilePayment::*)(const QUrl&, platform::MobilePayment::ResultCallback);
    const std::pair<Process, const char*> kinds[] = {{&platform::MobilePayment::processPaymentResult, "payment"},
                                                     {&platform::MobilePayment::processAuthResult, "authorisation"}};
    platform::detail::DesktopMobilePayment payment;
    for (const auto& [process, kind] : kinds) {
        SCOPED_TRACE(kind);
        testsupport::LogRecorder recorder;
        std::optional<QVariantMap> answer;
        (payment.*process)(QUrl(QStringLiteral("tovane://safepay/?trade_no=2026121512345")),
                           [&answer](const QVariantMap& result) { answer = result; });
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, (QVariantMap{{QStringLiteral("available"), false}}));
        EXPECT_TRUE(recorder.contains(platform::log::Level::Info,
                                      QStringLiteral("no payment service on this desktop for the %1 result from safepay")
                                          .arg(QString::fromLatin1(kind))));
        EXPECT_FALSE(recorder.contains(QStringLiteral("2026121512345"))) << "the payment's details stay out of the log";
        (payment.*process)(QUrl(QStringLiteral("tovane://safepay/")), {}); // no callback: nothing to call
    }
}
