#pragma once

#include "foundation/audio/WavFile.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

extern "C" {
#include <opencore-amrnb/interf_enc.h>
}

// The voice benchmarks' 120-second clip and the bare opencore-amrnb encoder they are measured
// against.
namespace benchsupport::voiceclip {

inline constexpr int kSeconds = 120;
inline constexpr int kSampleRate = 8000;
inline constexpr int kFrameSamples = 160;
inline constexpr int kFrames = kSeconds * kSampleRate / kFrameSamples;

// Something like speech for the codec: two drifting voiced partials under a syllable-rate
// envelope, with a little noise; the same every run.
inline std::vector<short> clipSamples()
{
    std::vector<short> samples(std::size_t(kSeconds) * kSampleRate);
    unsigned noise = 12345;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double pitch = 140 + 30 * std::sin(2 * std::numbers::pi * 0.7 * t);
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 4 * t);
        noise = noise * 1103515245U + 12345U;
        const double value = envelope * (6000 * std::sin(2 * std::numbers::pi * pitch * t)
                                         + 2500 * std::sin(2 * std::numbers::pi * 3.1 * pitch * t))
            + double(int(noise >> 16) % 400 - 200);
        samples[i] = short(std::lround(value));
    }
    return samples;
}

// The bare codec: every frame encoded into one buffer, the way a converter without files would.
inline QByteArray encodeBare(const std::vector<short>& samples)
{
    QByteArray amr("#!AMR\n");
    amr.reserve(6 + kFrames * 32);
    void* encoder = Encoder_Interface_init(0);
    unsigned char frame[32];
    for (int f = 0; f < kFrames; ++f) {
        const int length = Encoder_Interface_Encode(encoder, MR122, samples.data() + std::size_t(f) * kFrameSamples, frame, 0);
        amr.append(reinterpret_cast<const char*>(frame), length);
    }
    Encoder_Interface_exit(encoder);
    return amr;
}

// The samples as a 16-bit mono WAV file at 8,000 Hz.
inline void writeClipWav(const QString& path, const std::vector<short>& samples)
{
    WavWriterPtr writer = WavWriterOpen(path, kSampleRate, 16, 1);
    QByteArray bytes(qsizetype(samples.size()) * 2, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(samples[i], bytes.data() + i * 2);
    (void)WavWriterWriteData(writer.get(), bytes.constData(), bytes.size());
    (void)WavWriterClose(std::move(writer));
}

} // namespace benchsupport::voiceclip
