#pragma once

#include "message/MsgBase.h"

#include "platform/Installable.h"

// The same four operations for group records, which the group message service answers, and
// its announcement of a new group message to the conversation list. The IM module installs it;
// this default is a service that is never online: a send fails at once (state 2, the record
// written back) on "IMService.queue".
class GroupMsgSender : public platform::Installable<GroupMsgSender> {
public:
    // The event that tells the conversation list of a group message added to a group.
    static constexpr std::uint32_t kGroupMsgArrivedEvent = 1902;

    virtual ~GroupMsgSender() = default;

    virtual void asyncSendMessage(const MsgBasePtr& message);
    virtual void setCacheMessage(const MsgBasePtr& /*message*/, quint64 /*key*/) {}
    virtual void removeCacheMessage(quint64 /*key*/) {}
    // Posts event 1902 with the message, on the calling thread.
    virtual void notifyRecentVtrlGroupMsgArrived(const MsgBasePtr& message);
};
