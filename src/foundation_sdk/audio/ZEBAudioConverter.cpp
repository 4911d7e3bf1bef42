#include "foundation_sdk/audio/ZEBAudioConverter.h"

#include "foundation/audio/AmrNb.h"
#include "foundation/audio/WavFile.h"

#include "platform/Clock.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <atomic>
#include <memory>
#include <semaphore>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

namespace {

std::atomic<bool> g_recordingActive{false};

constexpr qint64 kFrameSampleBytes = amrnb::kFrameSamples * 2;
constexpr std::chrono::milliseconds kFrameDuration{20};
constexpr int kWavHeaderSize = 48;

struct EncoderExit {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderExit {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};

void say(QString* message, const char* text)
{
    if (message)
        *message = QString::fromLatin1(text);
}

// Blocks the calling thread for one frame of the shared clock (a test's virtual clock moves it).
void waitOneFrame()
{
    const auto woken = std::make_shared<std::binary_semaphore>(0);
    platform::Clock::sharedPtr()->schedule(platform::DispatchQueue::global(), kFrameDuration,
                                           [woken] { woken->release(); });
    woken->acquire();
}

// Where the samples start; waits for the header of a file still being written. -1 without one.
qint64 sampleOffset(const QString& wavPath)
{
    for (;;) {
        const bool recording = g_recordingActive.load(std::memory_order_acquire);
        if (const WavReaderPtr reader = WavReaderOpen(wavPath)) {
            const qint64 offset = WavReaderDataOffset(*reader);
            if (offset >= 0 || !recording)
                return offset;
        } else if (!recording) {
            return -1;
        }
        waitOneFrame();
    }
}

// The SDK's 48-byte header of mono 16-bit samples at 8,000 Hz.
QByteArray wavHeader(quint32 dataLength)
{
    QByteArray header(kWavHeaderSize, '\0');
    auto* out = reinterpret_cast<uchar*>(header.data());
    std::memcpy(out, "RIFF", 4);
    qToLittleEndian<quint32>(dataLength + 40, out + 4);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(20, out + 16);
    qToLittleEndian<quint16>(1, out + 20);
    qToLittleEndian<quint16>(1, out + 22);
    qToLittleEndian<quint32>(amrnb::kSampleRate, out + 24);
    qToLittleEndian<quint32>(amrnb::kSampleRate * 2, out + 28);
    qToLittleEndian<quint16>(2, out + 32);
    qToLittleEndian<quint16>(16, out + 34);
    std::memcpy(out + 40, "data", 4);
    qToLittleEndian<quint32>(dataLength, out + 44);
    return header;
}

} // namespace

void zeb_setRecordingActive(bool active)
{
    g_recordingActive.store(active, std::memory_order_release);
}

bool zeb_isRecordingActive()
{
    return g_recordingActive.load(std::memory_order_acquire);
}

int zeb_convertWavToAmr(const QString& wavPath, const QString& amrPath, QString* message)
{
    QFile wav(wavPath);
    if (wavPath.isEmpty() || !wav.open(QIODevice::ReadOnly)) {
        say(message, "Unable to open wav file\n");
        return 0;
    }
    QFile amr(amrPath);
    if (amrPath.isEmpty() || !amr.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        say(message, "Unable to open amr file\n");
        return 0;
    }
    amr.write(amrnb::kMagic.data(), amrnb::kMagic.size());
    const qint64 offset = sampleOffset(wavPath);
    if (offset < 0 || !wav.seek(offset))
        return 0;

    const std::unique_ptr<void, EncoderExit> encoder(Encoder_Interface_init(0));
    std::array<char, kFrameSampleBytes> input{};
    std::array<short, amrnb::kFrameSamples> speech{};
    std::array<unsigned char, amrnb::kMaxFrameBytes> frame{};
    int frames = 0;
    qint64 position = offset;
    for (;;) {
        // Read before the read: a short read that began after the recorder stopped is the end.
        const bool recording = g_recordingActive.load(std::memory_order_acquire);
        const qint64 read = wav.read(input.data(), kFrameSampleBytes);
        if (read == kFrameSampleBytes) {
            position += read;
            qFromLittleEndian<qint16>(input.data(), amrnb::kFrameSamples, speech.data());
            const int length = Encoder_Interface_Encode(encoder.get(), MR122, speech.data(), frame.data(), 0);
            amr.write(reinterpret_cast<const char*>(frame.data()), length);
            ++frames;
            continue;
        }
        if (!recording)
            break;
        // The recorder has not written the whole frame yet: read it again from its start.
        wav.seek(position);
        waitOneFrame();
    }
    return frames;
}

int zeb_convertAmrToWav(const QString& amrPath, const QString& wavPath, QString* message)
{
    QFile amr(amrPath);
    if (amrPath.isEmpty() || !amr.open(QIODevice::ReadOnly)) {
        say(message, "Unable to open amr file \n");
        return 0;
    }
    if (amr.read(amrnb::kMagic.size()) != QByteArrayView(amrnb::kMagic.data(), amrnb::kMagic.size())) {
        say(message, "Bad header");
        return 0;
    }
    QFile wav(wavPath);
    if (wavPath.isEmpty() || !wav.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        say(message, "Unable to open wav file\n");
        return 0;
    }
    wav.write(wavHeader(0));

    // The first frame fixes the size of every frame; none at all decodes a silent one.
    std::array<unsigned char, amrnb::kMaxFrameBytes> frame{};
    char header = 0;
    amr.getChar(&header);
    frame[0] = static_cast<unsigned char>(header);
    const unsigned type = (frame[0] >> 3) & 0x0FU;
    if (type > 7) {
        say(message, "Bad frame type");
        return 0;
    }
    const int frameSize = amrnb::payloadLength(frame[0]) + 1;
    amr.read(reinterpret_cast<char*>(frame.data() + 1), frameSize - 1);

    const std::unique_ptr<void, DecoderExit> decoder(Decoder_Interface_init());
    std::array<short, amrnb::kFrameSamples> speech{};
    std::array<char, kFrameSampleBytes> pcm{};
    int frames = 0;
    for (;;) {
        Decoder_Interface_Decode(decoder.get(), frame.data(), speech.data(), 0);
        qToLittleEndian<qint16>(speech.data(), amrnb::kFrameSamples, pcm.data());
        wav.write(pcm.data(), kFrameSampleBytes);
        ++frames;

        char next = 0;
        bool found = false;
        while (!found && amr.getChar(&next))
            found = static_cast<unsigned char>(next) == frame[0];
        if (!found || amr.read(reinterpret_cast<char*>(frame.data() + 1), frameSize - 1) != frameSize - 1)
            break;
    }
    wav.seek(0);
    wav.write(wavHeader(static_cast<quint32>(frames) * kFrameSampleBytes));
    return frames;
}
