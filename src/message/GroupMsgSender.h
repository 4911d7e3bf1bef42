#pragma once

#include "message/MsgBase.h"

#include "platform/Installable.h"

// The same four operations for group records, which the group message service answers. The
// IM module installs it; this default is a service that is never online: a send fails at once
// (state 2, the record written back) on "IMService.queue".
class GroupMsgSender : public platform::Installable<GroupMsgSender> {
public:
    virtual ~GroupMsgSender() = default;

    virtual void asyncSendMessage(const MsgBasePtr& message);
    virtual void setCacheMessage(const MsgBasePtr& /*message*/, quint64 /*key*/) {}
    virtual void removeCacheMessage(quint64 /*key*/) {}
};
