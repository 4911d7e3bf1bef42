#pragma once

// What the single-prize screen tells the all-prizes screen that opened it: it is about to go
// back to the draw screen below both. Main thread.
class LotterySinglePrizeViewControllerDelegate {
public:
    virtual ~LotterySinglePrizeViewControllerDelegate() = default;
    virtual void LotterySinglePrizeViewControllerPopBack() = 0;
};
