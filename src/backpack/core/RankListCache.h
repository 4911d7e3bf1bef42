#pragma once

#include <memory>
#include <mutex>

class RankingListNetManager;

// Holds the flower-ranking service's request manager from login to logout; none in between,
// when ranking requests send nothing. Lives for the process; any thread.
class RankListCache {
public:
    static RankListCache& shareInstance();

    // Makes the manager unless one is held.
    void createNetRequestmanager();
    // Drops the manager, which cancels its running requests.
    void deleteNetRequestmanager() { setNetManager(nullptr); }

    std::shared_ptr<RankingListNetManager> netManager() const;
    void setNetManager(std::shared_ptr<RankingListNetManager> manager);

private:
    RankListCache() = default;

    mutable std::mutex m_mutex;
    std::shared_ptr<RankingListNetManager> m_netManager; // guarded by m_mutex
};
