#include "user/detail/AccountStoresForLogin.h"

#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"

namespace user_detail {

std::shared_ptr<UserConfig> AccountStoresForLogin::getLastUserConfig()
{
    const std::shared_ptr<SysDbDao> store = SysDbDao::instance();
    return store ? store->getLastUserConfig() : nullptr;
}

QList<std::shared_ptr<UserConfig>> AccountStoresForLogin::getAllUserConfig()
{
    const std::shared_ptr<SysDbDao> store = SysDbDao::instance();
    return store ? store->getAllUserConfig() : QList<std::shared_ptr<UserConfig>>();
}

bool AccountStoresForLogin::saveUserConfig(const UserConfig& account)
{
    const std::shared_ptr<SysDbDao> store = SysDbDao::instance();
    return store && store->saveUserConfig(account);
}

bool AccountStoresForLogin::removeUserConfig(const UserConfig& account)
{
    const std::shared_ptr<SysDbDao> store = SysDbDao::instance();
    return store && store->removeUserConfig(account);
}

std::shared_ptr<JobNumberConfig> AccountStoresForLogin::getLatestJobNumberConfig()
{
    const std::shared_ptr<JobNumberDbDao> store = JobNumberDbDao::instance();
    return store ? store->getLatestUserConfig() : nullptr;
}

QList<std::shared_ptr<JobNumberConfig>> AccountStoresForLogin::getAllJobNumberConfig()
{
    const std::shared_ptr<JobNumberDbDao> store = JobNumberDbDao::instance();
    return store ? store->getAllUserConfig() : QList<std::shared_ptr<JobNumberConfig>>();
}

bool AccountStoresForLogin::saveJobNumberConfig(const JobNumberConfig& jobNumber)
{
    const std::shared_ptr<JobNumberDbDao> store = JobNumberDbDao::instance();
    return store && store->saveUserConfig(jobNumber);
}

bool AccountStoresForLogin::removeJobNumberConfig(const JobNumberConfig& jobNumber)
{
    const std::shared_ptr<JobNumberDbDao> store = JobNumberDbDao::instance();
    return store && store->removeUserConfig(jobNumber);
}

} // namespace user_detail
