#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// The end of the conversation list's decorator chain: redraws the list when a module asks
// (2001) and one group's row when the switch for receiving its messages changed (2653).
class RecentCommonDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kNeedRefreshEvent = 2001;
    static constexpr std::uint32_t kGroupMsgSwitchChangedEvent = 2653;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Any thread; handled on the main one.
    void handleNotify(const UiNotification& event);
    // Main thread.
    void onReceiveNeedRefresh(const UiNotification& event);
    void onReceiveGroupStatus(const UiNotification& event);
};
