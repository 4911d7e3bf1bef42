#pragma once

#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

// The new-message sound and vibration per kind of message, as the current user's switches allow
// and never more than one sound and one vibration every 2 seconds (on the shared clock), and
// the playing of the "Sounds" resources by name.
class SoundMgr {
public:
    static inline const QString kNewMessageSound = QStringLiteral("breeding.wav");
    static constexpr std::chrono::milliseconds kThrottle{2000};

    static SoundMgr& instance();

    // Plays a file of the "Sounds" folder unless a sound is still playing; a missing file is
    // logged. Runs on the caller's thread.
    void playSound(const QString& name);
    // "breeding.wav", unless the last request that passed was 2 s ago or less.
    void playNewMessageSound();
    // The same throttle, its own last time.
    void playVibrate();

    // Queue the kind's decision on the main thread; return at once. Any thread.
    void playChatMsgSoundAndVibrate();
    void playGroupMsgSoundAndVibrate();
    void playAppMsgSoundAndVibrate();
    void playSysMsgSoundAndVibrate();

    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool playing) { m_isPlaying = playing; }

private:
    SoundMgr() = default;

    // Whether a request at `now` passes the throttle whose last passing time is `last`; moves it.
    bool passes(std::optional<std::chrono::milliseconds>& last);
    void playKind(bool (*soundSwitch)(), bool (*vibrationSwitch)());

    std::mutex m_mutex;
    // Sound name -> its file, found on first use.
    QHash<QString, QString> m_soundNameAndIds; // guarded by m_mutex
    std::optional<std::chrono::milliseconds> m_lastSound; // guarded by m_mutex
    std::optional<std::chrono::milliseconds> m_lastVibrate; // guarded by m_mutex
    std::atomic<bool> m_isPlaying{false};
};
