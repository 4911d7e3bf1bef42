#include "foundation/multimedia/MultimediaAudioSession.h"

#include <QAudioDevice>
#include <QMediaDevices>

std::optional<QString> MultimediaAudioSession::currentRoute() const
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return std::nullopt;
    return output.description();
}
