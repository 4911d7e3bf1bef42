#include "login/LoginKivInterfaceInstance.h"

#include "login/session/LoginCurrentUser.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {

bool isFlagSet(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

void markFlag(const QString& key)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(true, key);
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("the one-time step %@ cannot be recorded: %@", key, written.error().localizedDescription());
}

} // namespace

bool LoginKivInterfaceInstance::firstTimeBoot()
{
    return !isFlagSet(kAppHasBootOneTime);
}

void LoginKivInterfaceInstance::markAsAlreadyBootOneTime()
{
    markFlag(kAppHasBootOneTime);
}

bool LoginKivInterfaceInstance::neverLogin()
{
    return !isFlagSet(kUserHasLoginOneTime);
}

void LoginKivInterfaceInstance::markAsAlreadyLoginOneTime()
{
    markFlag(kUserHasLoginOneTime);
}

QString LoginKivInterfaceInstance::keyOfRoleAlreadyLoginOneTime()
{
    return platform::format(u"%@_%llu", kRoleHasLoginOneTime, LoginCurrentUser::current()->credentials().qwUid);
}

bool LoginKivInterfaceInstance::roleNeverLogin()
{
    return !isFlagSet(keyOfRoleAlreadyLoginOneTime());
}

void LoginKivInterfaceInstance::markAsRoleAlreadyLoginOneTime()
{
    markFlag(keyOfRoleAlreadyLoginOneTime());
}

QString LoginKivInterfaceInstance::keyOfHasGuideOneTime()
{
    // The trailing "d" belongs to the stored key.
    return platform::format(u"%@_%llud", kUserHasGuideOneTime, LoginCurrentUser::current()->credentials().qwUid);
}

bool LoginKivInterfaceInstance::alreadyUserGuide()
{
    return isFlagSet(keyOfHasGuideOneTime());
}

void LoginKivInterfaceInstance::markAsAlreadyUserGuide()
{
    markFlag(keyOfHasGuideOneTime());
}

QString LoginKivInterfaceInstance::keyOfHasCheckMobileBindOneTime()
{
    return platform::format(u"%@_%llud", kUserHasCheckMobileBindOneTime,
                            LoginCurrentUser::current()->credentials().qwWemUid);
}

bool LoginKivInterfaceInstance::alreadyPromptBindMobile()
{
    return isFlagSet(keyOfHasCheckMobileBindOneTime());
}

void LoginKivInterfaceInstance::markAsAlreadyPromptBindMobile()
{
    markFlag(keyOfHasCheckMobileBindOneTime());
}
