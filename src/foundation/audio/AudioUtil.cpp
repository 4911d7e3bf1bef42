#include "foundation/audio/AudioUtil.h"

#include "foundation/audio/AmrConversion.h"
#include "foundation/audio/AudioRecordManager.h"
#include "foundation/audio/RecorderSettings.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/audio/WavFile.h"
#include "foundation/category/DataDigestExt.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the file over whatever is at the target: a key names its content, so a file already
// there from the same recording is replaced by an identical one.
bool copyReplacing(const QString& from, const QString& to, QString& error)
{
    if (to.isEmpty()) {
        error = QStringLiteral("no path for the voice key");
        return false;
    }
    QFile::remove(to);
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile source(from);
    if (source.copy(to))
        return true;
    error = source.errorString();
    return false;
}

} // namespace

QVariantMap AudioUtil::recordSetting()
{
    using namespace recorder_settings;
    return {
        {kFormatIDKey, kFormatLinearPCM},
        {kSampleRateKey, 8000.0},
        {kNumberOfChannelsKey, 1},
        {kEncoderAudioQualityKey, kQualityMedium},
        {kLinearPCMBitDepthKey, 16},
    };
}

QString AudioUtil::recordFilePath()
{
    return AudioNewRecordWavFilePath();
}

QString AudioUtil::amrFilePath()
{
    return AudioRecordAmrFilePath();
}

qint64 AudioUtil::wavDuration(const QString& wavPath)
{
    const WavReaderPtr reader = WavReaderOpen(wavPath);
    if (!reader)
        return 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataLength = 0;
    (void)WavReaderGetHeader(*reader, nullptr, &channels, &sampleRate, &bitsPerSample, &dataLength);
    // A sample rate past 2^31 reads as a negative one: the file says no rate it can be played at.
    const qint64 bytesPerSecond = qint64(bitsPerSample / 8) * channels * sampleRate;
    return bytesPerSecond <= 0 ? 0 : qint64(dataLength) * 1000 / bytesPerSecond;
}

qint64 AudioUtil::wavDurationByKey(const QString& key)
{
    return wavDuration(AudioWavFilePathByKey(key));
}

bool AudioUtil::convertWav(const QString& wavPath, const QString& amrPath)
{
    return AudioWavToAmrFile(wavPath, amrPath) == 0;
}

bool AudioUtil::convertToWavByKey(const QString& key)
{
    return AudioAmrToWavFile(AudioAmrFilePathByKey(key), AudioWavFilePathByKey(key)) == 0;
}

bool AudioUtil::convertToAmr()
{
    const QString amrPath = amrFilePath();
    QDir().mkpath(QFileInfo(amrPath).absolutePath());
    return convertWav(AudioRecordManager::shareManager().audioFilePath(), amrPath);
}

std::optional<QString> AudioUtil::makeAudioMessage(const QString& wavPath)
{
    const QString amrPath = wavPath.chopped(std::min<qsizetype>(4, wavPath.size())) + u".amr";
    if (!convertWav(wavPath, amrPath)) {
        LOG_ERROR("AudioUtil convertToAmr err");
        return std::nullopt;
    }
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly)) {
        LOG_ERROR("AudioUtil read wav err: %@", wav.errorString());
        return std::nullopt;
    }
    const QString key = md5String(wav.readAll());
    wav.close();

    QString error;
    if (!copyReplacing(amrPath, AudioAmrFilePathByKey(key), error)) {
        LOG_ERROR("startSendAudioMsg copy amr err: %@", error);
        return std::nullopt;
    }
    if (!copyReplacing(wavPath, AudioWavFilePathByKey(key), error)) {
        LOG_ERROR("startSendAudioMsg copy wav err: %@", error);
        return std::nullopt;
    }
    QFile::remove(amrPath);
    QFile::remove(wavPath);
    return key;
}
