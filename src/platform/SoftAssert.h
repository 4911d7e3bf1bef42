#pragma once

namespace platform {

// What a broken invariant does: log its condition, file and line at error level, then stop
// (debug builds) or go on so the caller takes its safe path (release builds). Tests of a safe
// path switch stopping off.
bool softAssertFailed(const char* condition, const char* file, const char* function, int line);
void setSoftAssertStops(bool stops);

} // namespace platform

// Answers the condition, so it reads as a guard: if (!TV_ASSERT(index < count)) return {};
#define TV_ASSERT(condition) \
    (static_cast<bool>(condition) || ::platform::softAssertFailed(#condition, __FILE__, __func__, __LINE__))
