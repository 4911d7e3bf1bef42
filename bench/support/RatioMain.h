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

} // namespace benchsupport
