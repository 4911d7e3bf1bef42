#pragma once
// What the fuzz targets share before their first input: a silent log.
#include "platform/Log.h"

namespace fuzz_set_up {

// Only errors, and nowhere: a fuzzer's millions of inputs would fill the disk with refusals.
inline void silenceLogging()
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
}

} // namespace fuzz_set_up
