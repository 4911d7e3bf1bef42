#include "lottery/controller/LotteryRimSpin.h"

#include "platform/DispatchQueue.h"

LotteryRimSpin::LotteryRimSpin(Hooks hooks) : m_hooks(std::move(hooks)) {}

LotteryRimSpin::~LotteryRimSpin()
{
    cancel();
}

void LotteryRimSpin::doLottery()
{
    cancel();
    m_moveCount = kFirstStepCount;
    m_bReadForWinLotteryNum = true;
    move(0);
}

void LotteryRimSpin::move(int step)
{
    m_pending = 0;
    const int position = step % kRimSize;
    const int previous = (step + kRimSize - 1) % kRimSize;
    if (m_winLotteryIndex == kDrawFailed) {
        m_hooks.highlight(previous, false);
        m_winLotteryIndex = kNoWin;
        m_hooks.endedByFailure();
        return;
    }
    if (m_winLotteryIndex == kNoWin && m_moveCount <= kRimSize) {
        m_moveCount += kRimSize;
    } else if (m_winLotteryIndex >= 0 && m_bReadForWinLotteryNum) {
        // Before every step, step + moveCount is a multiple of 20: the last step lands on the win.
        m_moveCount = m_winLotteryIndex + m_moveCount + 1;
        m_bReadForWinLotteryNum = false;
    }
    --m_moveCount;
    m_hooks.highlight(position, true);
    m_hooks.highlight(previous, false);

    if (m_moveCount >= 6)
        after(kStepDelay, [this, step] { move(step + 1); });
    else if (m_moveCount >= 1)
        after((5 - m_moveCount) * kSlowingStepDelay + kStepDelay, [this, step] { move(step + 1); });
    else
        after(kResultDelay, [this] { m_hooks.showPrizeResult(); });
}

void LotteryRimSpin::cancel()
{
    if (m_pending != 0)
        platform::Clock::shared().cancel(m_pending);
    m_pending = 0;
}

void LotteryRimSpin::after(std::chrono::milliseconds delay, std::function<void()> block)
{
    // The spin cancels its pending block before it goes, so the block may hold it plainly.
    m_pending = platform::Clock::shared().schedule(platform::DispatchQueue::main(), delay,
                                                   [this, block = std::move(block)] {
                                                       m_pending = 0;
                                                       block();
                                                   });
}
