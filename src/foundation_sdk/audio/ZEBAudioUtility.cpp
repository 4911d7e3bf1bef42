#include "foundation_sdk/audio/ZEBAudioUtility.h"

#include "foundation_sdk/audio/ZEBAudioConverter.h"

#include "foundation/audio/WavFile.h"

#include <QFile>

namespace {

using Converter = int (*)(const QString&, const QString&, QString*);

bool convert(Converter converter, const QString& from, const QString& to, platform::Error* error)
{
    QString message;
    if (converter(from, to, &message) != 0)
        return true;
    if (error) {
        if (QFile::exists(to))
            QFile::remove(to);
        *error = platform::Error{kZEBAudioUtilityErrorDomain, -1,
                                 {{platform::Error::kLocalizedDescriptionKey, message}}};
    }
    return false;
}

} // namespace

bool ZEBAudioUtility::convertWavFile(const QString& wavPath, const QString& amrPath, platform::Error* error)
{
    return convert(zeb_convertWavToAmr, wavPath, amrPath, error);
}

bool ZEBAudioUtility::convertAmrFile(const QString& amrPath, const QString& wavPath, platform::Error* error)
{
    return convert(zeb_convertAmrToWav, amrPath, wavPath, error);
}

double ZEBAudioUtility::wavDurationWithFilePath(const QString& wavPath)
{
    const WavReaderPtr reader = WavReaderOpen(wavPath);
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataLength = 0;
    if (!reader || !WavReaderGetHeader(*reader, nullptr, &channels, &sampleRate, &bitsPerSample, &dataLength))
        return 0;
    // In 64 bits: a header's rate, channels and depth multiply past 32. A rate past 2^31 reads
    // as a negative one, which no file can be played at.
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
    return bytesPerSecond > 0 ? double(dataLength) / double(bytesPerSecond) : 0;
}
