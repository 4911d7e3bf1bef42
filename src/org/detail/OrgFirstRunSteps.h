#pragma once

#include "login/session/LoginFirstRunSteps.h"

// The login flow's first-run guide check answered by the organisation module's class service;
// the other first-run steps keep the login module's defaults.
class OrgFirstRunSteps : public LoginFirstRunSteps {
public:
    platform::Result<bool> isGuideForStudentWithUid(std::uint64_t uid) override;
};
