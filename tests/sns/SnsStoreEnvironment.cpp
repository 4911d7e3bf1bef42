#include "SnsStoreEnvironment.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

SnsStoreEnvironment::SnsStoreEnvironment()
    : UserStoreEnvironment(kMe, &SNSModuleInterfaceInstance::registerInterface, InterfaceFactory::kSnsInterface)
{
}
