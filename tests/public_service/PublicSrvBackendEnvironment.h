#pragma once

#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"

#include <QString>

// The stand-in backend with the seeded teacher signed in and his databases set up from the
// built templates, as after a login.
class PublicSrvBackendEnvironment : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits until every counted block started so far has run.
    static void settle();

    testsupport::TempDir m_cache;
    QString m_sid;
    bool m_databasesOpen = false;
};
