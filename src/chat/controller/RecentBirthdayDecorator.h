#pragma once

#include "chat/controller/RecentDecorator.h"

#include <chrono>

// The birthday link of the conversation list's decorator chain, just behind the network row's
// link: 10 s after it is made (once per list built) it asks the birthday module, through the
// registry, to start the day's reminders, whose summary reaches the list as an application
// message. Every list event passes on unchanged.
class RecentBirthdayDecorator : public RecentDecorator {
public:
    static constexpr std::chrono::seconds kRemindDelay{10};

    // Schedules the reminders on the main queue, on the shared clock. The delay only starts a run
    // (which does its work off the main thread); it holds nothing of the list.
    RecentBirthdayDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous);
};
