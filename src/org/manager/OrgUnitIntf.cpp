#include "org/manager/OrgUnitIntf.h"

#include "org/core/OrgRecordDecoding.h"
#include "org/core/detail/JsonValues.h"
#include "org/net/OldOrgNetRequest.h"
#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"

#include "foundation/event/UiNotification.h"

#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QHash>
#include <QSet>

namespace {

constexpr std::uint32_t kOrgRefreshEvent = 1715;

bool isOutOfHorizon(const std::optional<platform::Error>& error)
{
    return error && error->code == 4;
}

// The subtree total of the department: its own count plus its children's totals, depth first,
// each department's total set once known and never summed again. `walking` holds the
// departments on the way down, so a loop in the parent links adds nothing twice and ends.
std::uint64_t sumDeptsCount(const DeptPtr& dept, const QMultiHash<std::uint32_t, DeptPtr>& children,
                            QHash<std::uint32_t, std::uint64_t>& totals, QSet<std::uint32_t>& walking, bool& cycleLogged)
{
    if (const auto known = totals.constFind(dept->dwDeptId); known != totals.cend())
        return *known;
    walking.insert(dept->dwDeptId);
    std::uint64_t total = dept->dwUserCount;
    for (const DeptPtr& child : children.values(dept->dwDeptId)) {
        if (walking.contains(child->dwDeptId)) {
            if (!cycleLogged)
                LOG_WARN("department %@ of unit %@ is its own ancestor: counted once", child->dwDeptId, child->dwUnitId);
            cycleLogged = true;
            continue;
        }
        total += sumDeptsCount(child, children, totals, walking, cycleLogged);
    }
    walking.remove(dept->dwDeptId);
    totals.insert(dept->dwDeptId, total);
    dept->dwUserCount = total;
    return total;
}

} // namespace

OrgUnitIntf& OrgUnitIntf::getInstance()
{
    static OrgUnitIntf instance;
    return instance;
}

bool OrgUnitIntf::updateUnitDeptInfo(std::uint32_t unitId)
{
    if (!doUnitInfo(unitId) || !doSubUnitInfo(unitId))
        return false;
    doDeptList(unitId);
    doDeptUser(unitId);
    calcDeptUserCount();
    return true;
}

bool OrgUnitIntf::updateUnitAllInfo(std::uint32_t unitId)
{
    if (!updateUnitDeptInfo(unitId))
        return false;
    doClassList(unitId);
    calcClassUserCount();
    return true;
}

bool OrgUnitIntf::updateCurrentUnit()
{
    const CurUserInfo& me = CurUserInfo::instance();
    const std::uint32_t unitId = me.dwUnitId();
    if (!canUpdate(unitId, me.qwUid()))
        return false;
    (void)updateUnitAllInfo(unitId);
    UiNotification::initWithCode(kOrgRefreshEvent, 200).postNotification();
    finishUpdate();
    return true;
}

bool OrgUnitIntf::canUpdate(std::uint32_t unitId, std::uint64_t uid)
{
    std::lock_guard lock(m_gateMutex);
    if (m_isUpdatingUnit)
        return false;
    const QDateTime now = platform::Clock::shared().now();
    if (unitId == m_lastUnitId && uid == m_lastuid && m_lastUpdateTime.isValid()
        && m_lastUpdateTime.secsTo(now) < kOwnRefreshInterval)
        return false;
    m_lastUpdateTime = now;
    m_lastUnitId = unitId;
    m_lastuid = uid;
    m_isUpdatingUnit = true;
    return true;
}

void OrgUnitIntf::finishUpdate()
{
    m_isUpdatingUnit = false;
}

void OrgUnitIntf::prepareForceUpdateData()
{
    std::lock_guard lock(m_gateMutex);
    m_lastUnitId = 0;
}

