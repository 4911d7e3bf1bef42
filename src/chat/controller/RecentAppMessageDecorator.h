#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// Keeps the application rows of the conversation list (kind 4003, keyed "<id>_<code>") in step
// with the application messages: each new one counts once on its application's row (1903; the
// new-follower notices of application 45 with code "5060" make no row), deleting an
// application's messages removes its row from the list and the store (1603), and leaving an
// application's message screen zeroes its count (2103). A community notice also refreshes the
// user's groups, and a gift notice hands its body to the backpack for the flowers left.
//
// A new message is taken on the thread that posts it (the IM queue); the row is completed off the
// main thread and merged on it. The other events are taken on any thread and handled on the main
// one.
class RecentAppMessageDecorator : public RecentDecorator {
public:
    // Posted by an application's message screen when it is left or released, with its last
    // message as extra data.
    static constexpr std::uint32_t kResetAppMsgEvent = 2103;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Posting thread.
    void onReceiveAppMsg(const UiNotification& event);
    // Main thread.
    void onAppMsgCleaned(const UiNotification& event);
    void onReceiveResetAppMsg(const UiNotification& event);

private:
    // The list's row of the application; null when it has none. Main thread.
    RecentInfoPtr appRow(quint32 appId, const QString& appCode) const;
};
