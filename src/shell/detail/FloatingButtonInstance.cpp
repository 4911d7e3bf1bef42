#include "shell/detail/FloatingButtonInstance.h"

#include "shell/SuspendButtonManager.h"

namespace shell_detail {

bool FloatingButtonInstance::exists() const
{
    return SuspendButtonManager::exists();
}

void FloatingButtonInstance::setSuspendButtonStyle(std::int64_t style)
{
    SuspendButtonManager::instance().setSuspendButtonStyle(style);
}

void FloatingButtonInstance::destroy()
{
    SuspendButtonManager::destroy();
}

} // namespace shell_detail
