#pragma once

#include <QString>

#include <memory>

// A member of a group as the group's member store keeps it, as far as the messages read it.
struct GroupMemberInfo {
    quint64 qwUid = 0;
    // The member's name inside the group.
    QString strNickName;
    // 3 the group's owner, 2 an administrator, 1 a member.
    quint32 dwGrade = 1;
};

using GroupMemberInfoPtr = std::shared_ptr<GroupMemberInfo>;
