#pragma once

// A case that starts the application on its login screen against the stand-in backend, as the
// program's entry point does, logs a walker in to the main tabs, and shuts the application
// down after the case. Main thread.
#include "AppLogin.h"
#include "BackendTest.h"
#include "Doors.h"
#include "WalkSteps.h"

#include <memory>

class MainTabViewController;

namespace doorwalk {

class WalkSessionTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // The walker logged in on the login screen: the main tabs in m_tabs.
    bool logIn(const door_walk_test::Walker& walker = door_walk_test::kZhangLeiWalks)
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        if (!m_screens.login)
            return false;
        m_tabs = shelltest::logIn(m_screens, walker.login, walker.password);
        return m_tabs != nullptr;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    MainTabViewController* m_tabs = nullptr; // owned by the front screen
};

} // namespace doorwalk
