#pragma once

// Installs the draw screen where the modules below the lottery open it: the points screens'
// draw offer (LotteryViewControllerMaker) and the own home page's draw row (LotteryScreens);
// and the all-prizes screen where the winners marquee opens it (LotteryAllPrizeMaker).
// Called once at start-up. Main thread.
namespace lottery {

void installLotteryScreens();

} // namespace lottery
