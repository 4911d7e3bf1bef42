// The draw screen's spin on the virtual clock: wherever the result arrives, the highlight stops
// on the won position after 20 + w to 40 + w further steps, slowing over the last five; a failed
// draw ends it at the next step; cancelling drops every pending step.
#include "lottery/controller/LotteryRimSpin.h"

#include "testsupport/VirtualClockTest.h"

#include <QList>

#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace std::chrono_literals;

namespace {

class LotteryRimSpinTest : public testsupport::VirtualClockTest {
protected:
    struct Step {
        int position;
        std::chrono::milliseconds at;
    };

    LotteryRimSpin spin{{[this](int position, bool on) {
                             if (on) {
                                 steps.append({position, clock->monotonic()});
                                 lit.insert(position);
                             } else {
                                 lit.erase(position);
                             }
                         },
                         [this] { ++failures; }, [this] { resultAt.append(clock->monotonic()); }}};

    // Moves the clock 10 ms at a time until the condition holds (at most a minute).
    void advanceUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 6000 && !condition(); ++i)
            clock->advance(10ms);
    }

    QList<Step> steps;
    std::set<int> lit;
    int failures = 0;
    QList<std::chrono::milliseconds> resultAt;
};

} // namespace

TEST_F(LotteryRimSpinTest, TheHighlightStopsOnTheWinAfterTwentyToFortyMoreStepsWhereverTheResultArrives)
{
    for (const int arrival : {0, 7, 33}) {
        for (int w = 0; w < LotteryRimSpin::kRimSize; ++w) {
            steps.clear();
            lit.clear();
            resultAt.clear();
            spin.setWinLotteryIndex(LotteryRimSpin::kNoWin);
            spin.doLottery();
            advanceUntil([&] { return steps.size() == arrival + 1; });
            ASSERT_EQ(steps.size(), arrival + 1) << "still open: a step every 0.1 s";
            spin.setWinLotteryIndex(w);
            advanceUntil([&] { return !resultAt.isEmpty(); });
            ASSERT_EQ(resultAt.size(), 1) << arrival << " " << w;

            const qsizetype further = steps.size() - (arrival + 1);
            EXPECT_GE(further, 20 + w) << arrival << " " << w;
            EXPECT_LE(further, 40 + w) << arrival << " " << w;
            EXPECT_EQ(steps.last().position, w) << arrival;
            EXPECT_EQ(lit, std::set<int>{w}) << "only the won cell stays lit";
            for (qsizetype i = 0; i < steps.size(); ++i)
                ASSERT_EQ(steps.at(i).position, i % 20) << "clockwise, one cell a step";
            EXPECT_EQ(spin.moveCount(), 0);
            EXPECT_FALSE(spin.isPending());
        }
    }
}

TEST_F(LotteryRimSpinTest, TheLastFiveStepsSlowDownAndTheResultFollowsAfterAThirdOfASecond)
{
    spin.doLottery();
    clock->advance(250ms);
    spin.setWinLotteryIndex(5);
    advanceUntil([&] { return !resultAt.isEmpty(); });
    ASSERT_GE(steps.size(), 7);
    const std::chrono::milliseconds expected[] = {100ms, 100ms, 250ms, 400ms, 550ms, 700ms};
    const qsizetype first = steps.size() - 6;
    for (qsizetype i = 0; i < 6; ++i)
        EXPECT_EQ(steps.at(first + i).at - steps.at(first + i - 1).at, expected[i]) << i;
    EXPECT_EQ(resultAt.first() - steps.last().at, 300ms);
}

TEST_F(LotteryRimSpinTest, AFailedDrawEndsTheSpinAtTheNextStepAndCancellingDropsEveryStep)
{
    spin.doLottery();
    clock->advance(350ms);
    ASSERT_EQ(steps.size(), 4);
    spin.setWinLotteryIndex(LotteryRimSpin::kDrawFailed);
    clock->advance(100ms);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(lit.empty()) << "the last lit cell goes out";
    EXPECT_EQ(spin.winLotteryIndex(), LotteryRimSpin::kNoWin);
    EXPECT_FALSE(spin.isPending());
    clock->advance(10s);
    EXPECT_EQ(steps.size(), 4);

    spin.doLottery();
    clock->advance(200ms);
    spin.setWinLotteryIndex(3);
    clock->advance(200ms);
    spin.cancel();
    const qsizetype stopped = steps.size();
    clock->advance(60s);
    EXPECT_EQ(steps.size(), stopped) << "no step after leaving";
    EXPECT_TRUE(resultAt.isEmpty()) << "and no result";
    EXPECT_EQ(failures, 1);
}
