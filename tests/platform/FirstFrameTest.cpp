#include "platform/FirstFrame.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FirstFrame, WorkRunsAtOnceWhereNoStartHoldsIt)
{
    QStringList ran;
    platform::afterFirstFrame([&] { ran << QStringLiteral("a"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("a")});
}

// A start holds the work until its frame, runs it then in the order given (with what that work
// gives in turn), and runs later work at once.
TEST(FirstFrame, AHeldStartRunsItsWorkInOrderOnceTheFrameIsShown)
{
    QStringList ran;
    platform::holdWorkUntilFirstFrame();
    platform::afterFirstFrame([&] {
        ran << QStringLiteral("first");
        platform::afterFirstFrame([&] { ran << QStringLiteral("given by the first"); });
    });
    platform::afterFirstFrame([&] { ran << QStringLiteral("second"); });
    EXPECT_TRUE(ran.isEmpty()) << "nothing before the frame";

    platform::firstFrameShown();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("given by the first"), QStringLiteral("second")}));

    platform::afterFirstFrame([&] { ran << QStringLiteral("later"); });
    EXPECT_EQ(ran.last(), QStringLiteral("later"));
    platform::firstFrameShown();
    EXPECT_EQ(ran.size(), 4) << "nothing runs twice";
}

} // namespace
