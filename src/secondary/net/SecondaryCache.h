#pragma once

#include "secondary/net/SecondaryNetRequestManager.h"

#include <memory>
#include <mutex>

// The holder of the market's one request manager, which lives from a login to the next
// logout. Between a logout and the next login there is none: callers then send nothing and
// take the missing result as an empty one. Made once, on first use; any thread.
class SecondaryCache {
public:
    static SecondaryCache& shareInstance();

    // Makes a manager from the configuration when there is none; an existing one stays.
    void createNetRequestmanager();
    // Drops the manager; it cancels its running requests when the last holder lets go.
    void deleteNetRequestmanager();
    // The manager in use, or none.
    std::shared_ptr<SecondaryNetRequestManager> netManager() const;

private:
    SecondaryCache() = default;

    mutable std::mutex m_mutex;
    std::shared_ptr<SecondaryNetRequestManager> m_netManager; // guarded by m_mutex
};
