#pragma once

#include "backpack/core/FlowerMessage.h"

#include <cstdint>
#include <memory>

using FlowerMessagePtr = std::shared_ptr<const FlowerMessage>;

// Who holds a flower message view hears of its taps and its playback here. Every method has an
// empty default; resubmitFlowerMessage answers whether it took the tap (a holder that does not
// resend leaves the tap to the view's other rules).
class FlowerMessageViewDelegate {
public:
    virtual ~FlowerMessageViewDelegate() = default;

    // A tap on a view without a text and without a voice link.
    virtual void gotoFlowerMessageSetViewController() {}
    // A tap on a message that did not reach the server.
    virtual bool resubmitFlowerMessage(const FlowerMessagePtr& message)
    {
        (void)message;
        return false;
    }
    virtual void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t messageType) { (void)messageType; }
    virtual void flowerMessageViewDidBeginPlayAudioMessage(std::int64_t messageType) { (void)messageType; }
    virtual void flowerMessageViewWillStopPlayAudioMessage(std::int64_t messageType) { (void)messageType; }
    virtual void flowerMessageViewDidStopPlayAudioMessage(std::int64_t messageType) { (void)messageType; }
    // The voice was downloaded and converted; it plays next.
    virtual void downloadAudioSuccess(const FlowerMessagePtr& message) { (void)message; }
};
