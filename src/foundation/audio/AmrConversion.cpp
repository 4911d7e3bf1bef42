#include "foundation/audio/AmrConversion.h"

#include "foundation/audio/AmrNb.h"
#include "foundation/audio/WavFile.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <memory>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

namespace {

struct EncoderExit {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderExit {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};

void complain(const char* format, const QString& value)
{
    std::fprintf(stderr, format, value.toUtf8().constData());
}

} // namespace

int AudioWavToAmrFile(const QString& wavPath, const QString& amrPath)
{
    WavReaderPtr wav = WavReaderOpen(wavPath);
    if (!wav) {
        complain("Unable to open wav file %s\n", wavPath);
        return 1;
    }
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    if (!WavReaderGetHeader(*wav, &format, &channels, &sampleRate, &bitsPerSample, nullptr)) {
        complain("Bad wav file %s\n", wavPath);
        return 1;
    }
    if (format != 1) {
        std::fprintf(stderr, "Unsupported WAV format %d\n", format);
        return 1;
    }
    if (bitsPerSample != 16) {
        std::fprintf(stderr, "Unsupported WAV sample depth %d\n", bitsPerSample);
        return 1;
    }
    if (channels > 1)
        std::fprintf(stderr, "Warning, only compressing one audio channel\n");
    if (sampleRate != amrnb::kSampleRate)
        std::fprintf(stderr, "Warning, AMR-NB uses 8000 Hz sample rate (WAV file has %d Hz)\n", sampleRate);

    QFile amr(amrPath);
    if (amrPath.isEmpty() || !amr.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", amrPath.toUtf8().constData(), amr.errorString().toUtf8().constData());
        return 1;
    }
    const std::unique_ptr<void, EncoderExit> encoder(Encoder_Interface_init(0));
    amr.write(amrnb::kMagic.data(), amrnb::kMagic.size());

    // A frame of samples of every channel; the first channel's are encoded.
    const qsizetype frameBytes = qsizetype(channels) * amrnb::kFrameSamples * 2;
    QByteArray input(frameBytes, '\0');
    std::array<short, amrnb::kFrameSamples> speech{};
    std::array<unsigned char, amrnb::kMaxFrameBytes> frame{};
    for (;;) {
        const std::int64_t read = WavReaderReadData(wav.get(), input.data(), frameBytes);
        if (channels == 0 || read / channels < amrnb::kFrameSamples * 2)
            break;
        const auto* samples = reinterpret_cast<const uchar*>(input.constData());
        for (int i = 0; i < amrnb::kFrameSamples; ++i)
            speech[i] = qFromLittleEndian<qint16>(samples + qsizetype(i) * channels * 2);
        const int length = Encoder_Interface_Encode(encoder.get(), MR122, speech.data(), frame.data(), 0);
        amr.write(reinterpret_cast<const char*>(frame.data()), length);
    }
    return 0;
}

int AudioAmrToWavFile(const QString& amrPath, const QString& wavPath)
{
    QFile amr(amrPath);
    if (amrPath.isEmpty() || !amr.open(QIODevice::ReadOnly))
        return 1;
    if (amr.read(amrnb::kMagic.size()) != QByteArrayView(amrnb::kMagic.data(), amrnb::kMagic.size())) {
        std::fprintf(stderr, "Bad header\n");
        return 1;
    }
    WavWriterPtr wav = WavWriterOpen(wavPath, amrnb::kSampleRate, 16, 1);
    if (!wav)
        return 1;
    const std::unique_ptr<void, DecoderExit> decoder(Decoder_Interface_init());

    std::array<unsigned char, amrnb::kMaxFrameBytes> frame{};
    std::array<short, amrnb::kFrameSamples> speech{};
    // Samples go to the file a second at a time rather than frame by frame.
    constexpr qsizetype kFrameBytes = amrnb::kFrameSamples * 2;
    constexpr qsizetype kBatchBytes = 50 * kFrameBytes;
    QByteArray pcm(kBatchBytes, '\0');
    qsizetype batched = 0;
    while (amr.read(reinterpret_cast<char*>(frame.data()), 1) == 1) {
        const int payload = amrnb::payloadLength(frame[0]);
        if (payload < 0)
            break;
        if (amr.read(reinterpret_cast<char*>(frame.data() + 1), payload) != payload)
            break;
        Decoder_Interface_Decode(decoder.get(), frame.data(), speech.data(), 0);
        qToLittleEndian<qint16>(speech.data(), amrnb::kFrameSamples, pcm.data() + batched);
        batched += kFrameBytes;
        if (batched == kBatchBytes) {
            WavWriterWriteData(wav.get(), pcm.constData(), batched);
            batched = 0;
        }
    }
    WavWriterWriteData(wav.get(), pcm.constData(), batched);
    amr.close();
    WavWriterClose(std::move(wav));
    return 0;
}
