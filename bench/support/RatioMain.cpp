#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace benchsupport {

namespace {

// Prints as the console reporter does and remembers each benchmark's time per iteration (the
// median of its repetitions when repeated), in nanoseconds whatever unit it reports in.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double ns = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // With repetitions, their median (reported after them) stands for the benchmark.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_nsPerIteration[run.run_name.str()] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double timeOf(const std::string& name) const
    {
        auto it = m_nsPerIteration.find(name);
        return it == m_nsPerIteration.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_nsPerIteration;
};

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& ratio : ratios) {
        const double ours = reporter.timeOf(ratio.ours);
        const double baseline = reporter.timeOf(ratio.baseline);
        if (ours < 0 || baseline <= 0) {
            std::printf("ratio %s: not measured\n", ratio.label.c_str());
            continue;
        }
        std::printf("ratio %s: %.2f (%s %.0f ns / %s %.0f ns)\n", ratio.label.c_str(), ours / baseline,
                    ratio.ours.c_str(), ours, ratio.baseline.c_str(), baseline);
    }
    return 0;
}

} // namespace benchsupport
