#include "lottery/controller/LotterySinglePrizeMaker.h"

#include "lottery/controller/detail/MakerSlot.h"

UIViewController* LotterySinglePrizeMaker::createSinglePrizeViewController(const Grade& grade)
{
    const Maker& maker = lottery_detail::makerSlot<Maker>();
    return maker ? maker(grade) : nullptr;
}

void LotterySinglePrizeMaker::installMaker(Maker maker)
{
    lottery_detail::makerSlot<Maker>() = std::move(maker);
}
