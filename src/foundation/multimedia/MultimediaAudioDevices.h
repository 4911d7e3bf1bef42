#pragma once

#include "foundation/audio/AudioDevices.h"

// The system's default audio input and output through Qt Multimedia: capture with QAudioSource
// in the asked format (refused when the input cannot give it), playback with QMediaPlayer. Each
// capture and player guards its callbacks, so none runs once it is destroyed, and lets Qt's
// objects go with deleteLater, so it may be destroyed from inside one of its own events. Main
// thread only.
class MultimediaAudioDevices final : public AudioDevices {
public:
    bool hasDefaultInput() const override;
    platform::Result<std::unique_ptr<AudioCapture>> startCapture(const PcmFormat& format, Samples samples,
                                                                 Failure failed) override;
    std::unique_ptr<AudioPlayback> makePlayback(const QString& path, AudioPlayback::Events events) override;
};
