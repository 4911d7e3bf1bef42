#include "WelcomeStoreEnvironment.h"

#include "find_friend/WelcomeNewStudentInterface.h"

#include "shell/core/InterfaceFactory.h"

WelcomeStoreEnvironment::WelcomeStoreEnvironment()
    : UserStoreEnvironment(kMe, &WelcomeNewStudentInterface::registerInterface, InterfaceFactory::kWelcomeNewStudentInterface)
{
}
