#pragma once
// What the fuzz targets share before their first input: a silent log and, for targets whose code
// draws or measures text, a GUI application on the offscreen platform.
#include "platform/Log.h"

#include <QGuiApplication>

namespace fuzz_set_up {

// Only errors, and nowhere: a fuzzer's millions of inputs would fill the disk with refusals.
inline void silenceLogging()
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
}

// Once per process; the application lives until the fuzzer exits.
inline void startGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace fuzz_set_up
