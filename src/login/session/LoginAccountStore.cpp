#include "login/session/LoginAccountStore.h"

#include "user/core/JobNumberConfig.h"

#include "platform/Log.h"

namespace {

bool refuseWrite(const char* operation)
{
    LOG_ERROR("%s: no account store is installed; nothing is remembered", operation);
    return false;
}

} // namespace

std::shared_ptr<UserConfig> LoginAccountStore::getLastUserConfig()
{
    return nullptr;
}

QList<std::shared_ptr<UserConfig>> LoginAccountStore::getAllUserConfig()
{
    return {};
}

bool LoginAccountStore::saveUserConfig(const UserConfig&)
{
    return refuseWrite("saveUserConfig");
}

bool LoginAccountStore::removeUserConfig(const UserConfig&)
{
    return refuseWrite("removeUserConfig");
}

std::shared_ptr<JobNumberConfig> LoginAccountStore::getLatestJobNumberConfig()
{
    return nullptr;
}

QList<std::shared_ptr<JobNumberConfig>> LoginAccountStore::getAllJobNumberConfig()
{
    return {};
}

bool LoginAccountStore::saveJobNumberConfig(const JobNumberConfig&)
{
    return refuseWrite("saveJobNumberConfig");
}

bool LoginAccountStore::removeJobNumberConfig(const JobNumberConfig&)
{
    return refuseWrite("removeJobNumberConfig");
}
