#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "shell/core/InterfaceFactory.h"

void PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<PersonalHomeInterfaceInstance>(); });
}

UIViewController* PersonalHomeInterfaceInstance::createMineViewController()
{
    return ZqBaseViewController::create<MineViewController>();
}

UIViewController* PersonalHomeInterfaceInstance::createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& /*name*/)
{
    return ZqBaseViewController::create<PersonHomeViewController>(uid);
}
