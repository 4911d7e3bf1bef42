#pragma once

#include "backpack/core/ImagesFalling.h"

#include <memory>

class AppMsgScreen;

// The falling flowers of the flower application's message screen, which both flower links let
// fall: made over the screen's view on first use; a running shower starts over; stopped when the
// link goes. Main thread.
class FlowerShower {
public:
    FlowerShower() = default;
    FlowerShower(const FlowerShower&) = delete;
    FlowerShower& operator=(const FlowerShower&) = delete;

    // Nothing when the screen has gone.
    void fallFlower(AppMsgScreen* screen);
    // None before the first fall.
    ImagesFalling* imagesFalling() const { return m_imagesFalling.get(); }

private:
    std::unique_ptr<ImagesFalling> m_imagesFalling; // its destruction stops the shower
};
