#include "foundation/multimedia/MultimediaAudioSession.h"

#include "foundation/multimedia/MediaBackend.h"

std::optional<QString> MultimediaAudioSession::currentRoute() const
{
    return mediaBackend().defaultAudioOutput();
}
