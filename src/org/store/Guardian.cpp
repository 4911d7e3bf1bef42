#include "org/store/Guardian.h"

#include "org/core/detail/OrgRecords.h"
#include "org/store/detail/OrgDatabase.h"

QString Guardian::strStudentName() const
{
    const DetailUserInfoPtr student = org_db::storedProfile(dwStudentUid);
    return student ? student->name() : QStringLiteral("");
}

int Guardian::compareGuardian(const Guardian& other) const
{
    if (!userInfo || !other.userInfo)
        return 0;
    return org_records::compareNames(userInfo->strUserName, other.userInfo->strUserName);
}
