#pragma once

#include "org/manager/OrgRequestOperatioManager.h"

#include <QDateTime>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// The organisation update manager: decides when the current user's organisation is refreshed
// (never two refreshes at once, at most one a day per user unless forced), runs the refresh on
// its caller's background queue, announces its end with event 1715 (200 when the refresh step
// succeeded, 204 otherwise) and stores its time per user under "UpdateOrgTime". It also holds
// the request manager through which every organisation and class request goes, between login
// and logout.
//
// instance() answers the manager installed in the override slot (the university's), else a
// plain one made once, whose refresh step does nothing. Thread-safe: the running flag is taken
// in one compare-exchange, the force flag is atomic, the date and the request manager are read
// and replaced under a lock (a request running while logout releases the manager keeps its own
// reference until it has finished).
class BaseOrgUpdateManager {
public:
    static constexpr std::uint32_t kOrgRefreshEvent = 1715;
    static constexpr qint64 kRefreshInterval = 86400;
    static inline const QString kUpdateTimeKey = QStringLiteral("UpdateOrgTime");

    virtual ~BaseOrgUpdateManager() = default;

    static std::shared_ptr<BaseOrgUpdateManager> instance();
    // Fills the override slot; the module's interface object does so once, when it is made.
    static void setOverrideInstance(std::shared_ptr<BaseOrgUpdateManager> manager);

    // --- Request manager ---

    // Makes the request manager on the configured "portal" host, unless there is one.
    void createOrgRequestManager();
    void deleteOrgRequestManager();
    std::shared_ptr<OrgRequestOperatioManager> orgRequestManager() const;
    void setOrgRequestManager(std::shared_ptr<OrgRequestOperatioManager> manager);

    // --- Refresh (on a background queue) ---

    // False at once while a refresh runs; otherwise updateCurrentUnit().
    bool updateOrg();
    // One refresh of the current user's unit when the gate allows: true when it ran (whatever
    // its outcome), false when refused.
    bool updateCurrentUnit();
    // Marks the next gate check as forced.
    void prepareForceUpdateData() { m_isForceUpdate = true; }
    // At login: flags cleared, the user's stored refresh time read.
    void initData();
    // The refresh step; this plain one does nothing and succeeds.
    virtual bool updateUnitAllInfo(std::uint32_t unitId);
    // Makes sure the unit record is stored, asking the service for the session's unit.
    bool doUnitInfo(std::uint32_t unitId);

    bool isUpdatingUnit() const { return m_isUpdatingUnit; }
    bool isForceUpdate() const { return m_isForceUpdate; }
    QDateTime lastUpdateTime() const;

    // The current user's stored refresh date; 1 s after the start of 1970 when none.
    QDateTime getUserUpdateTime() const;
    QDateTime setUserUpdateTime(const QDateTime& date);

private:
    // The gate, taking the running flag when it allows.
    bool tryStartUpdate();
    // Clears the flags and stores now as the user's refresh time.
    void finishUpdate();

    mutable std::mutex m_mutex;
    std::shared_ptr<OrgRequestOperatioManager> m_orgRequestManager; // guarded by m_mutex
    QDateTime m_lastUpdateTime;                                     // guarded by m_mutex
    std::atomic<bool> m_isUpdatingUnit{false};
    std::atomic<bool> m_isForceUpdate{false};
};
