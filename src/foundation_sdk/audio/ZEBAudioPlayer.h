#pragma once

#include "foundation/audio/AudioDevices.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"

#include <QString>

#include <memory>
#include <optional>

class ZEBAudioPlayer;

inline const QString kZEBAudioPlayerErrorDomain = QStringLiteral("zeb.foundation.ZEBAudioPlayerErrorDomain");

// What the player tells; every call is optional.
class ZEBAudioPlayerDelegate {
public:
    virtual ~ZEBAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(ZEBAudioPlayer&, bool /*success*/) {}
    // An audio-session interruption while a sound is set.
    virtual void audioPlayerDidBeginInterruption(ZEBAudioPlayer&) {}
    virtual void audioPlayerDidEndInterruption(ZEBAudioPlayer&) {}
};

// The SDK's sound player: one sound at a time on the installed audio devices, through the
// loudspeaker unless a headset is plugged in. Main thread only.
class ZEBAudioPlayer : public std::enable_shared_from_this<ZEBAudioPlayer> {
public:
    static std::shared_ptr<ZEBAudioPlayer> sharedInstance();
    // The next sharedInstance() makes a new player.
    static void resetSharedInstance();
    ~ZEBAudioPlayer();

    void setDelegate(std::weak_ptr<ZEBAudioPlayerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Prepares the sound, stopping one that plays; false with the reason when it cannot play.
    bool setURL(const QString& path, platform::Error* error = nullptr);
    bool play();
    bool playAudioWithURL(const QString& path, platform::Error* error = nullptr);
    void stop();
    bool isPlaying() const;
    // Seconds of the sound set; 0 without one.
    double duration() const { return m_duration; }

    // Play-and-record, then the loudspeaker (true) or that category's own route (false);
    // false when the category cannot be set.
    bool switchToOutputType(bool loudspeaker, platform::Error* error = nullptr);

private:
    ZEBAudioPlayer();
    // Sets the session up for playing; false with its reason.
    bool prepareSession(platform::Error* error);
    void interruption(const platform::Notification& notification);

    std::weak_ptr<ZEBAudioPlayerDelegate> m_delegate;
    std::unique_ptr<AudioPlayback> m_player;
    double m_duration = 0;
    // Last, so the interruptions stop before the rest goes.
    platform::ObserverToken m_interruptions;
};
