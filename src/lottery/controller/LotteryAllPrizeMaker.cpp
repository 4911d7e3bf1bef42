#include "lottery/controller/LotteryAllPrizeMaker.h"

namespace {

LotteryAllPrizeMaker::Maker& installedMaker()
{
    static LotteryAllPrizeMaker::Maker maker;
    return maker;
}

} // namespace

UIViewController* LotteryAllPrizeMaker::createAllPrizeViewController(int param)
{
    const Maker& maker = installedMaker();
    return maker ? maker(param) : nullptr;
}

void LotteryAllPrizeMaker::installMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}
