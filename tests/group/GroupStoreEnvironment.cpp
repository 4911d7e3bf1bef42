#include "GroupStoreEnvironment.h"

#include "group/GroupInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

GroupStoreEnvironment::GroupStoreEnvironment()
    : UserStoreEnvironment(kMe, &GroupInterfaceInstance::registerInterface, InterfaceFactory::kGroupInterface)
{
}
