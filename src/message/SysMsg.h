#pragma once

#include "message/MsgBase.h"

#include <QString>

// One system notice, stored in table `sysmsg` (SysMsgDao): a friend request or its answer
// (types 1, 3, 4, 65) or a group notice (10001 to 10009) with the group and the approval its
// screen acts on. It is never sent or resent, so the overridable operations keep the base's.
class SysMsg : public MsgBase {
public:
    quint64 msgId = 0;
    quint64 toUid = 0;
    // The sender's login point.
    quint64 multiId = 0;
    QString multiDesc;
    // The notice's own text (a friend request's message).
    QString msg;
    // Group notices: the group id in decimal and its IM group type (2 a discussion).
    QString gid;
    quint32 gType = 0;
    quint32 approveType = 0;
    // An approval text (GroupMsg::makeApproveMsg), a JSON object with "friends" and "note", or
    // plain text.
    QString approveContent;
    // The user has agreed or refused.
    bool isAction = false;
    quint32 iGApprvResult = 0;
};

using SysMsgPtr = std::shared_ptr<SysMsg>;
