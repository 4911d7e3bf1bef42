// The server's organisation records as the stores' records.
#include "org/manager/OrgUnitIntf.h"

#include "org/core/detail/JsonValues.h"

#include "user/core/CurUserInfo.h"

using json_values::flag;
using json_values::key;
using json_values::text;
using json_values::u32;
using json_values::u64;

namespace {

// The like-named text fields of a profile.
void fillTexts(DetailUserInfo& info, const QVariantMap& dict, std::initializer_list<std::pair<const char*, QString DetailUserInfo::*>> fields)
{
    for (const auto& [name, field] : fields)
        info.*field = text(dict, key(name));
}

} // namespace

std::shared_ptr<DetailUserInfo> OrgUnitIntf::profileFor(std::uint64_t uid) const
{
    const CurUserInfo& me = CurUserInfo::instance();
    if (uid != 0 && uid == me.qwUid()) {
        if (const DetailUserInfoPtr own = me.detailUserInfo())
            return std::make_shared<DetailUserInfo>(*own);
    }
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    return info;
}

void OrgUnitIntf::publishIfCurrentUser(const std::shared_ptr<DetailUserInfo>& profile) const
{
    CurUserInfo& me = CurUserInfo::instance();
    if (profile && profile->qwUid != 0 && profile->qwUid == me.qwUid())
        me.setDetailUserInfo(profile);
}

void OrgUnitIntf::readUnitsFromArray(const QVariantList& units, QList<UnitPtr>& save, std::uint32_t parentId)
{
    for (const QVariant& entry : units) {
        const QVariantMap dict = entry.toMap();
        auto unit = std::make_shared<Unit>();
        unit->dwUnitId = u32(dict, key("unitid"));
        unit->strUnitCode = text(dict, key("unitcode"));
        unit->strUnitName = text(dict, key("name"));
        unit->strShortName = text(dict, key("shortname"));
        unit->dwUpdateTime = u32(dict, key("updatetime"));
        unit->dwUnitType = u32(dict, key("unittype"));
        unit->dwParentId = parentId;
        unit->dwSeq = u32(dict, key("seq"));
        save.append(unit);
        readUnitsFromArray(dict.value(key("units")).toList(), save, unit->dwUnitId);
    }
}

void OrgUnitIntf::readDeptsFromArray(const QVariantList& depts, QList<DeptPtr>& save, std::uint32_t unitId)
{
    for (const QVariant& entry : depts) {
        const QVariantMap dict = entry.toMap();
        auto dept = std::make_shared<Dept>();
        dept->dwDeptId = u32(dict, key("deptid"));
        dept->strDeptName = text(dict, key("deptname"));
        dept->strShortName = text(dict, key("shortname"));
        dept->dwUpdateTime = u32(dict, key("updatetime"));
        dept->dwGid = u32(dict, key("gid"));
        dept->dwParentId = u32(dict, key("parent_id"));
        dept->qwManagerId = u64(dict, key("manager_uid"));
        dept->dwSeq = u32(dict, key("seq"));
        dept->bAllowGroup = flag(dict, key("allow_group"));
        dept->bAllowBatch = flag(dict, key("allow_batch"));
        dept->dwUnitId = unitId;
        dept->dwSubCount = u32(dict, key("subcount"));
        dept->dwUserCount = u32(dict, key("usercount"));
        save.append(dept);
        if (static_cast<std::int32_t>(dept->dwSubCount) > 0)
            readDeptsFromArray(dict.value(key("depts")).toList(), save, unitId);
    }
}

QList<DeptUserPtr> OrgUnitIntf::pickDeptUsers(const QVariantMap& dict, std::uint32_t unitId, bool withStatus) const
{
    const std::uint64_t uid = u64(dict, key("uid"));
    const auto updateTime = static_cast<std::uint32_t>(static_cast<std::int32_t>(u64(dict, key("updatetime"))));
    std::shared_ptr<DetailUserInfo> info = profileFor(uid);
    info->dwType = 1;
    info->qwWemUid = u64(dict, key("wem_uid"));
    fillTexts(*info, dict,
              {{"username", &DetailUserInfo::strUserName}, {"spell1", &DetailUserInfo::strSpell1},
               {"spell2", &DetailUserInfo::strSpell2}, {"nickname", &DetailUserInfo::strNickName},
               {"workid", &DetailUserInfo::strWorkId}, {"signature", &DetailUserInfo::strSignature},
               {"joindate", &DetailUserInfo::strJoinDate}, {"birthday", &DetailUserInfo::strBirthDay},
               {"telephone", &DetailUserInfo::strTelePhone}, {"mobilephone", &DetailUserInfo::strMobilePhone},
               {"email", &DetailUserInfo::strEmail}});
    info->dwSex = u32(dict, key("gender"));
    info->dwSysAvatar = u32(dict, key("sysavatar"));
    info->dwUpdateTime = updateTime;
    info->dwStatus = withStatus ? u32(dict, key("status")) : 0;
    publishIfCurrentUser(info);
    QList<DeptUserPtr> members;
    for (const QVariant& deptId : dict.value(key("depts")).toList()) {
        auto member = std::make_shared<DeptUser>();
        member->qwUid = uid;
        member->dwDeptId = static_cast<std::uint32_t>(deptId.toLongLong());
        member->dwUnitId = unitId;
        member->dwSeq = u32(dict, key("seq"));
        member->dwUpdateTime = updateTime;
        member->userInfo = info;
        members.append(member);
    }
    return members;
}


