#include "secondary/SecondaryInterface.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/net/SecondaryCache.h"

#include "shell/core/InterfaceFactory.h"

void SecondaryInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kSecondaryInterface,
                                    [] { return std::make_shared<SecondaryInterface>(); });
}

UIViewController* SecondaryInterface::createSecondaryViewController()
{
    return ZqBaseViewController::create<MarketViewController>();
}

void SecondaryInterface::handleNotifyDidLogin()
{
    SecondaryCache::shareInstance().createNetRequestmanager();
    BaseInterface::handleNotifyDidLogin();
}

void SecondaryInterface::handleNotifyDidLogout()
{
    SecondaryCache::shareInstance().deleteNetRequestmanager();
    BaseInterface::handleNotifyDidLogout();
}
