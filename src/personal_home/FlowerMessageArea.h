#pragma once

#include "platform/Installable.h"

#include <QRectF>

#include <cstdint>
#include <functional>

struct FlowerInfo;
class UIView;

// The home page's view of its owner's flower message, made by the backpack module (installed at
// start-up, backpack::installHomeFlowerMessage); without it the page has no message view.
// Main thread.
class FlowerMessageArea : public platform::Installable<FlowerMessageArea> {
public:
    virtual ~FlowerMessageArea() = default;
    // A new view of the owner's message at `frame`, for the page to own; a tap on it while it
    // holds no message runs `emptyTapped`.
    virtual UIView* createHomePageMessageView(const QRectF& /*frame*/, std::uint64_t /*owner*/,
                                              std::function<void()> /*emptyTapped*/)
    {
        return nullptr;
    }
    // Shows the message of the owner's flower record in a view made above.
    virtual void showFlowerInfo(UIView* /*view*/, const FlowerInfo& /*info*/) {}
};
