#include "platform/Error.h"
#include "platform/Result.h"
#include "platform/SoftAssert.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <memory>

using platform::Error;
using platform::Result;
using platform::Status;

TEST(Error, CarriesTheTextsAUserMayBeShown)
{
    const Error error = Error::make(QStringLiteral("ZqHttpErrorDomain"), 998, QStringLiteral("网络不可用"),
                                    QStringLiteral("no route"), QStringLiteral("检查网络后重试"),
                                    {QStringLiteral("重试"), QStringLiteral("取消")});
    EXPECT_EQ(error.domain, QStringLiteral("ZqHttpErrorDomain"));
    EXPECT_EQ(error.code, 998);
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("网络不可用"));
    EXPECT_EQ(error.localizedFailureReason(), QStringLiteral("no route"));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("检查网络后重试"));
    EXPECT_EQ(error.localizedRecoveryOptions(), (QStringList{QStringLiteral("重试"), QStringLiteral("取消")}));
    EXPECT_EQ(error.userInfo.value(Error::kLocalizedDescriptionKey).toString(), QStringLiteral("网络不可用"));
}

TEST(Error, LeavesOutEmptyTextsAndDescribesItselfWithoutOne)
{
    const Error error = Error::make(QStringLiteral("d"), -1001, QString());
    EXPECT_TRUE(error.userInfo.isEmpty());
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("The operation couldn't be completed. (d error -1001.)"));
    EXPECT_TRUE(error.localizedFailureReason().isEmpty());
    EXPECT_TRUE(error.localizedRecoveryOptions().isEmpty());
    EXPECT_EQ(error, Error::make(QStringLiteral("d"), -1001, QString()));
    EXPECT_FALSE(error == Error::make(QStringLiteral("d"), -1002, QString()));
}

TEST(Result, HoldsAValueOrAnError)
{
    Result<QString> good(QStringLiteral("ok"));
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_EQ(good.value(), QStringLiteral("ok"));
    EXPECT_EQ(good.valueOr(QStringLiteral("fallback")), QStringLiteral("ok"));

    const Result<QString> bad(Error::make(QStringLiteral("d"), 1, QStringLiteral("broken")));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, 1);
    EXPECT_EQ(bad.valueOr(QStringLiteral("fallback")), QStringLiteral("fallback"));

    Result<std::unique_ptr<int>> moveOnly(std::make_unique<int>(7));
    std::unique_ptr<int> taken = std::move(moveOnly).value();
    EXPECT_EQ(*taken, 7);

    const Status fine;
    EXPECT_TRUE(fine.ok());
    const Status failed(Error::make(QStringLiteral("d"), 2, QStringLiteral("no")));
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().localizedDescription(), QStringLiteral("no"));
}

TEST(SoftAssert, LogsConditionFileAndLineAndTakesTheSafePathWhenNotStopping)
{
    platform::setSoftAssertStops(false);
    testsupport::LogRecorder recorder;
    auto guarded = [](int index, int count) {
        if (!TV_ASSERT(index < count))
            return -1;
        return index;
    };
    EXPECT_EQ(guarded(1, 3), 1);
    EXPECT_TRUE(recorder.records().empty());
    const int line = __LINE__ - 6;
    EXPECT_EQ(guarded(5, 3), -1);
    const auto records = recorder.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, platform::log::Level::Error);
    EXPECT_EQ(records[0].message, QStringLiteral("assertion failed: index < count"));
    EXPECT_TRUE(QByteArray(records[0].file).endsWith("ErrorResultTest.cpp"));
    EXPECT_EQ(records[0].line, line);
}

TEST(SoftAssertDeathTest, StopsInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "release builds take the safe path";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::setSoftAssertStops(true);
    EXPECT_DEATH((void)TV_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
#endif
}
