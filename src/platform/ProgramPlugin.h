#pragma once

#include "platform/Result.h"

#include <QString>

class QObject;

namespace platform {

// Loads one of the program's own plugins by its file name without prefix and suffix
// ("tovane_webengine") and answers its root object, which lives as long as the process. It is
// looked for in lib/tovane beside the program's folder (the build tree's and the installed
// layout), then in the application's library paths (the tests add the build's). The error names
// every place tried and why each failed. Main thread.
Result<QObject*> loadProgramPlugin(const QString& name);

} // namespace platform
