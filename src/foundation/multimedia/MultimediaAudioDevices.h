#pragma once

#include "foundation/audio/AudioDevices.h"

// The system's default audio input and output through Qt Multimedia, in the media backend's
// plugin (loaded on first use): capture in the asked format (refused when the input cannot give
// it), cut into whole frames here, and playback of files, refused without an output that plays
// WAV (Qt's media framework crashes building a player it cannot complete). Each capture and
// player guards its callbacks, so none runs once it is destroyed, and may be destroyed from
// inside one of its own events. Main thread only.
class MultimediaAudioDevices final : public AudioDevices {
public:
    bool hasDefaultInput() const override;
    bool hasDefaultOutput() const override;
    platform::Result<std::unique_ptr<AudioCapture>> startCapture(const PcmFormat& format, Samples samples,
                                                                 Failure failed) override;
    std::unique_ptr<AudioPlayback> makePlayback(const QString& path, AudioPlayback::Events events) override;
};
