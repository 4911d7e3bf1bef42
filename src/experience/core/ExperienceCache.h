#pragma once

#include "experience/core/ExperienceRequestOperationManager.h"

// The process-wide holder of the points request manager. Made on first use (once, whatever
// the thread) with the configuration of that moment, and kept for the life of the process:
// it survives logouts, since the manager reads the session at each request. Every caller
// reaches the manager through it.
class ExperienceCache {
public:
    static ExperienceCache& sharedExperienceCache();

    ExperienceRequestOperationManager& manager() { return m_manager; }

private:
    ExperienceCache();

    ExperienceRequestOperationManager m_manager;
};
