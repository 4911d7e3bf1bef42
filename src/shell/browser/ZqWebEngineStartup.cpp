#include "shell/browser/ZqWebEngineStartup.h"

#include <QtGlobal>

#include <unistd.h>

void zqPrepareWebEngine()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
