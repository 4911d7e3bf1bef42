#pragma once

#include "platform/Result.h"

#include <cstdint>

// The login flow's first-run guide check answered by the organisation module's class service;
// the organisation interface installs it in its own slot of LoginFirstRunSteps, leaving the
// other steps to their owners.
namespace org_first_run {

platform::Result<bool> isGuideForStudentWithUid(std::uint64_t uid);

} // namespace org_first_run
