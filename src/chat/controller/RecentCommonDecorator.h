#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// The end of the conversation list's decorator chain: redraws the list when a module asks
// (2001) and one group's row when the switch for receiving its messages changed (2653); and
// completes a row's name and unread count from the stores.
class RecentCommonDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kNeedRefreshEvent = 2001;
    static constexpr std::uint32_t kGroupMsgSwitchChangedEvent = 2653;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Main thread.
    void onReceiveNeedRefresh(const UiNotification& event);
    void onReceiveGroupStatus(const UiNotification& event);

    // Sets the row's name and unread count from the stores and the modules' lookups, by the
    // row's kind; a kind it does not know gets no name and 0. The lookups may block on a table
    // or the network: a background thread, on a row the list does not show yet.
    static void getMoreRecentInfo(RecentInfo& row);
};