MasterPtr OrgUnitIntf::pickMasterInfo(std::uint32_t classId, const QVariantMap& course) const
{
    const QVariant teacherValue = course.value(key("teacher"));
    if (teacherValue.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap teacher = teacherValue.toMap();
    const std::uint64_t uid = u64(teacher, key("uid"));
    if (uid == 0)
        return nullptr;
    auto master = std::make_shared<Master>();
    master->qwUid = uid;
    master->qwWemUid = u64(teacher, key("wem_uid"));
    master->dwClassId = classId;
    master->dwCourseId = u32(course, key("course_id"));
    master->strCourseName = text(course, key("course_name"));
    std::shared_ptr<DetailUserInfo> info = profileFor(uid);
    info->qwWemUid = master->qwWemUid;
    info->strUserName = text(teacher, key("username"));
    info->dwType = u32(teacher, key("type"));
    fillTexts(*info, teacher,
              {{"spell1", &DetailUserInfo::strSpell1}, {"spell2", &DetailUserInfo::strSpell2},
               {"mobilephone", &DetailUserInfo::strMobilePhone}});
    info->dwSysAvatar = u32(teacher, key("sysavatar"));
    publishIfCurrentUser(info);
    master->userInfo = info;
    return master;
}

GuardianPtr OrgUnitIntf::pickGuardianInfo(std::uint32_t classId, const QVariantMap& dict) const
{
    const std::uint64_t uid = u64(dict, key("uid"));
    if (uid == 0)
        return nullptr;
    auto guardian = std::make_shared<Guardian>();
    guardian->qwUid = uid;
    guardian->qwWemUid = u64(dict, key("wem_uid"));
    guardian->dwClassId = classId;
    // 64-bit: student ids pass 2^32.
    guardian->dwStudentUid = u64(dict, key("student_uid"));
    guardian->dwUpdateTime = u32(dict, key("updatetime"));
    std::shared_ptr<DetailUserInfo> info = profileFor(uid);
    info->dwType = 3;
    info->qwWemUid = guardian->qwWemUid;
    info->dwSysAvatar = u32(dict, key("sysavatar"));
    fillTexts(*info, dict,
              {{"username", &DetailUserInfo::strUserName}, {"spell1", &DetailUserInfo::strSpell1},
               {"spell2", &DetailUserInfo::strSpell2}, {"nickname", &DetailUserInfo::strNickName},
               {"mobilephone", &DetailUserInfo::strMobilePhone}, {"signature", &DetailUserInfo::strSignature}});
    info->dwUpdateTime = guardian->dwUpdateTime;
    publishIfCurrentUser(info);
    guardian->userInfo = info;
    return guardian;
}

StudentPtr OrgUnitIntf::pickStudentInfo(std::uint32_t classId, const QVariantMap& dict) const
{
    const std::uint64_t uid = u64(dict, key("uid"));
    if (uid == 0)
        return nullptr;
    auto student = std::make_shared<Student>();
    student->qwUid = uid;
    student->qwWemUid = u64(dict, key("wem_uid"));
    student->dwClassId = classId;
    student->dwUpdateTime = u32(dict, key("updatetime"));
    std::shared_ptr<DetailUserInfo> info = profileFor(uid);
    info->dwType = 2;
    info->qwWemUid = student->qwWemUid;
    fillTexts(*info, dict,
              {{"username", &DetailUserInfo::strUserName}, {"spell1", &DetailUserInfo::strSpell1},
               {"spell2", &DetailUserInfo::strSpell2}, {"nickname", &DetailUserInfo::strNickName},
               {"studentid", &DetailUserInfo::strStudentId}, {"signature", &DetailUserInfo::strSignature},
               {"joindate", &DetailUserInfo::strJoinDate}, {"telephone", &DetailUserInfo::strTelePhone},
               {"mobilephone", &DetailUserInfo::strMobilePhone}, {"email", &DetailUserInfo::strEmail}});
    info->dwSex = u32(dict, key("gender"));
    info->dwSysAvatar = u32(dict, key("sysavatar"));
    info->dwUpdateTime = student->dwUpdateTime;
    publishIfCurrentUser(info);
    student->userInfo = info;
    return student;
}
