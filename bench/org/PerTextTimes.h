#pragma once

#include <QElapsedTimer>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orgbench {

inline double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, std::size_t(fraction * double(samples.size())))];
}

// Times `run` on each text in every iteration: p50 and p95 per call in milliseconds, and what
// the calls found per text, as the benchmark's counters.
template<typename Run>
void timeEachText(benchmark::State& state, const QStringList& texts, Run run)
{
    std::vector<double> samples;
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const QString& text : texts) {
            QElapsedTimer timer;
            timer.start();
            found += std::int64_t(run(text));
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["p50_ms"] = percentile(samples, 0.50);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    state.counters["found_per_text"] = double(found) / double(samples.size());
}

} // namespace orgbench
