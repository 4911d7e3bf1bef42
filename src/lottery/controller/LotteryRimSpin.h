#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <functional>

// The spin of the draw screen's highlight along the 20 cells of the rim, as a chain of steps on
// the shared clock. Step k highlights rim position k mod 20 and puts out the one before it.
//
// While the draw's result is open the highlight runs every 0.1 s without end (topping up the
// steps left); once the screen names the won position w (setWinLotteryIndex), the next step
// folds w into the steps left, so the highlight stops on w after 20 + w to 40 + w further
// steps, slowing down over the last five (0.1, 0.25, 0.4, 0.55, 0.7 s), and the result is shown
// 0.3 s after the last one. A failed draw (index kDrawFailed) ends the spin at its next step.
//
// The screen owns the spin; cancel() (leaving the screen) and destruction drop every pending
// step and result display. Main thread: the steps run on the main queue.
class LotteryRimSpin {
public:
    static constexpr int kRimSize = 20;
    static constexpr int kNoWin = -1;      // idle, or spinning with the result still open
    static constexpr int kDrawFailed = -2; // the draw failed or named no cell
    static constexpr int kFirstStepCount = 40;
    static constexpr std::chrono::milliseconds kStepDelay{100};
    static constexpr std::chrono::milliseconds kSlowingStepDelay{150}; // added per step of the last five
    static constexpr std::chrono::milliseconds kResultDelay{300};

    struct Hooks {
        std::function<void(int position, bool highlighted)> highlight;
        std::function<void()> endedByFailure; // the spin stopped without a result
        std::function<void()> showPrizeResult; // the spin stopped on the won position
    };

    explicit LotteryRimSpin(Hooks hooks);
    ~LotteryRimSpin();
    LotteryRimSpin(const LotteryRimSpin&) = delete;
    LotteryRimSpin& operator=(const LotteryRimSpin&) = delete;

    // Starts the spin: 40 steps to go, the win still to be folded in, step 0 at once.
    void doLottery();
    // Runs step k (the chain schedules the next itself).
    void move(int step);
    // Drops the pending step or result display: the highlight stays where it is.
    void cancel();

    int moveCount() const { return m_moveCount; }
    int winLotteryIndex() const { return m_winLotteryIndex; }
    // The won rim position, kNoWin, or kDrawFailed.
    void setWinLotteryIndex(int index) { m_winLotteryIndex = index; }
    bool bReadForWinLotteryNum() const { return m_bReadForWinLotteryNum; }
    // Whether a step or the result display is still to come.
    bool isPending() const { return m_pending != 0; }

private:
    void after(std::chrono::milliseconds delay, std::function<void()> block);

    Hooks m_hooks;
    int m_moveCount = 0;
    int m_winLotteryIndex = kNoWin;
    bool m_bReadForWinLotteryNum = false;
    platform::Clock::TimerId m_pending = 0; // the one scheduled step or result display; 0 none
};
