#include "WebEngineForTests.h"

#include "shell/browser/ZqWebEngineStartup.h"

#include <QCoreApplication>

namespace {

// Runs while the program loads, before any application object exists.
const bool enginePrepared = [] {
    zqPrepareWebEngine();
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::addLibraryPath(QStringLiteral(TOVANE_WEBENGINE_PLUGIN_DIR));
    return true;
}();

} // namespace

bool webEnginePreparedForTests()
{
    return enginePrepared;
}
