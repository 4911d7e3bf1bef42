#pragma once

namespace testsupport {

// Has the process refresh AddressSanitizer's list of loaded modules on its way out, just before
// the leak check (does nothing in a tree built without it). A report symbolizes its first frame
// with the thread registry locked and, when the list is stale (any dlopen or dlclose, such as
// Qt's plugins, makes it so), walks the loaded modules under the loader's lock; the leak check
// at exit holds that loader lock while it waits for the thread registry. A pooled thread
// reporting as the program exited thus stopped both for good after the report's first line. With
// the list fresh the report needs no loader lock, prints its stacks and ends the process.
void refreshSanitizerModulesBeforeLeakCheck();

} // namespace testsupport
