#include "lottery/core/LotteryInterface.h"

#include "shell/core/InterfaceFactory.h"

void LotteryInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLotteryInterface, [] { return std::make_shared<LotteryInterface>(); });
}

std::shared_ptr<LotteryInterface> LotteryInterface::lotteryInterface()
{
    return InterfaceFactory::factory().interfaceFor<LotteryInterface>(InterfaceFactory::kLotteryInterface);
}

UIViewController* LotteryInterface::createLotteryViewController()
{
    return nullptr;
}
