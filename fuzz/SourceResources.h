// The set-up of the targets that read the smiley and string tables: they take them from the
// sources (the fuzz tree builds no resources), and their text elements and frames carry fonts.
#pragma once

#include "FuzzSetUp.h"

#include "platform/Bundle.h"

namespace fuzz {

inline void startWithSourceResources()
{
    fuzz_set_up::silenceLogging();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_FUZZ_RESOURCES_DIR));
    fuzz_set_up::startGuiApplication();
}

} // namespace fuzz
