#pragma once

#include "org/manager/BaseOrgUpdateManager.h"

// The university's refresh step: a staff user's unit with its departments and members (the
// full download), any other user's unit record, then for everybody the class synchronisation.
class OrgUpdateManager : public BaseOrgUpdateManager {
public:
    // True when either the department step or the class synchronisation succeeded.
    bool updateUnitAllInfo(std::uint32_t unitId) override;
};
