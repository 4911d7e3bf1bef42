#include "group/core/GroupMemberInfo.h"

int GroupMemberInfo::compareGroupMemeber(const GroupMemberInfo& other) const
{
    if (dwGrade != other.dwGrade)
        return dwGrade > other.dwGrade ? -1 : 1;
    if (strNickName.isEmpty() || other.strNickName.isEmpty())
        return 0;
    return QString::compare(strNickName, other.strNickName) < 0 ? -1 : (strNickName == other.strNickName ? 0 : 1);
}
