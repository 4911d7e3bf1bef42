#include "shell/browser/ZqWebEngineStartup.h"

#include "shell/browser/detail/ZqWebEngine.h"

#include <QtGlobal>

#include <unistd.h>

void zqPrepareWebEngine()
{
    zq_web_engine::registerSchemes();
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
