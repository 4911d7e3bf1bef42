#pragma once

#include "platform/Installable.h"

#include <QString>

#include <functional>

// What plays the application's short sounds and vibrates. This default plays WAV files with
// Qt Multimedia's QSoundEffect on the main thread, through the media backend loaded by the first
// sound, and logs a vibration (a desktop has no motor); tests install a recording fake.
class SoundPlayer : public platform::Installable<SoundPlayer> {
public:
    virtual ~SoundPlayer() = default;

    // Starts the file; `finished` runs on the main thread when it has played (or failed to).
    virtual void play(const QString& path, std::function<void()> finished);
    virtual void vibrate();
};