bool OrgUnitIntf::doUnitInfo(std::uint32_t unitId)
{
    if (OrgDao::instance().unitWithUnitId(unitId))
        return true;
    const std::optional<QVariantList> units = OldOrgNetRequest::requestUnitInfo(unitId);
    if (!units)
        return false;
    QList<UnitPtr> records;
    for (const QVariant& entry : *units) {
        const QVariantMap dict = entry.toMap();
        auto unit = std::make_shared<Unit>();
        unit->dwUnitId = json_values::u32(dict, json_values::key("unitid"));
        unit->dwParentId = json_values::u32(dict, json_values::key("parentid"));
        unit->strUnitCode = json_values::text(dict, json_values::key("unitcode"));
        unit->strUnitName = json_values::text(dict, json_values::key("name"));
        unit->strShortName = json_values::text(dict, json_values::key("shortname"));
        unit->dwUnitType = json_values::u32(dict, json_values::key("unittype"));
        unit->strMaster = json_values::text(dict, json_values::key("master"));
        unit->dwSeq = json_values::u32(dict, json_values::key("seq"));
        unit->dwUpdateTime = json_values::u32(dict, json_values::key("updatetime"));
        records.append(unit);
    }
    OrgDao::instance().saveAllUnit(records);
    return true;
}

bool OrgUnitIntf::doSubUnitInfo(std::uint32_t unitId)
{
    const std::optional<QVariantList> units = OldOrgNetRequest::requestSubUnit(unitId, 0, 0);
    if (!units)
        return true;
    QList<UnitPtr> records;
    readUnitsFromArray(*units, records, unitId);
    OrgDao::instance().deleteAllSubUnit(unitId);
    OrgDao::instance().saveAllUnit(records);
    return true;
}

bool OrgUnitIntf::doDeptList(std::uint32_t unitId)
{
    OrgDao& store = OrgDao::instance();
    const std::uint32_t since = store.getDeptLastUpdateTimeByUnitId(unitId);
    if (since != 0) {
        std::optional<platform::Error> error;
        const std::optional<QVariantList> changed = OldOrgNetRequest::getDeptIncrement(unitId, since, &error);
        if (!isOutOfHorizon(error)) {
            if (changed) {
                QList<DeptPtr> depts;
                readDeptsFromArray(*changed, depts, unitId);
                store.saveAllDept(depts);
            }
            error.reset();
            const std::optional<QVariantList> removed = OldOrgNetRequest::getDeptDecrement(unitId, since, &error);
            if (!isOutOfHorizon(error)) {
                for (const QVariant& entry : removed.value_or(QVariantList())) {
                    store.deleteDeptByDeptId(json_values::u32(entry.toMap(), json_values::key("dept_id")), unitId);
                }
                return true;
            }
        }
    }
    return saveDepts(OldOrgNetRequest::getDeptsByUnitId(unitId, 1), unitId);
}

bool OrgUnitIntf::saveDepts(const std::optional<QVariantList>& depts, std::uint32_t unitId)
{
    if (!depts)
        return true;
    QList<DeptPtr> records;
    readDeptsFromArray(*depts, records, unitId);
    OrgDao::instance().deleteDeptByUnitId(unitId);
    OrgDao::instance().saveAllDept(records);
    return true;
}

bool OrgUnitIntf::doDeptUser(std::uint32_t unitId)
{
    const std::uint32_t since = OrgDao::instance().getDeptUserLastUpdateTime(unitId);
    if (since != 0) {
        std::optional<platform::Error> error;
        const std::optional<QVariantList> changed = OldOrgNetRequest::getDeptUserIncrement(unitId, since, &error);
        if (!isOutOfHorizon(error)) {
            (void)saveDeptUserIncrement(changed, unitId);
            error.reset();
            const std::optional<QVariantList> removed = OldOrgNetRequest::getDeptUserDecrement(unitId, since, &error);
            if (!isOutOfHorizon(error)) {
                if (removed)
                    OrgDao::instance().deleteUserByArray(*removed, unitId);
                return true;
            }
        }
    }
    return saveDeptUsers(OldOrgNetRequest::getDeptUsersOfUnit(unitId), unitId);
}

bool OrgUnitIntf::saveDeptUsers(const std::optional<QVariantList>& users, std::uint32_t unitId)
{
    if (!users)
        return true;
    QList<DeptUserPtr> members;
    for (const QVariant& entry : *users)
        members.append(pickDeptUsers(entry.toMap(), unitId, false));
    OrgDao::instance().deleteUserByUnitId(unitId);
    OrgDao::instance().saveAllDeptUser(members);
    return true;
}

