#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// Keeps the rows of the public-service accounts (kinds 4004 and 4005, keyed by the account id)
// in step with the accounts' store and chat screen: clearing an account's history removes its
// row (1605), and leaving the account's chat with a new last message zeroes the row's count and
// shows that message (2104).
//
// Both events are taken on any thread; the list is read and changed on the main one only.
class RecentPublicMessageDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kPublicMsgDeletedEvent = 1605;
    static constexpr std::uint32_t kResetPublicMsgEvent = 2104;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // Main thread.
    void onReceiveDeletePubliceSrvMessage(const UiNotification& event);
    void onReceiveResetPublicMsg(const UiNotification& event);

private:
    // The list's row of the account, of either account kind; null when it has none.
    RecentInfoPtr accountRow(const QString& pspid) const;
};
