#include "AppStoreEnvironment.h"

#include "app_center/ApplicationCenterInteface.h"
#include "shell/core/InterfaceFactory.h"

AppStoreEnvironment::AppStoreEnvironment()
    : UserStoreEnvironment(kMe, &ApplicationCenterInteface::registerInterface, InterfaceFactory::kApplicationCenterInteface)
{
}
