// Fuzzes the reading of voice files from peers: the input as an AMR-NB file decoded to WAV by
// the voice player's converter and by the SDK's, and as a WAV file read by the WAV reader, timed
// for the bubbles by the player's and the SDK's reckoning, and encoded to AMR-NB by both
// converters. A decoded voice is a mono 16-bit 8,000 Hz WAV of whole 20-ms frames; a duration is
// never negative.
#include "FuzzSetUp.h"

#include "foundation/audio/AmrConversion.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/WavFile.h"
#include "foundation_sdk/audio/ZEBAudioConverter.h"
#include "foundation_sdk/audio/ZEBAudioUtility.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using fuzz::check;

namespace {

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString path(const char* name)
{
    return folder().filePath(QString::fromLatin1(name));
}

// Reads the whole sample data and answers its length.
std::int64_t readAll(const QString& file)
{
    WavReaderPtr reader = WavReaderOpen(file);
    if (!reader)
        return -1;
    std::array<char, 4096> buffer{};
    std::int64_t total = 0;
    for (std::int64_t read = 0; (read = WavReaderReadData(reader.get(), buffer.data(), buffer.size())) > 0;)
        total += read;
    return total;
}

// What a converter made of a peer's voice: a playable recording of whole frames.
void checkDecoded(const QString& file)
{
    WavReaderPtr reader = WavReaderOpen(file);
    check(reader != nullptr);
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    check(WavReaderGetHeader(*reader, &format, &channels, &sampleRate, &bitsPerSample, nullptr));
    check(format == 1 && channels == 1 && sampleRate == 8000 && bitsPerSample == 16);
    check(readAll(file) % 320 == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_set_up::silenceLogging();
    check(folder().isValid());
    // The converters tell what they refuse on the standard error stream, as their callers read
    // it; libFuzzer keeps its own output and the sanitizers' reports when it closes the stream.
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char closeStderr[] = "-close_fd_mask=2";
    arguments.insert(arguments.begin() + 1, closeStderr);
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = path("peer.voice");
    {
        QFile file(input);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    if (AudioAmrToWavFile(input, path("decoded.wav")) == 0)
        checkDecoded(path("decoded.wav"));
    QString message;
    if (zeb_convertAmrToWav(input, path("sdk-decoded.wav"), &message) > 0)
        checkDecoded(path("sdk-decoded.wav"));

    check(AudioUtil::wavDuration(input) >= 0);
    check(ZEBAudioUtility::wavDurationWithFilePath(input) >= 0);
    (void)readAll(input);
    (void)AudioWavToAmrFile(input, path("encoded.amr"));
    (void)zeb_convertWavToAmr(input, path("sdk-encoded.amr"), &message);
    return 0;
}
