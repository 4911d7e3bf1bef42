#include "org/store/DeptUser.h"

#include "org/core/detail/OrgRecords.h"

QString DeptUser::name() const
{
    return userInfo ? userInfo->strUserName : QStringLiteral("");
}

int DeptUser::compareDeptUser(const DeptUser& other) const
{
    if (!userInfo || !other.userInfo)
        return 0;
    return org_records::compareNames(userInfo->strUserName, other.userInfo->strUserName);
}

int DeptUser::compareDeptUserBySeq(const DeptUser& other) const
{
    return org_records::compareSeq(dwSeq, other.dwSeq);
}
