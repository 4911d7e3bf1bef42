#pragma once

#include "foundation/audio/AudioDevices.h"

#include "platform/NotificationCenter.h"

#include <QString>

#include <memory>

class AudioPlayManager;

class AudioPlayManagerDelegate {
public:
    virtual ~AudioPlayManagerDelegate() = default;
    virtual void audioPlayManagerEndInterruption(AudioPlayManager& /*manager*/) {}
    virtual void audioPlayManagerDidFinishPlaying(AudioPlayManager& /*manager*/, bool /*successfully*/) {}
};

// Plays one voice file at a time for the screen that owns it. Through the speaker unless
// headphones are plugged in; while the phone is held to the ear (the proximity sensor), through
// the earpiece. Failures to play are silent: no player remains. Main thread only.
class AudioPlayManager {
public:
    // Watches the proximity sensor while the manager lives.
    AudioPlayManager();
    ~AudioPlayManager();
    AudioPlayManager(const AudioPlayManager&) = delete;
    AudioPlayManager& operator=(const AudioPlayManager&) = delete;

    void setDelegate(std::weak_ptr<AudioPlayManagerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Replaces whatever plays with the WAV file.
    void playAudio(const QString& path);
    void stopPlayAudio();
    bool isPlaying() const;

    // The player's events.
    void audioPlayerDidFinishPlaying(bool successfully);
    void audioPlayerEndInterruption();

private:
    void registerNotification();
    void unregisterNotification();
    void sensorStateChange();

    std::weak_ptr<AudioPlayManagerDelegate> m_delegate;
    std::unique_ptr<AudioPlayback> m_player; // owned; while a file plays
    platform::ObserverToken m_proximityObserver; // last: goes first
};
