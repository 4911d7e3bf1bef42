#include "testsupport/TempSandbox.h"

#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

namespace testsupport {

TempSandbox::TempSandbox()
    : m_previousRoot(platform::Sandbox::homeDirectory())
{
    (void)platform::Sandbox::setDataRoot(m_dir.path());
}

TempSandbox::~TempSandbox()
{
    (void)platform::Sandbox::setDataRoot(m_previousRoot);
    // The standard defaults write what is pending for this root when they next move, and their
    // settings create the missing folders to do it: move them now, while this folder still
    // exists, so no later read or the exit's flush recreates it once it is removed.
    (void)platform::UserDefaults::standardUserDefaults().synchronize();
}

} // namespace testsupport
