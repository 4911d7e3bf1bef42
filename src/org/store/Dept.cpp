#include "org/store/Dept.h"

#include "org/core/detail/JsonValues.h"
#include "org/core/detail/OrgRecords.h"

QString Dept::name() const
{
    return org_records::nameOf(strDeptName, strShortName);
}

int Dept::compareDeptBySeq(const Dept& other) const
{
    return org_records::compareSeq(dwSeq, other.dwSeq);
}

DeptPtr Dept::instanceFromJsonOfDict(const QVariantMap& dict, std::uint32_t unitId)
{
    auto dept = std::make_shared<Dept>();
    dept->dwDeptId = json_values::u32(dict, QStringLiteral("id"));
    dept->strDeptName = json_values::text(dict, QStringLiteral("name"));
    dept->strShortName = json_values::text(dict, QStringLiteral("shortname"));
    dept->dwGid = json_values::u32(dict, QStringLiteral("gid"));
    dept->dwUnitId = unitId;
    dept->qwManagerId = json_values::u64(dict, QStringLiteral("manageruid"));
    dept->bAllowGroup = json_values::flag(dict, QStringLiteral("allow_group"));
    dept->bAllowBatch = json_values::flag(dict, QStringLiteral("allow_batch"));
    dept->dwSeq = json_values::u32(dict, QStringLiteral("seq"));
    return dept;
}
