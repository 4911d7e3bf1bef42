#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// Keeps the one system-message row of the conversation list (kind 4002, empty key) in step with
// the system messages: each new one counts once on the row (1901), clearing them all removes the
// row (1604), and leaving the system-message screen zeroes its count (2101).
//
// A new message is taken on the thread that posts it; the row is completed off the main thread
// and merged on it. The other events are taken on any thread and handled on the main one.
class RecentSystemMessageDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kSysMsgClearedEvent = 1604;
    static constexpr std::uint32_t kResetSysMsgEvent = 2101;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Posting thread.
    void onReceiveSysMsg(const UiNotification& event);
    // Main thread.
    void onSysMsgCleaned(const UiNotification& event);
    void onReceiveResetSysMsg(const UiNotification& event);
};
