#pragma once

#include <QString>

#include <memory>

// One member of a group or discussion, as the group's member store keeps it.
struct GroupMemberInfo {
    static constexpr quint32 kOwnerGrade = 3;
    static constexpr quint32 kManagerGrade = 2;

    quint32 dwGid = 0;
    quint64 qwUid = 0;
    // 3 the owner, 2 a manager, any other value an ordinary member.
    quint32 dwGrade = 0;
    quint32 dwSex = 0;
    // Time of the member's last change on the server, in the server's unit.
    quint32 dwUpdateTime = 0;
    // The member's name inside the group.
    QString strNickName{};
    QString strPhone{};
    QString strEmail{};
    QString strNotes{};
    quint32 dwAllowAdmin = 0;
    // Part of the row key with the group and the user id.
    quint64 qwInnerUid = 0;

    // The order of a member list: owner, managers, members (the greater grade first), each by
    // nick name (plain comparison); two members of one grade of whom one has no name are the
    // same. Negative when this member comes first.
    int compareGroupMemeber(const GroupMemberInfo& other) const;

    // Same group and same user.
    bool operator==(const GroupMemberInfo& other) const { return dwGid == other.dwGid && qwUid == other.qwUid; }
    quint64 hash() const { return qwUid; }
};

using GroupMemberInfoPtr = std::shared_ptr<GroupMemberInfo>;
