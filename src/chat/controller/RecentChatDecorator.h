#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

#include <QStringList>

#include <functional>

// Keeps the one-to-one rows of the conversation list (kind 4000, keyed by the peer's id in
// decimal) in step with the messages: a new message makes or updates its peer's row (1900),
// deleting all messages of a conversation removes its row (1602, groups too), profile changes
// rename rows (3900), the chat screen resets (2100) or removes (2160) its row. It subscribes to
// the online state of the peers of the list's rows and of each new peer.
//
// The IM server keeps a subscription per connection and drops what arrives before the link is
// logged in, so the list's subscription goes out once its rows are in and the link is online,
// and again each time the link comes back online.
//
// A new message is taken on the thread that posts it (the IM queue) and only handed on from
// there; the row is completed off the main thread and merged on it. Every other event is taken
// on any thread and handled on the main one.
class RecentChatDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kChatMsgArrivedEvent = 1900;
    static constexpr std::uint32_t kConversationDeletedEvent = 1602;
    static constexpr std::uint32_t kProfilesChangedEvent = 3900;
    static constexpr std::uint32_t kResetChatMsgEvent = 2100;
    static constexpr std::uint32_t kDeleteChatMsgEvent = 2160;

    // Sends one online-state subscription for the users (decimal ids). Main thread.
    using OnlineStatusSubscriber = std::function<void(const QStringList& uids)>;
    // Replaces the IM link's subscription (tests); an empty one restores it.
    static void setOnlineStatusSubscriber(OnlineStatusSubscriber subscriber);

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Subscribes to the peers of the stored one-to-one rows, in list order (an empty list too),
    // now when the link is online, else as soon as it is. Not passed on.
    void historyDataDidLoad() override;
    // The IM link is online (again): the list's peers are subscribed to anew once its rows are in.
    void linkDidComeOnline();

    // Posting thread.
    void onReceiveChatMsg(const UiNotification& event);
    // Main thread from here on.
    void onReceiveDeleteAllMsg(const UiNotification& event);
    void onReceiveUserInfoChange(const UiNotification& event);
    void onReceiveResetChatMsg(const UiNotification& event);
    void onReceiveDeleteChatMsg(const UiNotification& event);

private:
    // One subscription with the peers of the list's one-to-one rows, in list order.
    void subscribeToListedPeers();

    bool m_historyLoaded = false; // main thread
};
