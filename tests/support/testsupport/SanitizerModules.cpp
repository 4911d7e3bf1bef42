#include "testsupport/SanitizerModules.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOVANE_ASAN 1
#endif

#if defined(TOVANE_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

namespace {

#if defined(TOVANE_ASAN)
void refreshModules()
{
    // Looking up a module re-reads the list when it is stale; the answer itself is not needed.
    char module[1];
    void* offset = nullptr;
    (void)__sanitizer_get_module_and_offset_for_pc(reinterpret_cast<void*>(&refreshModules), module,
                                                   sizeof module, &offset);
}
#endif

} // namespace

void refreshSanitizerModulesBeforeLeakCheck()
{
#if defined(TOVANE_ASAN)
    // Handlers run last registered first, and the leak check was registered at the runtime's
    // start: this one runs after whatever the program registers later, shortly before the check.
    (void)std::atexit(refreshModules);
#endif
}

} // namespace testsupport
