#include "message/net/MediaServices.h"

#include "message/net/AudioRequestNet.h"
#include "message/net/ChatPictureSource.h"

void installMediaServices()
{
    STPictureSource::install(std::make_shared<ChatPictureSource>());
    VoiceFilePaths::install(std::make_shared<AudioVoiceFilePaths>());
}
