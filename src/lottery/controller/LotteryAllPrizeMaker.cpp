#include "lottery/controller/LotteryAllPrizeMaker.h"

#include "lottery/controller/detail/MakerSlot.h"

UIViewController* LotteryAllPrizeMaker::createAllPrizeViewController(int param)
{
    const Maker& maker = lottery_detail::makerSlot<Maker>();
    return maker ? maker(param) : nullptr;
}

void LotteryAllPrizeMaker::installMaker(Maker maker)
{
    lottery_detail::makerSlot<Maker>() = std::move(maker);
}
