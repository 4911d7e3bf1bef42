#include "message/net/RecordedVoice.h"

#include "message/net/AudioRequestNet.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/category/DataDigestExt.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<RecordedVoice> RecordedVoice::place(const QString& wavPath)
{
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly))
        return std::nullopt;
    RecordedVoice voice;
    voice.key = md5String(wav.readAll());
    wav.close();
    AudioRequestNet& audio = AudioRequestNet::instance();
    const QString amrPath = audio.amrFileNameByKey(voice.key);
    voice.durationMs = AudioUtil::wavDuration(wavPath);
    // The voice folder is made on first use.
    if (!amrPath.isEmpty())
        QDir().mkpath(QFileInfo(amrPath).absolutePath());
    if (amrPath.isEmpty() || !AudioUtil::convertWav(wavPath, amrPath)) {
        LOG_INFO("AudioUtil convertToAmr err");
        return std::nullopt;
    }
    const QString storedWav = audio.wavFileNameByKey(voice.key);
    QFile::remove(storedWav);
    if (!QFile::rename(wavPath, storedWav)) {
        LOG_INFO("AudioUtil moveItemAtPath err");
        return std::nullopt;
    }
    if (const QFileInfo amr(amrPath); amr.exists())
        voice.amrSize = static_cast<quint64>(amr.size());
    return voice;
}
