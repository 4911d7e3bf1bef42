#include "sns/core/FriendGroupInfo.h"

void FriendGroupInfo::addMember(quint64 uid)
{
    if (!hasMember(uid))
        arrMember.append(uid);
}

void FriendGroupInfo::removeMember(quint64 uid)
{
    arrMember.removeOne(uid);
}
