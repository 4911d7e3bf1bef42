#pragma once

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include "platform/Bundle.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <functional>

namespace benchsupport {

// runWithRatios for benchmarks that lay out and draw widgets: offscreen unless the caller chose
// a platform, and with the application's resources (fonts, smileys, texts) where it finds them.
// `beforeExit` runs once the figures are printed, while the application object still exists:
// what works on queues (open databases, say) must end there, since their threads can no longer
// be woken once the application object is gone.
inline int runWidgetsWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios,
                                const std::function<void()>& beforeExit = {})
{
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    const int status = runWithRatios(argc, argv, ratios);
    if (beforeExit)
        beforeExit();
    return status;
}

} // namespace benchsupport
