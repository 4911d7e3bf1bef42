#pragma once

#include <QVariant>

#include <cstdint>

// One level of the experience scale with the total experience at which it starts and ends. The
// points earned within the level are the total minus qwMinScore, out of qwMaxScore minus
// qwMinScore.
struct IntegralILevel {
    std::int16_t swLevel = 0;
    std::uint64_t qwMaxScore = 0;
    std::uint64_t qwMinScore = 0;

    IntegralILevel() = default;
    IntegralILevel(std::int16_t level, std::uint64_t minScore, std::uint64_t maxScore)
        : swLevel(level), qwMaxScore(maxScore), qwMinScore(minScore)
    {
    }
    static IntegralILevel initWithLevel(std::int16_t level, std::uint64_t minScore, std::uint64_t maxScore)
    {
        return {level, minScore, maxScore};
    }

    // "level", "minscore", "maxscore"; each also as a text of a 32-bit integer (a negative
    // score text wraps as a signed value widened to 64 bits). Anything but a dictionary gives
    // level 0 with the range 0 to 0.
    static IntegralILevel levelFromDictionary(const QVariant& dictionary);

    friend bool operator==(const IntegralILevel&, const IntegralILevel&) = default;
};
