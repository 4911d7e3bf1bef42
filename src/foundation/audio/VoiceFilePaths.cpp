#include "foundation/audio/VoiceFilePaths.h"

#include "foundation/category/SafeFileKey.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Clock.h"
#include "platform/Format.h"

#include <atomic>

namespace {

QString cacheFolder()
{
    return ZqBaseFileConfigManager::shareManager().cachePath();
}

QString pathByKey(const QString& folder, const QString& key, QStringView extension)
{
    if (!isSafeFileKey(key) || folder.isEmpty())
        return QString();
    return folder + u'/' + key + extension;
}

// Microseconds since 1970, strictly increasing within the process: the clock reads whole
// milliseconds (and a test's clock may stand still), yet every recording needs a name of its own.
qint64 uniqueMicroseconds()
{
    static std::atomic<qint64> last{0};
    const qint64 now = platform::Clock::shared().nowMSecsSinceEpoch() * 1000;
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

} // namespace

QString VoiceFilePaths::audioSaveDirectory()
{
    return cacheFolder() + u"/audio";
}

QString VoiceFilePaths::wavFilePathByKey(const QString& key)
{
    return pathByKey(audioSaveDirectory(), key, u".wav");
}

QString VoiceFilePaths::amrFilePathByKey(const QString& key)
{
    return pathByKey(audioSaveDirectory(), key, u".amr");
}

QString VoiceFilePaths::newRecordWavFilePath()
{
    // The time in seconds written "%f", its decimal point removed.
    const qint64 micro = uniqueMicroseconds();
    const QString name = platform::format("%lld%06lld", micro / 1000000, micro % 1000000);
    return platform::format("%@/%@.wav", cacheFolder(), name);
}

QString VoiceFilePaths::recordAmrFilePath()
{
    return platform::format("%@/record.amr", cacheFolder());
}

QString AudioWavFilePathByKey(const QString& key)
{
    return VoiceFilePaths::current()->wavFilePathByKey(key);
}

QString AudioAmrFilePathByKey(const QString& key)
{
    return VoiceFilePaths::current()->amrFilePathByKey(key);
}

QString AudioNewRecordWavFilePath()
{
    return VoiceFilePaths::current()->newRecordWavFilePath();
}

QString AudioRecordAmrFilePath()
{
    return VoiceFilePaths::current()->recordAmrFilePath();
}
