#pragma once

#include <cstdint>

// The parameters of one ranking query, sent as "history", "deptid", "gender", "count",
// "rank_min" and "rank_max". A value: each screen holds its own copy.
struct RankingListMainParamsBean {
    // Which week: 0 the current one, 1 the one before.
    std::int64_t history = 0;
    // The chosen organisation node's department; 0 for the whole unit.
    std::int64_t deptId = 0;
    // 0 everybody, 1 men only, 2 women only.
    std::int64_t gender = 0;
    std::int64_t count = 20;
    // Ranks count from 1.
    std::int64_t rankMin = 1;
    // Every caller leaves it 0 (no upper bound).
    std::int64_t rankMax = 0;

    friend bool operator==(const RankingListMainParamsBean&, const RankingListMainParamsBean&) = default;
};
