#include "backpack/BackPackModuleInterface.h"

#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/flower/SendFlowerViewController.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/GiftBoxViewController.h"

#include "shell/core/InterfaceFactory.h"

#include <algorithm>

void BackPackModuleInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kBackPackInterface,
                                    [] { return std::make_shared<BackPackModuleInterface>(); });
}

UIViewController* BackPackModuleInterface::createBackPackViewController()
{
    return ZqBaseViewController::create<BackPackViewController>();
}

UIViewController* BackPackModuleInterface::createGiftBoxViewControllerForIM()
{
    auto* giftBox = ZqBaseViewController::create<GiftBoxViewController>();
    giftBox->viewType = 1;
    return giftBox;
}

UIViewController* BackPackModuleInterface::createFlowersManageViewController()
{
    return ZqBaseViewController::create<FlowersManageViewController>();
}

UIViewController* BackPackModuleInterface::createFlowersManageViewControllerForSelecteOtherTab(int tab)
{
    auto* flowers = ZqBaseViewController::create<FlowersManageViewController>();
    flowers->setCurrentSelectedIndex(std::clamp<std::int64_t>(tab, 0, FlowersManageViewController::kMessageTab));
    return flowers;
}

UIViewController* BackPackModuleInterface::createFlowerReceiveRankViewControllerWithUid(std::uint64_t uid,
                                                                                       const QString& name)
{
    auto* ranking = ZqBaseViewController::create<ReceiveFlowerRankingViewController>();
    ranking->setQwUid(uid);
    ranking->setBShowTitle(true);
    ranking->setUidName(name);
    return ranking;
}

UIViewController* BackPackModuleInterface::createSendFlowerTaskViewController()
{
    return ZqBaseViewController::create<SendFlowerTaskViewController>();
}

void BackPackModuleInterface::sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                                                SendFlowerViewControllerDelegate* delegate)
{
    SendFlowerViewController::sendFlowerWithUid(uid, name, parent, delegate);
}

void BackPackModuleInterface::sendFlowerWithUid(std::uint64_t uid, const QString& name,
                                                const QString& titleForSendButton, UIViewController* parent,
                                                std::function<void()> sendFlowerSuccess)
{
    SendFlowerViewController::sendFlowerWithUid(uid, name, titleForSendButton, parent, std::move(sendFlowerSuccess));
}
