#pragma once

#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// Puts the module registry back, at the scope's end, as it was at its start: the interfaces
// created in between are released latest first, and the creators registered in between give
// way to those before. A module keeps its state for as long as it lives, so without this the
// cases that share a process would get the module, and the state, of the first case that made
// it. A registry made in the scope goes back to an empty one, unless it is a subclass installed
// there (the application's), which stays as it was made. Ends on the main thread, after running
// what the modules had queued there, so that their queued work still finds them.
class RegistryScope {
public:
    RegistryScope();
    ~RegistryScope();
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

private:
    std::optional<InterfaceFactory::Snapshot> m_start; // none while no registry was made
};

// Holds a RegistryScope around each case of the program, from before its fixture is made to
// after its fixture is gone, so every suite's cases can share a process; the test main installs
// it. What a suite's own set-up registers stays for all its cases.
class RegistryScopePerCase : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::optional<RegistryScope> m_scope;
};

} // namespace testsupport
