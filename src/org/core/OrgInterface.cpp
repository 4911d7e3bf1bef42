#include "org/core/OrgInterface.h"

#include "shell/core/InterfaceFactory.h"

void OrgInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kOrgInterface, [] { return std::make_shared<OrgInterface>(); });
}

std::shared_ptr<OrgInterface> OrgInterface::singleton()
{
    return std::dynamic_pointer_cast<OrgInterface>(InterfaceFactory::factory().orgInterface());
}
