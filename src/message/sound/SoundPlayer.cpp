#include "message/sound/SoundPlayer.h"

#include "foundation/multimedia/MediaBackend.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

void SoundPlayer::play(const QString& path, std::function<void()> finished)
{
    platform::DispatchQueue::main()->async([path, finished = std::move(finished)] {
        // The sound devices are loaded by the first sound played, not at start.
        mediaBackend().playSound(path, finished);
    });
}

void SoundPlayer::vibrate()
{
    LOG_INFO("vibrate");
}
