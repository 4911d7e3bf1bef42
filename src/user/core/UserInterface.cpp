#include "user/core/UserInterface.h"

#include "user/core/CurUserInfo.h"

QString UserInterface::curUserSession()
{
    return CurUserInfo::instance().strSid();
}
