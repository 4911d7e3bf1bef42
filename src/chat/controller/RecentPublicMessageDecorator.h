#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// Keeps the rows of the public-service accounts (kinds 4004 and 4005, keyed by the account id)
// in step with the accounts' store and chat screen: a message added (5010) makes or updates its
// account's row, of kind 4005 or 4004 by the account's type once its record is known (an unread
// message of a subscription account lights the folder's red dot); clearing an account's history
// removes its row (1605), and leaving the account's chat with a new last message zeroes the
// row's count and shows that message (2104).
//
// The events are taken on any thread; the list is read and changed on the main one only.
class RecentPublicMessageDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kPublicMsgDeletedEvent = 1605;
    static constexpr std::uint32_t kResetPublicMsgEvent = 2104;
    static constexpr std::uint32_t kPublicMsgAddedEvent = 5010;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;
    // On the posting thread; the row is completed on the rows' queue and merged on the main one.
    void onReceivePublicMsg(const UiNotification& event);
    // Main thread.
    void onReceiveDeletePubliceSrvMessage(const UiNotification& event);
    void onReceiveResetPublicMsg(const UiNotification& event);

private:
    // The list's row of the account, of either account kind; null when it has none.
    RecentInfoPtr accountRow(const QString& pspid) const;
};
