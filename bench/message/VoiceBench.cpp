// Voice files: a 120-second recording converted WAV -> AMR-NB and back through AudioUtil (files
// on disk, the WAV reader and writer, the voice paths of a key) against the opencore-amrnb
// encoder and decoder called bare on the same samples in memory. Prints each ratio and, per
// benchmark, how many times faster than real time it runs ("realtime").
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/audio/WavFile.h"

#include "RatioMain.h"
#include "VoiceClip.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
}

using namespace benchsupport::voiceclip;

namespace {

const QString kKey = QStringLiteral("benchvoice");

class BenchVoicePaths final : public VoiceFilePaths {
public:
    explicit BenchVoicePaths(QString folder) : m_folder(std::move(folder)) {}

protected:
    QString audioSaveDirectory() override { return m_folder; }

private:
    QString m_folder;
};

// The clip as a WAV file and as the key's AMR file in a folder of its own, and in memory.
struct Clip {
    Clip()
    {
        VoiceFilePaths::install(std::make_shared<BenchVoicePaths>(dir.path()));
        wavPath = dir.filePath(QStringLiteral("clip.wav"));
        amrPath = dir.filePath(QStringLiteral("clip.amr"));
        writeClipWav(wavPath, samples);
        (void)AudioUtil::convertWav(wavPath, AudioAmrFilePathByKey(kKey));
        QFile amr(AudioAmrFilePathByKey(kKey));
        (void)amr.open(QIODevice::ReadOnly);
        amrBytes = amr.readAll();
    }

    QTemporaryDir dir;
    std::vector<short> samples = clipSamples();
    QString wavPath;
    QString amrPath;
    QByteArray amrBytes;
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

std::vector<short> decodeBare(const QByteArray& amr)
{
    std::vector<short> samples(std::size_t(kFrames) * kFrameSamples);
    void* decoder = Decoder_Interface_init();
    const auto* bytes = reinterpret_cast<const unsigned char*>(amr.constData()) + 6;
    for (int f = 0; f < kFrames; ++f)
        Decoder_Interface_Decode(decoder, bytes + std::size_t(f) * 32, samples.data() + std::size_t(f) * kFrameSamples, 0);
    Decoder_Interface_exit(decoder);
    return samples;
}

void BM_AudioUtilWavToAmr(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioUtil::convertWav(clip().wavPath, clip().amrPath));
    reportRealTime(state);
}
BENCHMARK(BM_AudioUtilWavToAmr)->Unit(benchmark::kMillisecond);

void BM_BareEncode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBare(clip().samples));
    reportRealTime(state);
}
BENCHMARK(BM_BareEncode)->Unit(benchmark::kMillisecond);

void BM_AudioUtilAmrToWav(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioUtil::convertToWavByKey(kKey));
    reportRealTime(state);
}
BENCHMARK(BM_AudioUtilAmrToWav)->Unit(benchmark::kMillisecond);

void BM_BareDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBare(clip().amrBytes));
    reportRealTime(state);
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond);

void BM_AudioUtilRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(AudioUtil::convertWav(clip().wavPath, AudioAmrFilePathByKey(kKey)));
        benchmark::DoNotOptimize(AudioUtil::convertToWavByKey(kKey));
    }
    reportRealTime(state);
}
BENCHMARK(BM_AudioUtilRoundTrip)->Unit(benchmark::kMillisecond);

void BM_BareRoundTrip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBare(encodeBare(clip().samples)));
    reportRealTime(state);
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    (void)clip(); // the files are made before anything is timed
    return benchsupport::runWithRatios(argc, argv,
                                       {{"AudioUtil WAV->AMR / bare encoder", "BM_AudioUtilWavToAmr", "BM_BareEncode"},
                                        {"AudioUtil AMR->WAV / bare decoder", "BM_AudioUtilAmrToWav", "BM_BareDecode"},
                                        {"AudioUtil round trip / bare codec", "BM_AudioUtilRoundTrip", "BM_BareRoundTrip"}});
}
