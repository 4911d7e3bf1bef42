#pragma once

#include <cstdint>

// Who opened a send-flower sheet hears of it here: that it closed, whatever the reason, and that
// flowers were given (the receiver's new total of received flowers). Both have empty defaults.
class SendFlowerViewControllerDelegate {
public:
    virtual ~SendFlowerViewControllerDelegate() = default;

    virtual void closeSendFlowerViewController() {}
    virtual void sendFlowerSuccess(std::int64_t flowerReceiveNum) { (void)flowerReceiveNum; }
};
