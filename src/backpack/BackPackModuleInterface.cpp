#include "backpack/BackPackModuleInterface.h"

#include "backpack/flower/SendFlowerViewController.h"

#include "shell/core/InterfaceFactory.h"

void BackPackModuleInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kBackPackInterface,
                                    [] { return std::make_shared<BackPackModuleInterface>(); });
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