bool OrgUnitIntf::saveDeptUserIncrement(const std::optional<QVariantList>& users, std::uint32_t unitId)
{
    if (!users)
        return false;
    QList<DeptUserPtr> members;
    for (const QVariant& entry : *users) {
        const QVariantMap dict = entry.toMap();
        OrgDao::instance().deleteDeptUserByUid(json_values::u64(dict, json_values::key("uid")));
        members.append(pickDeptUsers(dict, unitId, true));
    }
    OrgDao::instance().saveAllDeptUser(members);
    return true;
}

void OrgUnitIntf::calcDeptUserCount()
{
    DeptDao::instance().calcDeptUserCount();
    const QList<DeptPtr> depts = DeptDao::instance().getDeptInfoByUnitId(CurUserInfo::instance().dwUnitId());
    // A child index keeps the sums linear in the number of departments.
    QMultiHash<std::uint32_t, DeptPtr> children;
    for (const DeptPtr& dept : depts)
        children.insert(dept->dwParentId, dept);
    QHash<std::uint32_t, std::uint64_t> totals;
    QSet<std::uint32_t> walking;
    bool cycleLogged = false;
    for (const DeptPtr& dept : depts) {
        if (dept->dwParentId == 0)
            sumDeptsCount(dept, children, totals, walking, cycleLogged);
    }
    OrgDao::instance().saveDepUserCount(depts);
}

void OrgUnitIntf::calcClassUserCount()
{
    ClassDao::instance().calcClassUserCount();
}

void OrgUnitIntf::doClassList(std::uint32_t unitId)
{
    const std::optional<QVariantList> classes = OldOrgNetRequest::getClassList2(unitId);
    if (!classes)
        return;
    QList<ClassInfoPtr> records;
    for (const QVariant& entry : *classes) {
        const ClassInfoPtr info = org_record_decoding::classInfo(entry.toMap());
        if (!info)
            continue;
        doClassUserList(info->dwClassId);
        records.append(info);
    }
    OrgDao::instance().deleteClassByUnitId(unitId);
    OrgDao::instance().saveAllClass(records);
}

void OrgUnitIntf::doClassUserList(std::uint32_t classId)
{
    doClassUser_Master(classId);
    doClassUser_Guardian(classId);
    doClassUser_Student(classId);
}

bool OrgUnitIntf::doClassUser_Master(std::uint32_t classId)
{
    std::optional<platform::Error> error;
    const std::optional<QVariantList> courses = OldOrgNetRequest::getClassUser_Master(classId, &error);
    if (!courses)
        return false;
    // One record per teacher: a later course of the same teacher replaces an earlier one.
    QHash<std::uint64_t, MasterPtr> byTeacher;
    for (const QVariant& entry : *courses) {
        if (const MasterPtr master = pickMasterInfo(classId, entry.toMap()))
            byTeacher.insert(master->qwUid, master);
    }
    OrgDao::instance().deleteMasterByClasssId(classId);
    OrgDao::instance().saveAllMaster(byTeacher.values());
    return true;
}

bool OrgUnitIntf::doClassUser_Guardian(std::uint32_t classId)
{
    std::optional<platform::Error> error;
    const std::optional<QVariantList> guardians = OldOrgNetRequest::getClassUser_Guardian(classId, &error);
    if (!guardians)
        return false;
    QList<GuardianPtr> records;
    for (const QVariant& entry : *guardians) {
        if (const GuardianPtr guardian = pickGuardianInfo(classId, entry.toMap()))
            records.append(guardian);
    }
    OrgDao::instance().deleteGuardianByClasssId(classId);
    OrgDao::instance().saveAllGuardian(records);
    return true;
}

bool OrgUnitIntf::doClassUser_Student(std::uint32_t classId)
{
    std::optional<platform::Error> error;
    const std::optional<QVariantList> mates = OldOrgNetRequest::getClassUser_Student(classId, &error);
    if (!mates)
        return false;
    QList<StudentPtr> records;
    for (const QVariant& entry : *mates) {
        if (const StudentPtr student = pickStudentInfo(classId, entry.toMap()))
            records.append(student);
    }
    OrgDao::instance().deleteStudentByClasssId(classId);
    OrgDao::instance().saveAllStudent(records);
    return true;
}
