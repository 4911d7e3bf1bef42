#pragma once

#include "login/session/LoginAccountStore.h"

namespace user_detail {

// The login screen's remembered accounts: the user module's pass-account store (SysDbDao) and
// job-number store (JobNumberDbDao). A store that could not be made reads empty and refuses
// writes.
class AccountStoresForLogin final : public LoginAccountStore {
public:
    std::shared_ptr<UserConfig> getLastUserConfig() override;
    QList<std::shared_ptr<UserConfig>> getAllUserConfig() override;
    bool saveUserConfig(const UserConfig& account) override;
    bool removeUserConfig(const UserConfig& account) override;
    std::shared_ptr<JobNumberConfig> getLatestJobNumberConfig() override;
    QList<std::shared_ptr<JobNumberConfig>> getAllJobNumberConfig() override;
    bool saveJobNumberConfig(const JobNumberConfig& jobNumber) override;
    bool removeJobNumberConfig(const JobNumberConfig& jobNumber) override;
};

} // namespace user_detail
