#include "backpack/flower/FlowerVoiceFile.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"

#include <QFile>
#include <QSaveFile>

namespace backpack_flower {

bool storeDownloadedVoice(const QString& voiceNameKey, const QByteArray& amr)
{
    const QString amrPath = AudioAmrFilePathByKey(voiceNameKey);
    QSaveFile file(amrPath);
    if (amrPath.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(amr) != amr.size() || !file.commit())
        return false;
    if (!AudioUtil::convertToWavByKey(voiceNameKey))
        return false;
    QFile::remove(amrPath);
    return true;
}

} // namespace backpack_flower
