#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>

// How the task rows count a number to its new value in whole steps over a fixed time: the
// timer ticks at most 60 times a second, and each tick moves the count as far as the time
// since the start allows (at least a step), so a long count keeps its duration without a tick
// per step on every row.
namespace count_steps {

inline constexpr std::chrono::milliseconds kShortestTick{17};

// The tick of a count of `steps` (not 0) over `duration`.
inline std::chrono::milliseconds tickInterval(qint64 steps, std::chrono::milliseconds duration)
{
    return std::max(std::chrono::milliseconds(std::max<qint64>(1, duration.count() / steps)), kShortestTick);
}

// The steps done `elapsed` after the start: those the time has earned, at least one more than
// `doneBefore`, at most all.
inline qint64 stepsDone(std::chrono::milliseconds elapsed, qint64 steps, qint64 doneBefore,
                        std::chrono::milliseconds duration)
{
    const qint64 earned = elapsed.count() * steps / duration.count();
    return std::clamp(std::max(earned, doneBefore + 1), qint64(0), steps);
}

} // namespace count_steps
