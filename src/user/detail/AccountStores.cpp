#include "user/detail/AccountStores.h"

#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"

#include "user/core/JobNumberConfig.h"

#include "platform/Log.h"

namespace user_detail {

void AccountStores::saveUserConfig(const UserConfig& config)
{
    const auto store = SysDbDao::instance();
    if (!store || !store->saveUserConfig(config))
        LOG_ERROR("the remembered account was not saved");
}

void AccountStores::saveJobNumberConfig(const JobNumberConfig& config)
{
    const auto store = JobNumberDbDao::instance();
    if (!store || !store->saveUserConfig(config))
        LOG_ERROR("the remembered job-number account was not saved");
}

} // namespace user_detail
