#pragma once

#include "platform/LocalNotifications.h"

#include <vector>

namespace testsupport {

// Records presented notifications; cancelAll() empties what is shown and is counted.
class RecordingLocalNotifications final : public platform::LocalNotifications {
public:
    void presentNow(const platform::LocalNotification& notification) override
    {
        presented.push_back(notification);
        shown.push_back(notification);
    }

    void cancelAll() override
    {
        shown.clear();
        ++cancellations;
    }

    std::vector<platform::LocalNotification> presented; // every one, in order
    std::vector<platform::LocalNotification> shown;     // since the last cancelAll()
    int cancellations = 0;
};

} // namespace testsupport
