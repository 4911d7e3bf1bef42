#pragma once

#include <QtGlobal>

// The prize messages' chain of application-message cell handlers (type 15).
namespace lottery_app_msg {

inline constexpr quint32 kLotteryAppType = 15;

// Installs the chain; called once at start-up.
void installLotteryAppMsgChains();

} // namespace lottery_app_msg
