#include "experience/ExperienceModuleInterface.h"

#include "experience/controller/HqSingnInViewController.h"

#include "shell/core/InterfaceFactory.h"

void ExperienceModuleInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerCreator(InterfaceFactory::kExperienceInterface,
                             [] { return std::make_shared<ExperienceModuleInterface>(); });
}

UIViewController* ExperienceModuleInterface::singnInViewController()
{
    return ZqBaseViewController::create<HqSingnInViewController>();
}
