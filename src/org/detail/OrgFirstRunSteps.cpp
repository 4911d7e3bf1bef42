#include "org/detail/OrgFirstRunSteps.h"

#include "org/TovaneUnvOrgInterface.h"

#include "login/session/LoginFirstRunSteps.h"

#include "shell/core/InterfaceFactory.h"

namespace org_first_run {

platform::Result<bool> isGuideForStudentWithUid(std::uint64_t uid)
{
    const auto org = std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface());
    if (!org)
        return LoginFirstRunSteps::askOfficeIsGuideForStudentWithUid(uid);
    std::optional<platform::Error> error;
    const bool guide = org->isGuideForStudentWithUid(uid, &error);
    if (error)
        return *error;
    return guide;
}

} // namespace org_first_run
