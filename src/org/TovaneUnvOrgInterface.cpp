#include "org/TovaneUnvOrgInterface.h"

#include "org/detail/OrgFirstRunSteps.h"
#include "org/manager/OrgUpdateManager.h"
#include "org/net/ClassNetRequest.h"
#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/OrgLoadManager.h"

#include "login/session/LoginFirstRunSteps.h"
#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"

namespace {

constexpr std::int64_t kStudentDutyType = 2;
constexpr std::int64_t kParentDutyType = 3;

// The department above the given one; none for a missing department or parent.
DeptPtr parentOf(const DeptPtr& dept)
{
    return dept ? DeptDao::instance().getDeptByDeptId(dept->dwParentId, dept->dwUnitId) : nullptr;
}

DeptPtr ownDeptOf(std::uint64_t uid)
{
    const DeptUserPtr member = DeptDao::instance().getDeptUserByUid(uid);
    return member ? DeptDao::instance().getDeptByDeptId(member->dwDeptId, member->dwUnitId) : nullptr;
}

QString classNameOfStudent(std::uint64_t uid)
{
    const StudentPtr student = ClassDao::instance().getStudentInfoByUid(uid);
    if (!student)
        return QString();
    const ClassInfoPtr info = ClassDao::instance().getClassInfoByClassId(student->dwClassId);
    return info ? info->strClassName : QString();
}

} // namespace

void TovaneUnvOrgInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kOrgInterface, [] { return std::make_shared<TovaneUnvOrgInterface>(); });
}

TovaneUnvOrgInterface::TovaneUnvOrgInterface()
{
    BaseOrgUpdateManager::setOverrideInstance(std::make_shared<OrgUpdateManager>());
    BaseOrgLoadManager::setOverrideInstance(std::make_shared<OrgLoadManager>());
    LoginFirstRunSteps::installGuideCheck(&org_first_run::isGuideForStudentWithUid);
}

bool TovaneUnvOrgInterface::isGuideForStudentWithUid(std::uint64_t uid, ErrorOut error) const
{
    const std::optional<QVariant> record = getStudentInfoWithUid(uid, error);
    if (!record)
        return false;
    // A null "wizard" reads as a missing one.
    const QVariant wizard = record->toMap().value(QStringLiteral("wizard"));
    if (!wizard.isValid() || wizard.isNull())
        return true;
    return !wizard.toBool();
}

std::optional<QVariant> TovaneUnvOrgInterface::getStudentInfoWithUid(std::uint64_t uid, ErrorOut error) const
{
    return ClassNetRequest::requestStudentInfoByUid(uid, error);
}

std::optional<QVariantMap> TovaneUnvOrgInterface::studentInfoOfUid(quint64 uid) const
{
    const std::optional<QVariant> record = getStudentInfoWithUid(uid, nullptr);
    return record ? std::optional<QVariantMap>(record->toMap()) : std::nullopt;
}

ClassInfoPtr TovaneUnvOrgInterface::getClassInfoWithClassid(std::uint32_t classId, ErrorOut error) const
{
    const std::optional<QVariantList> classes = ClassNetRequest::requestClassInfos({classId}, error);
    if (!classes || classes->isEmpty())
        return nullptr;
    return ClassInfo::instanceFromJsonOfDict(classes->first().toMap(), CurUserInfo::instance().dwUnitId());
}

void TovaneUnvOrgInterface::saveAllDeptUser(const QList<DeptUserPtr>& members) const
{
    OrgDao::instance().saveAllDeptUser(members);
}

QString TovaneUnvOrgInterface::getStudentPassportUrl(std::uint64_t uid, int imageSpec) const
{
    return ClassNetRequest::getStudentPassportUrl(uid, imageSpec);
}

std::optional<QVariantList> TovaneUnvOrgInterface::getStudnetFriendRecommendListWithCurPage(int page, int size,
                                                                                          ErrorOut error) const
{
    return ClassNetRequest::getStudnetFriendRecommendListWithCurPage(page, size, error);
}

QString TovaneUnvOrgInterface::getCompanyNameByUid(std::uint64_t uid) const
{
    const DeptPtr grandparent = parentOf(parentOf(ownDeptOf(uid)));
    return grandparent ? grandparent->strDeptName : QString();
}

QString TovaneUnvOrgInterface::getDepartmentNameByUid(std::uint64_t uid) const
{
    const DeptPtr parent = parentOf(ownDeptOf(uid));
    return parent ? parent->strDeptName : QString();
}

QString TovaneUnvOrgInterface::getOrgNameByUserInfo(const DetailUserInfoPtr& info)
{
    if (!info)
        return QString();
    const std::uint64_t duty = std::uint64_t(info->dwType);
    if (duty < kStudentDutyType) {
        const DeptPtr dept = ownDeptOf(info->qwUid);
        return dept ? dept->strDeptName : QString();
    }
    if (duty == kStudentDutyType)
        return classNameOfStudent(info->qwUid);
    if (duty == kParentDutyType) {
        const GuardianPtr guardian = ClassDao::instance().getGuardianByUid(info->qwUid);
        return guardian ? classNameOfStudent(guardian->dwStudentUid) : QString();
    }
    return QString();
}
