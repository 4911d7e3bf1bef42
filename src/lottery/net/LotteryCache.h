#pragma once

#include "lottery/net/LotteryRequestManager.h"

#include <memory>
#include <mutex>

// The holder of the lottery's one request manager, which lives from a login to the next
// logout (the lottery module's hooks make and drop it). Between a logout and the next login
// there is none, and the lottery's requests send nothing. Made once, on first use; any thread.
class LotteryCache {
public:
    static LotteryCache& shareInstance();

    // Makes a manager when none is held; a held one stays.
    void createNetRequestmanager();
    // Drops the held manager; it cancels its running requests when the last holder lets go.
    void deleteNetRequestmanager();
    // The manager in use, or none.
    std::shared_ptr<LotteryRequestManager> netManager() const;

private:
    LotteryCache() = default;

    mutable std::mutex m_mutex;
    std::shared_ptr<LotteryRequestManager> m_netManager; // guarded by m_mutex
};
