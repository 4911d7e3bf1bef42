#include "lottery/core/LotteryViewControllerMaker.h"

namespace {

LotteryViewControllerMaker::Maker& installedMaker() // main thread only
{
    static LotteryViewControllerMaker::Maker maker;
    return maker;
}

} // namespace

UIViewController* LotteryViewControllerMaker::createLotteryViewController()
{
    const Maker& maker = installedMaker();
    return maker ? maker() : nullptr;
}

void LotteryViewControllerMaker::installMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}
