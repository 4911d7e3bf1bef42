#pragma once

#include "testsupport/TempDir.h"

#include <QString>

namespace testsupport {

// Points the platform sandbox (Documents, Library/Caches, Library/Preferences, tmp, and the
// standard user defaults inside it) at a fresh temporary folder for as long as it lives, then
// back to the root it had. Every test process already starts in a temporary sandbox of its own
// (TestMain); a test takes one of these when it needs a known, empty root. Leaving it writes
// what the standard defaults hold for it into its folder before the folder is removed.
class TempSandbox {
public:
    TempSandbox();
    ~TempSandbox();
    TempSandbox(const TempSandbox&) = delete;
    TempSandbox& operator=(const TempSandbox&) = delete;

    const QString& root() const { return m_dir.path(); }

private:
    TempDir m_dir;
    QString m_previousRoot;
};

} // namespace testsupport
