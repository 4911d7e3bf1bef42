// The SDK's voice kit: a 120-second recording converted WAV -> AMR-NB through ZEBAudioUtility
// (files on disk, the WAV reader finding the samples, the recording flag read before each
// frame) against the opencore-amrnb encoder called bare on the same samples in memory. Prints
// the ratio and how many times faster than real time each runs ("realtime").
#include "foundation_sdk/audio/ZEBAudioUtility.h"

#include "RatioMain.h"
#include "VoiceClip.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace benchsupport::voiceclip;

namespace {

struct Clip {
    Clip() { writeClipWav(wavPath, samples); }

    QTemporaryDir dir;
    std::vector<short> samples = clipSamples();
    QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    QString amrPath = dir.filePath(QStringLiteral("clip.amr"));
};

Clip& clip()
{
    static Clip shared;
    return shared;
}

void reportRealTime(benchmark::State& state)
{
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}

void BM_ZEBAudioUtilityWavToAmr(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZEBAudioUtility::convertWavFile(clip().wavPath, clip().amrPath));
    reportRealTime(state);
}
BENCHMARK(BM_ZEBAudioUtilityWavToAmr)->Unit(benchmark::kMillisecond);

void BM_BareEncode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBare(clip().samples));
    reportRealTime(state);
}
BENCHMARK(BM_BareEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    (void)clip(); // the file is made before anything is timed
    return benchsupport::runWithRatios(
        argc, argv, {{"ZEBAudioUtility WAV->AMR / bare encoder", "BM_ZEBAudioUtilityWavToAmr", "BM_BareEncode"}});
}
