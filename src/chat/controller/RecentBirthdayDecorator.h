#pragma once

#include "chat/controller/RecentDecorator.h"

// The birthday link of the conversation list's decorator chain, just behind the network row's
// link. The birthday module has not joined the application yet, so the link asks it for no
// reminders and passes every list event on.
class RecentBirthdayDecorator : public RecentDecorator {
public:
    using RecentDecorator::RecentDecorator;
};
