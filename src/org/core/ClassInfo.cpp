#include "org/core/ClassInfo.h"

#include "org/core/detail/JsonValues.h"
#include "org/core/detail/OrgRecords.h"

QString ClassInfo::name() const
{
    return org_records::nameOf(strClassName, strShortName);
}

ClassInfoPtr ClassInfo::instanceFromJsonOfDict(const QVariantMap& dict, std::uint32_t unitId)
{
    auto info = std::make_shared<ClassInfo>();
    info->dwClassId = json_values::u32(dict, QStringLiteral("id"));
    info->strClassName = json_values::text(dict, QStringLiteral("name"));
    info->strShortName = json_values::text(dict, QStringLiteral("shortname"));
    info->dwGid = json_values::u32(dict, QStringLiteral("gid"));
    info->qwManager1 = json_values::u64(dict, QStringLiteral("manager1"));
    info->qwManager2 = json_values::u64(dict, QStringLiteral("manager2"));
    info->dwUsercount = json_values::u32(dict, QStringLiteral("usercount"));
    info->dwUnitId = unitId;
    return info;
}
