#pragma once

#include "user/core/UserConfigStore.h"

namespace user_detail {

// The remembered accounts' saves, handed to the pass-account store (SysDbDao) and the
// job-number store (JobNumberDbDao). A store that could not be made loses the save (logged).
class AccountStores final : public UserConfigStore {
public:
    void saveUserConfig(const UserConfig& config) override;
    void saveJobNumberConfig(const JobNumberConfig& config) override;
};

} // namespace user_detail
