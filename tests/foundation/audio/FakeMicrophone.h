#pragma once

#include "foundation/audio/AudioDevices.h"
#include "foundation/multimedia/MediaBackend.h"

#include <chrono>
#include <memory>
#include <optional>

// A microphone as Qt Multimedia hands one to the application: the media backend's push-mode
// input, read by the application's own adapters (MultimediaAudioDevices and the plugin's
// reader). The input captures a 440 Hz tone of amplitude 8,000 at the pace of the shared clock
// from the moment it starts; like a sound server with long periods it says so (readyRead) only
// after a start-up delay and then once a period, and its bytesAvailable() answers 0 however
// much it holds, as an unbuffered device does. While it lives it is the media backend and
// MultimediaAudioDevices are the audio devices; the devices installed before come back after.
class FakeMicrophone final : public media_backend::Backend {
public:
    struct Timing {
        std::chrono::milliseconds startupDelay{2000};
        std::chrono::milliseconds period{2000};
    };

    explicit FakeMicrophone(Timing timing);
    FakeMicrophone();
    ~FakeMicrophone() override;
    FakeMicrophone(const FakeMicrophone&) = delete;
    FakeMicrophone& operator=(const FakeMicrophone&) = delete;

    // Whether an input runs, and how long the last one started has captured (0 before any).
    bool capturing() const { return *m_running > 0; }
    std::chrono::milliseconds capturedSoFar() const;

    void setWarningHandler(std::function<void(const QString&)>) override {}
    bool hasDefaultAudioInput() const override { return true; }
    std::optional<QString> defaultAudioOutput() const override { return std::nullopt; }
    bool canPlayWav() const override { return false; }
    std::unique_ptr<media_backend::Capture> startCapture(int sampleRate, int channels,
                                                         std::function<void(const QByteArray&)> bytes,
                                                         std::function<void(const QString&)> stopped, QString& error) override;
    std::unique_ptr<media_backend::Player> makePlayer(std::function<void(bool, const QString&)>) override { return nullptr; }
    bool hasCamera() const override { return false; }
    media_backend::Camera& camera() override;
    void playSound(const QString& path, std::function<void()> finished) override;

private:
    class Input;
    class Capture;

    const Timing m_timing;
    std::shared_ptr<int> m_running = std::make_shared<int>(0); // shared with the captures
    std::optional<std::chrono::milliseconds> m_startedAt; // of the last input, on the monotonic clock
    std::unique_ptr<media_backend::Camera> m_camera;
    std::shared_ptr<AudioDevices> m_previousDevices;
};
