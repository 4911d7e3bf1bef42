#include "testsupport/TempSandbox.h"

#include "platform/Sandbox.h"

namespace testsupport {

TempSandbox::TempSandbox()
    : m_previousRoot(platform::Sandbox::homeDirectory())
{
    (void)platform::Sandbox::setDataRoot(m_dir.path());
}

TempSandbox::~TempSandbox()
{
    (void)platform::Sandbox::setDataRoot(m_previousRoot);
}

} // namespace testsupport
