#pragma once

#include <QtGlobal>

namespace benchsupport {

// Benchmarks draw and lay out on the offscreen platform unless the caller chose one
// (QT_QPA_PLATFORM), so every benchmark runs on a machine without a display. Called before the
// application object is made.
inline void useOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace benchsupport
