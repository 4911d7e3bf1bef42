#pragma once

#include "foundation/audio/AudioDevices.h"
#include "foundation/audio/AudioSession.h"
#include "foundation/audio/ProximitySensor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Test doubles of the machine's audio: an input fed from WAV files and a recording output, an
// audio session that logs what is asked of it, and a proximity sensor moved by the test. Each
// installs itself while it lives.

class FakeAudioDevices final : public AudioDevices {
public:
    FakeAudioDevices();
    ~FakeAudioDevices() override;

    bool input = true;
    // Whether an output exists: without one nothing plays.
    bool output = true;
    std::optional<platform::Error> startFailure;
    bool prepareFails = false;
    bool playFails = false;

    bool hasDefaultInput() const override { return input; }
    bool hasDefaultOutput() const override { return output; }
    platform::Result<std::unique_ptr<AudioCapture>> startCapture(const PcmFormat& format, Samples samples,
                                                                 Failure failed) override;
    std::unique_ptr<AudioPlayback> makePlayback(const QString& path, AudioPlayback::Events events) override;

    // The input: whether a capture runs, and feeding it samples in chunks of 20 ms (as a sound
    // card does) until it stops taking them.
    bool capturing() const { return m_capture != nullptr; }
    PcmFormat capturedFormat() const { return m_format; }
    void feed(const QByteArray& pcm);
    // Samples the input has captured but not delivered yet, as a sound card holds its last
    // period: they reach the recorder only when it drains the capture.
    void hold(const QByteArray& pcm) { m_held += pcm; }
    // Feeds the samples of a WAV file; false when it can't be read.
    bool feedWav(const QString& path);
    void failInput();

    // The output: every file a player was made for, and the one playing now (empty for none).
    QStringList played;
    QString playing() const;
    bool playerExists() const { return m_playback != nullptr; }
    // Where the player is in its file (0 without one), and moving it on as playing would.
    double playbackPosition() const;
    void movePlayback(double seconds);
    // The player's events, as the device would send them.
    void finishPlaying(bool successfully);
    void endInterruption();

private:
    class Capture;
    class Playback;
    Capture* m_capture = nullptr;   // not owned: the recorder's
    Playback* m_playback = nullptr; // not owned: the player manager's
    PcmFormat m_format;
    QByteArray m_held;
};

class FakeAudioSession final : public AudioSession {
public:
    enum class Permission { Granted, Refused, AskedLater, NotOffered };

    FakeAudioSession();
    ~FakeAudioSession() override;

    bool activationFails = false;
    bool routingFails = false;
    std::optional<QString> route = QStringLiteral("Speaker");
    Permission permission = Permission::Granted;
    // "active", "category <name>", "speaker" and "default route", in order.
    QStringList calls;

    bool setActive(bool active) override;
    bool setCategory(Category category) override;
    bool overrideOutputAudioPort(OutputOverride port) override;
    bool offersRecordPermissionRequest() const override { return permission != Permission::NotOffered; }
    void requestRecordPermission(std::function<void(bool granted)> completion) override;
    std::optional<QString> currentRoute() const override { return route; }

    // Posts the interruption notice of the given type.
    void interrupt(int type);
};

class FakeProximitySensor final : public ProximitySensor {
public:
    explicit FakeProximitySensor(bool present = true);
    ~FakeProximitySensor() override;

    void setMonitoringEnabled(bool enabled) override { m_monitoring = enabled && m_present; }
    bool isMonitoringEnabled() const override { return m_monitoring; }
    bool proximityState() const override { return m_near; }

    // Moves the phone to the ear (true) or away, posting the change while monitoring.
    void holdToEar(bool near);

private:
    bool m_present;
    bool m_monitoring = false;
    bool m_near = false;
};
