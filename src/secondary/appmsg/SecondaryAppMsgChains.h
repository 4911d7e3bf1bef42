#pragma once

#include <QtGlobal>

// The birthday reminders' chain of application-message cell handlers (type 12).
namespace secondary_app_msg {

inline constexpr quint32 kBirthdayRemindAppType = 12;

// Installs the chain; called once at start-up.
void installSecondaryAppMsgChains();

} // namespace secondary_app_msg
