#pragma once

#include "RatioMain.h"

#include "platform/Bundle.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

namespace benchsupport {

// runWithRatios for benchmarks that lay out and draw widgets: offscreen unless the caller chose
// a platform, and with the application's resources (fonts, smileys, texts) where it finds them.
inline int runWidgetsWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    return runWithRatios(argc, argv, ratios);
}

} // namespace benchsupport
