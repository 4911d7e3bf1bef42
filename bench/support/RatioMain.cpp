#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace benchsupport {

namespace {

// Prints as the console reporter does and remembers each benchmark's time per iteration (the
// median of its repetitions when repeated), in nanoseconds whatever unit it reports in.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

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

// Whether the console output is coloured, as the library's own console reporter decides from
// --benchmark_color (auto, the default: only on a terminal). The library keeps its parsed flags
// to itself, so the flag is read from the arguments before it takes them.
bool wantsColour(int argc, char** argv)
{
    std::string value = "auto";
    const std::string_view flag = "--benchmark_color";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == flag)
            value = "true";
        else if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with('='))
            value = argument.substr(flag.size() + 1);
    }
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (value == "auto")
        return isatty(fileno(stdout)) != 0;
    static const std::set<std::string> kFalse = {"0", "f", "n", "false", "no", "off"};
    return !kFalse.contains(value);
}

} // namespace

void preferInterleavedRepetitions(int& argc, char**& argv, int repetitions)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--benchmark_repetitions"))
            return;
    }
    static std::vector<std::string> added;
    static std::vector<char*> arguments;
    added = {"--benchmark_repetitions=" + std::to_string(repetitions), "--benchmark_enable_random_interleaving=true"};
    arguments.assign(argv, argv + argc);
    for (std::string& argument : added)
        arguments.push_back(argument.data());
    argc = int(arguments.size());
    arguments.push_back(nullptr); // argv[argc], as main's own
    argv = arguments.data();
}

int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    const bool colour = wantsColour(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                      : benchmark::ConsoleReporter::OO_Tabular);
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
    // Written out now: into a file the lines would wait in the buffer until the process ends,
    // and a process that is stopped instead loses them.
    std::fflush(stdout);
    return 0;
}

} // namespace benchsupport
