#include "org/core/OrgRecordDecoding.h"

#include "org/core/detail/JsonValues.h"

using json_values::field;
using json_values::key;
using json_values::text;
using json_values::u32;
using json_values::u64;

namespace org_record_decoding {

ClassInfoPtr classInfo(const QVariantMap& dict)
{
    const std::uint32_t classId = u32(dict, key("classid"));
    if (classId == 0)
        return nullptr;
    auto info = std::make_shared<ClassInfo>();
    info->dwClassId = classId;
    info->strClassName = text(dict, key("classname"));
    info->strShortName = text(dict, key("shortname"));
    info->dwType = u32(dict, key("typeid"));
    info->dwGid = u32(dict, key("gid"));
    info->dwGid1 = u32(dict, key("gid1"));
    info->dwUnitId = u32(dict, key("unitid"));
    info->dwUpdateTime = u32(dict, key("updatetime"));
    info->dwGrade = u32(dict, key("gradeid"));
    info->qwManager1 = u64(dict, key("manager1"));
    info->qwManager2 = u64(dict, key("manager2"));
    info->dwUsercount = u32(dict, key("usercount"));
    return info;
}

namespace {

template<typename Record>
DetailUserInfoPtr studentOf(const Record& record, std::uint32_t unitId)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = u64(field(record, "uid"));
    info->strUserName = text(field(record, "username"));
    info->strSpell1 = text(field(record, "spell1"));
    info->strSpell2 = text(field(record, "spell2"));
    info->strNickName = text(field(record, "nickname"));
    info->strStudentId = text(field(record, "workid"));
    info->strSignature = text(field(record, "signature"));
    info->strJoinDate = text(field(record, "joindate"));
    info->dwSex = u32(field(record, "gender"));
    info->strMobilePhone = text(field(record, "mobilephone"));
    info->strEmail = text(field(record, "email"));
    info->dwSysAvatar = u32(field(record, "sysavatar"));
    info->strBirthDay = text(field(record, "birthday"));
    info->dwUnitID = unitId;
    info->dwType = 2;
    return info;
}

template<typename Record>
DetailUserInfoPtr staffOf(const Record& record, std::uint32_t unitId)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = u64(field(record, "uid"));
    info->strUserName = text(field(record, "username"));
    info->strWorkId = text(field(record, "workid"));
    info->dwSex = u32(field(record, "gender"));
    info->strDuty = text(field(record, "duty"));
    info->strEmail = text(field(record, "email"));
    info->dwSysAvatar = u32(field(record, "sysavatar"));
    info->qwWemUid = u64(field(record, "bind_wem_uid"));
    info->strSignature = text(field(record, "signature"));
    info->strSpell1 = text(field(record, "spell1"));
    info->strSpell2 = text(field(record, "spell2"));
    info->strNickName = text(field(record, "nickname"));
    info->strJoinDate = text(field(record, "joindate"));
    info->strBirthDay = text(field(record, "birthday"));
    info->strTelePhone = text(field(record, "telephone"));
    info->strMobilePhone = text(field(record, "mobilephone"));
    info->dwUnitID = unitId;
    info->dwType = 1;
    return info;
}

} // namespace

DetailUserInfoPtr studentProfile(const QVariantMap& dict, std::uint32_t unitId)
{
    return studentOf(dict, unitId);
}

DetailUserInfoPtr studentProfileFromJson(const QJsonObject& record, std::uint32_t unitId)
{
    return studentOf(record, unitId);
}

DetailUserInfoPtr staffProfile(const QVariantMap& dict, std::uint32_t unitId)
{
    return staffOf(dict, unitId);
}

DetailUserInfoPtr staffProfileFromJson(const QJsonObject& record, std::uint32_t unitId)
{
    return staffOf(record, unitId);
}

} // namespace org_record_decoding
