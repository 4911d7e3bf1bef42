#pragma once

#include "message/sound/SoundPlayer.h"

#include <atomic>
#include <functional>

// A sound player that finishes each sound at once and counts the vibrations of the new-message
// alert: one per alert that passed the user's switches and the throttle.
class CountingSoundPlayer final : public SoundPlayer {
public:
    void play(const QString&, std::function<void()> finished) override
    {
        if (finished)
            finished();
    }
    void vibrate() override { vibrations.fetch_add(1); }

    std::atomic<int> vibrations{0};
};
