#pragma once

#include "chat/controller/RecentDecorator.h"

#include "foundation/event/UiNotification.h"

// Keeps the group rows of the conversation list (kind 4001, keyed by the group's text id) in
// step with the group messages: a new message makes or updates its group's row, its summary led
// by the sender's name (1902); the group chat resets (2102) or removes (2162) its row; a group
// dissolved or left takes its row away and closes its chat when it was opened from this list
// (2608).
//
// A new message is taken on the thread that posts it (the IM queue) and only handed on from
// there; the sender's name is looked up off the main thread and the row merged on it. Every
// other event is taken on any thread and handled on the main one; a reset's sender lookup also
// runs off the main thread, and every field of a shown row is written on the main thread.
class RecentGroupChatDecorator : public RecentDecorator {
public:
    static constexpr std::uint32_t kGroupMsgArrivedEvent = 1902;
    static constexpr std::uint32_t kResetGroupMsgEvent = 2102;
    static constexpr std::uint32_t kDeleteGroupMsgEvent = 2162;
    // Groups dissolved or left: a list of GroupInfoPtr.
    static constexpr std::uint32_t kGroupsDeletedEvent = 2608;

    using RecentDecorator::RecentDecorator;

    void registerNotification() override;

    // The summary of a group row: "<sender>：<text>" for another member's message (the sender's
    // name, else the id), the plain text for the user's own and a sender-less one. May look the
    // sender up in the user store: background queues only.
    static QString detailForMessage(const GroupMsg& message);

    // Posting thread.
    void onReceiveGroupMsg(const UiNotification& event);
    // Main thread from here on.
    void onReceiveResetGroupMsg(const UiNotification& event);
    void onReceiveDeleteGroupMsg(const UiNotification& event);
    void onReceiveDelGroups(const UiNotification& event);
};
