#pragma once

#include "foundation/audio/AudioSession.h"

// The desktop's audio session: nothing to activate and no categories or interruptions (the
// sound server mixes every program), so the default's behaviour stands; the route is the
// description of the system's default output ("Headphones", "Built-in Audio Analog Stereo").
// Main thread only.
class MultimediaAudioSession final : public AudioSession {
public:
    std::optional<QString> currentRoute() const override;
};
