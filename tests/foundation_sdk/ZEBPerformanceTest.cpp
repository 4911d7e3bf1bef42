#include "foundation_sdk/category/ZEBBlockTimer.h"
#include "foundation_sdk/package/ZEBPerformance.h"
#include "foundation_sdk/package/ZEBTimeKeeper.h"

#include "testsupport/VirtualClockTest.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

class ZEBPerformanceTest : public testsupport::VirtualClockTest {};

TEST_F(ZEBPerformanceTest, IntervalBetweenMarksEitherWayThenZero)
{
    ZEBPerformance performance;
    performance.markTag(QStringLiteral("start"));
    clock->advance(1500ms);
    performance.markTag(QStringLiteral("end"));
    EXPECT_DOUBLE_EQ(performance.betweenTag(QStringLiteral("end"), QStringLiteral("start"), false), 1.5);
    EXPECT_DOUBLE_EQ(performance.betweenTag(QStringLiteral("start"), QStringLiteral("end")), 1.5);
    EXPECT_TRUE(performance.tags().isEmpty());
    EXPECT_DOUBLE_EQ(performance.betweenTag(QStringLiteral("start"), QStringLiteral("end")), 0);

    performance.markTag(QStringLiteral("alone"));
    EXPECT_DOUBLE_EQ(performance.betweenTag(QStringLiteral("alone"), QStringLiteral("missing")), 0);
    EXPECT_TRUE(performance.tags().contains(QStringLiteral("alone"))) << "nothing goes when a mark is missing";
}

TEST_F(ZEBPerformanceTest, TimestampCountsFrom2001)
{
    clock->setWallTime(QDateTime(QDate(2001, 1, 2), QTime(0, 0, 1), QTimeZone::utc()));
    EXPECT_DOUBLE_EQ(ZEBPerformance::timestamp(), 86401.0);
}

TEST_F(ZEBPerformanceTest, RecordsOnlySlowTimesAndKeepsTheLatestFifty)
{
    ZEBPerformance performance;
    EXPECT_DOUBLE_EQ(performance.valve(), 300);
    performance.recordName(QStringLiteral("fast"), 0.299);
    EXPECT_TRUE(performance.records().isEmpty());
    performance.recordName(QStringLiteral("slow"), 0.3);
    ASSERT_EQ(performance.records().size(), 1);
    EXPECT_EQ(performance.records().front().name, QStringLiteral("slow"));
    EXPECT_DOUBLE_EQ(performance.records().front().time, 300);

    for (int i = 1; i <= 50; ++i)
        performance.recordName(QString::number(i), 1.0 + i);
    ASSERT_EQ(performance.records().size(), 50);
    EXPECT_EQ(performance.records().front().name, QStringLiteral("1"));
    EXPECT_EQ(performance.records().back().name, QStringLiteral("50"));
    EXPECT_EQ(performance.keepTail(2).size(), 2);
    EXPECT_EQ(performance.records().front().name, QStringLiteral("49"));
}

TEST_F(ZEBPerformanceTest, StopwatchUnits)
{
    ZEBTimeKeeper keeper;
    clock->advance(1500ms);
    struct Case {
        std::uint16_t format;
        double factor;
        double elapsed;
    };
    const Case cases[] = {
        {1, 1, 1500}, {2, 1e3, 1.5e6}, {3, 1e6, 1.5e9}, {7, 1e-3, 1.5}, {0, 1e-3, 1.5},
    };
    for (const Case& c : cases) {
        keeper.setConvertFormat(c.format);
        EXPECT_DOUBLE_EQ(keeper.convertFactor(), c.factor) << c.format;
        EXPECT_DOUBLE_EQ(keeper.timeElapsed(), c.elapsed) << c.format;
    }
    keeper.stopKeeper();
    EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 0);
    keeper.resetKeeper();
    clock->advance(250ms);
    EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 0.25);
    EXPECT_EQ(&ZEBTimeKeeper::sharedInstance(), &ZEBTimeKeeper::sharedInstance());
}

TEST_F(ZEBPerformanceTest, BlockTimersFireUntilInvalidated)
{
    int repeating = 0;
    const auto timer = zeb_scheduledTimerWithTimeInterval(1.0, [&] { ++repeating; }, true);
    clock->advance(3500ms);
    EXPECT_EQ(repeating, 3);
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    clock->advance(5s);
    EXPECT_EQ(repeating, 3);

    int once = 0;
    const auto unscheduled = zeb_timerWithTimeInterval(0.5, [&] { ++once; }, false);
    clock->advance(1s);
    EXPECT_EQ(once, 0) << "not scheduled yet";
    unscheduled->schedule();
    clock->advance(2s);
    EXPECT_EQ(once, 1);

    int dropped = 0;
    zeb_scheduledTimerWithTimeInterval(0.5, [&] { ++dropped; }, true).reset();
    clock->advance(2s);
    EXPECT_EQ(dropped, 0) << "a timer ends with its holder";
}
