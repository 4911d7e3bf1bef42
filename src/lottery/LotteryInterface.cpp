#include "lottery/LotteryInterface.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryTopViewController.h"
#include "lottery/net/LotteryCache.h"

#include "shell/core/InterfaceFactory.h"

void LotteryInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLotteryInterface, [] { return std::make_shared<LotteryInterface>(); });
}

UIViewController* LotteryInterface::createLotteryViewController()
{
    return ZqBaseViewController::create<LotteryViewController>();
}

UIViewController* LotteryInterface::specialDayLotteryViewControllerWithItemType(std::int64_t itemType)
{
    return LotteryViewController::initWithItemType(itemType);
}

UIViewController* LotteryInterface::createSingleViewControllerWithFartherController(UIViewController* farther)
{
    return LotteryTopViewController::initWithSingleLotteryWithPreController(farther);
}

void LotteryInterface::handleNotifyDidLogin()
{
    LotteryCache::shareInstance().createNetRequestmanager();
    BaseInterface::handleNotifyDidLogin();
}

void LotteryInterface::handleNotifyDidLogout()
{
    LotteryCache::shareInstance().deleteNetRequestmanager();
    BaseInterface::handleNotifyDidLogout();
}
