#pragma once

#include "experience/core/IntegralILevel.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

namespace experience_detail {

// The points earned within a level and the level's span, for a level bar. A level whose
// maximum is not above its minimum has no span and shows no progress; a total outside the
// level (a stale level, a server's rounding) is held within it, so a bar never shows more than
// full or wraps below 0.
struct LevelProgress {
    quint64 progress = 0;
    quint64 span = 0;

    friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};

inline LevelProgress levelProgressOf(std::uint64_t totalExp, const IntegralILevel& level)
{
    if (level.qwMaxScore <= level.qwMinScore)
        return {};
    const quint64 span = level.qwMaxScore - level.qwMinScore;
    const quint64 earned = totalExp > level.qwMinScore ? totalExp - level.qwMinScore : 0;
    return {std::min(earned, span), span};
}

} // namespace experience_detail
