#pragma once

#include "AppScreenStage.h"
#include "AppStoreEnvironment.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"

#include <memory>

class UINavigationController;

// The application centre's screens against the stand-in backend: the seeded teacher signed in
// on his own stores, and the stage the screens are shown on.
class AppScreenEnvironment : public AppStoreEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the install manifest route on in the client settings the backend wrote; before
    // SetUp, whose sign-in reads them.
    void enableInstallManifest();

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server = testsupport::startStandInBackend(configDir);
    std::unique_ptr<AppScreenStage> stage;
    UINavigationController* navigation = nullptr; // owned by the window
};
