#pragma once
// What the fuzz targets share before their first input: a silent log; and the stop of a run on a
// property an input broke.
#include "platform/Log.h"

#include <cstdlib>

namespace fuzz_set_up {

// Only errors, and nowhere: a fuzzer's millions of inputs would fill the disk with refusals.
inline void silenceLogging()
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
}

} // namespace fuzz_set_up

namespace fuzz {

// A property every input keeps: a broken one stops the run as a crash does, with the input kept.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace fuzz
