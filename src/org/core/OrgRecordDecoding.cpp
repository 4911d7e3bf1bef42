#include "org/core/OrgRecordDecoding.h"

#include "org/core/detail/JsonValues.h"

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

DetailUserInfoPtr studentProfile(const QVariantMap& dict, std::uint32_t unitId)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = u64(dict, key("uid"));
    info->strUserName = text(dict, key("username"));
    info->strSpell1 = text(dict, key("spell1"));
    info->strSpell2 = text(dict, key("spell2"));
    info->strNickName = text(dict, key("nickname"));
    info->strStudentId = text(dict, key("workid"));
    info->strSignature = text(dict, key("signature"));
    info->strJoinDate = text(dict, key("joindate"));
    info->dwSex = u32(dict, key("gender"));
    info->strMobilePhone = text(dict, key("mobilephone"));
    info->strEmail = text(dict, key("email"));
    info->dwSysAvatar = u32(dict, key("sysavatar"));
    info->strBirthDay = text(dict, key("birthday"));
    info->dwUnitID = unitId;
    info->dwType = 2;
    return info;
}

DetailUserInfoPtr staffProfile(const QVariantMap& dict, std::uint32_t unitId)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = u64(dict, key("uid"));
    info->strUserName = text(dict, key("username"));
    info->strWorkId = text(dict, key("workid"));
    info->dwSex = u32(dict, key("gender"));
    info->strDuty = text(dict, key("duty"));
    info->strEmail = text(dict, key("email"));
    info->dwSysAvatar = u32(dict, key("sysavatar"));
    info->qwWemUid = u64(dict, key("bind_wem_uid"));
    info->strSignature = text(dict, key("signature"));
    info->strSpell1 = text(dict, key("spell1"));
    info->strSpell2 = text(dict, key("spell2"));
    info->strNickName = text(dict, key("nickname"));
    info->strJoinDate = text(dict, key("joindate"));
    info->strBirthDay = text(dict, key("birthday"));
    info->strTelePhone = text(dict, key("telephone"));
    info->strMobilePhone = text(dict, key("mobilephone"));
    info->dwUnitID = unitId;
    info->dwType = 1;
    return info;
}

} // namespace org_record_decoding
