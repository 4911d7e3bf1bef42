#include "org/detail/OrgFirstRunSteps.h"

#include "org/TovaneUnvOrgInterface.h"

#include "shell/core/InterfaceFactory.h"

platform::Result<bool> OrgFirstRunSteps::isGuideForStudentWithUid(std::uint64_t uid)
{
    const auto org = std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface());
    if (!org)
        return LoginFirstRunSteps::isGuideForStudentWithUid(uid);
    std::optional<platform::Error> error;
    const bool guide = org->isGuideForStudentWithUid(uid, &error);
    if (error)
        return *error;
    return guide;
}
