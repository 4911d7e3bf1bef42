#pragma once

#include "OrgBackendTest.h"
#include "OrgStoreEnvironment.h"

// The backend with the generated university, the seeded teacher signed in, the organisation
// module's interface registered (its update manager installed), a recording user module and
// the teacher's databases set up in a temporary cache folder.
class OrgSyncEnvironment : public OrgBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // How many requests the services' port served on the path.
    int requestCount(const QString& path) const { return static_cast<int>(queries(path).size()); }

    testsupport::TempDir m_cache;
    std::shared_ptr<RecordingUserInterface> users = RecordingUserInterface::shared();
    bool m_databasesOpen = false;
};
