#pragma once

#include "org/core/OrgInterface.h"

// The organisation module's interface object over its stores: the upgrade of the organisation
// tables at login and the membership look-up of the lower modules. The rest of the module's
// face (tree, searches, the refresh at login) comes with the screens that use it.
class OrgInterfaceInstance : public OrgInterface {
public:
    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Installs the university's update manager in the update manager's override slot.
    OrgInterfaceInstance();

    // The AND of the organisation, class, department and version stores' upgrades, each asked
    // (the organisation store first: it creates the tables the others use).
    bool databaseUpdate(std::int64_t localVersion) override;
    DeptUserInfoPtr getDeptUserByUid(quint64 uid) override;
};
