#include "user/core/UserInterface.h"

#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"

void UserInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<UserInterface>(); });
}

QString UserInterface::curUserSession()
{
    return CurUserInfo::instance().strSid();
}
