#pragma once

#include "org/manager/OrgRequestOperatioManager.h"

#include <memory>
#include <mutex>

// The organisation update manager, through which every organisation and class request reaches
// the request manager it holds between login and logout.
//
// instance() answers the manager installed in the override slot (the university's), else a
// plain one made once. Thread-safe: the request manager is read and replaced under a lock and
// handed out as a shared pointer, so a request running while logout releases the manager keeps
// its own reference until it has finished.
class BaseOrgUpdateManager {
public:
    virtual ~BaseOrgUpdateManager() = default;

    static std::shared_ptr<BaseOrgUpdateManager> instance();
    // Fills the override slot; the module's interface object does so once, when it is made.
    static void setOverrideInstance(std::shared_ptr<BaseOrgUpdateManager> manager);

    // Makes the request manager on the configured "portal" host, unless there is one.
    void createOrgRequestManager();
    void deleteOrgRequestManager();
    std::shared_ptr<OrgRequestOperatioManager> orgRequestManager() const;
    void setOrgRequestManager(std::shared_ptr<OrgRequestOperatioManager> manager);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<OrgRequestOperatioManager> m_orgRequestManager; // guarded by m_mutex
};
