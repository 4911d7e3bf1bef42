#pragma once

#include "foundation/audio/AudioDevices.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QString>

#include <chrono>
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
    // Plays from the current position (after pause(), where it stopped).
    bool play();
    // Plays from `time` on the shared clock's monotonic count (`platform::Clock::monotonic()`),
    // at once when that has passed. Until then the sound is not playing; pause(), stop() or the
    // next sound call the start off, and a start that fails when it comes is reported to the
    // delegate as a sound that did not play to its end. False without a sound.
    bool playAtTime(std::chrono::milliseconds time);
    bool playAudioWithURL(const QString& path, platform::Error* error = nullptr);
    void pause();
    // Stops and goes back to the start of the sound.
    void stop();
    bool isPlaying() const;
    // Seconds into the sound set, playing or not (0 without one); setting moves there.
    double currentTime() const;
    void setCurrentTime(double seconds);
    // Seconds of the sound set; 0 without one.
    double duration() const { return m_duration; }

    // Play-and-record, then the loudspeaker (true) or that category's own route (false);
    // false with the reason when the category or the route cannot be set.
    bool switchToOutputType(bool loudspeaker, platform::Error* error = nullptr);

private:
    ZEBAudioPlayer();
    // Sets the session up for playing; false with its reason.
    bool prepareSession(platform::Error* error);
    void interruption(const platform::Notification& notification);
    void finished(bool successfully);

    std::weak_ptr<ZEBAudioPlayerDelegate> m_delegate;
    std::unique_ptr<AudioPlayback> m_player;
    double m_duration = 0;
    platform::Timer m_scheduledStart; // a start asked by playAtTime; stopped with m_player
    // Last, so the interruptions stop before the rest goes.
    platform::ObserverToken m_interruptions;
};
