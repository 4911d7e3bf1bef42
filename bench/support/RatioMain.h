#pragma once

#include <string>
#include <vector>

namespace benchsupport {

// One comparison: the benchmark of our path against the benchmark of its baseline, both in
// the same program; the ratio printed is our time per iteration over the baseline's.
struct Ratio {
    std::string label;
    std::string ours;
    std::string baseline;
};

// Runs the registered benchmarks (honouring the usual --benchmark_* flags), then prints one
// "ratio <label>: <x>" line per comparison and flushes the output.
int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

// For a program whose benchmarks are short and move with the machine from one second to the
// next: unless the caller chose repetitions, each benchmark runs `repetitions` times, all of them
// taking turns in a random order, and each ratio is of the two medians, so that both sides saw
// the same stretch of time. Call it first in main; it replaces `argv` with a copy that lives as
// long as the process.
void preferInterleavedRepetitions(int& argc, char**& argv, int repetitions);

} // namespace benchsupport
