#pragma once

#include <QtGlobal>

#include <optional>

// The browser's estimate of how far the current page has loaded, from its load events: each
// start counts up, each finish or failure counts down and moves the estimate towards a limit
// (0.5, or 0.9 once the page is interactive); the end is 1. Single precision, as the bar draws it.
struct ZqWebLoadingProgress {
    static constexpr float kStart = 0.1f;
    static constexpr float kLimit = 0.5f;
    static constexpr float kInteractiveLimit = 0.9f;

    qint64 loadingCount = 0;
    qint64 maxLoadCount = 0;
    bool interactive = false;
    double loadingProgress = 0;

    // A load started.
    void countStart()
    {
        ++loadingCount;
        maxLoadCount = qMax(maxLoadCount, loadingCount);
    }
    // The next estimate after a finished load, or none when no load was counted since the last
    // reset (a finish after a reset) and the ratio would divide by zero.
    std::optional<double> incremented() const
    {
        if (maxLoadCount == 0)
            return std::nullopt;
        const float limit = interactive ? kInteractiveLimit : kLimit;
        const float current = float(loadingProgress);
        const float progress = current + (limit - current) * (float(loadingCount) / float(maxLoadCount));
        return double(qMin(progress, limit));
    }
    // Whether the bar takes a new value: 0, or one past the current.
    bool accepts(double progress) const { return progress == 0 || progress > loadingProgress; }
};
