#include "weibo/WeiboInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

void WeiboInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWeiboInterface, [] { return std::make_shared<WeiboInterfaceInstance>(); });
}
