#include "devserver/core/detail/Organisation.h"

#include <QSet>

#include <algorithm>

namespace devserver::detail {

Organisation::Organisation(Directory& directory) : m_directory(directory)
{
    for (const auto& department : directory.departments()) {
        m_departmentIndex.insert(department.id, m_departments.size());
        m_departments.push_back({department});
    }
    for (const auto& seeded : directory.classes()) {
        m_classIndex.insert(seeded.id, m_classes.size());
        m_classes.push_back({seeded});
        m_grades[seeded.grade].push_back(seeded.id);
    }
    for (auto& person : directory.people()) {
        for (auto& identity : person.identities) {
            if (identity.type == Identity::Staff)
                placeStaff(person, identity);
            else if (identity.type == Identity::Student)
                placeStudent(person, identity);
            else
                for (quint64 child : identity.children)
                    m_guardians[child].append({&person, &identity});
        }
    }
    recordMaking();
}

void Organisation::placeStaff(Person& person, Identity& identity)
{
    StaffState staff{&person, &identity, identity.moreDepartments};
    if (identity.department != 0)
        staff.departments.prepend(identity.department);
    m_staffIndex.insert(identity.uid, m_staff.size());
    m_staff.push_back(std::move(staff));
    for (quint32 led : identity.masterOf)
        schoolClass(led)->managers.append(identity.uid);
    for (const Course& course : identity.courses)
        m_teaching[course.classId].append({course, identity.uid});
}

void Organisation::placeStudent(Person& person, Identity& identity)
{
    m_studentIndex.insert(identity.uid, m_students.size());
    m_students.push_back({&person, &identity, identity.classId});
    schoolClass(identity.classId)->students.push_back(identity.uid);
}

void Organisation::recordMaking()
{
    auto& orgVersions = m_log.orgVersions();
    for (auto& department : m_departments) {
        department.version = ++orgVersions.deptver;
        m_log.recordOrg(OrgChangeLog::Add, OrgChangeLog::NodeObject, department.department.parent, department.department.id);
    }
    for (auto& staff : m_staff) {
        staff.version = ++orgVersions.userver;
        for (quint32 department : staff.departments)
            m_log.recordOrg(OrgChangeLog::Add, OrgChangeLog::PersonObject, department, staff.identity->uid);
    }
    auto& classVersions = m_log.classVersions();
    for (const auto& [grade, classIds] : m_grades) {
        m_log.recordClass(OrgChangeLog::Add, OrgChangeLog::NodeObject, 0, static_cast<quint64>(grade));
        for (quint32 classId : classIds) {
            ClassState& state = *schoolClass(classId);
            state.version = ++classVersions.classver;
            m_log.recordClass(OrgChangeLog::Add, OrgChangeLog::NodeObject, static_cast<quint32>(grade), classId);
            for (quint64 uid : state.students)
                m_log.recordClass(OrgChangeLog::Add, OrgChangeLog::PersonObject, classId, uid);
        }
    }
    for (auto& student : m_students)
        student.version = ++classVersions.userver;
}

Organisation::UnitAccess Organisation::access(quint64 unitId) const
{
    if (unitId == m_directory.unit().id)
        return UnitAccess::Own;
    return findSubUnit(unitId) ? UnitAccess::SubUnit : UnitAccess::Foreign;
}

std::vector<const SubUnit*> Organisation::subUnitsOf(quint64 unitId) const
{
    std::vector<const SubUnit*> units;
    for (const auto& unit : m_directory.unit().subUnits)
        if (unit.parent == unitId)
            units.push_back(&unit);
    return units;
}

const SubUnit* Organisation::findSubUnit(quint64 unitId) const
{
    const auto& units = m_directory.unit().subUnits;
    const auto found = std::find_if(units.begin(), units.end(), [unitId](const SubUnit& unit) { return unit.id == unitId; });
    return found == units.end() ? nullptr : &*found;
}

const Organisation::DepartmentState* Organisation::findDepartment(quint32 id) const
{
    const auto index = m_departmentIndex.constFind(id);
    return index == m_departmentIndex.cend() ? nullptr : &m_departments.at(*index);
}

QHash<quint32, std::vector<const Organisation::DepartmentState*>> Organisation::childIndex() const
{
    QHash<quint32, std::vector<const DepartmentState*>> children;
    for (const auto& department : m_departments)
        if (!department.removed)
            children[department.department.parent].push_back(&department);
    for (auto& siblings : children)
        std::stable_sort(siblings.begin(), siblings.end(), [](const DepartmentState* a, const DepartmentState* b) {
            return a->department.seq < b->department.seq;
        });
    return children;
}

std::vector<const Organisation::DepartmentState*> Organisation::unrooted() const
{
    std::vector<const DepartmentState*> found;
    for (const auto& department : m_departments) {
        if (department.removed)
            continue;
        QSet<quint32> seen;
        const DepartmentState* step = &department;
        while (step && step->department.parent != 0 && !seen.contains(step->department.id)) {
            seen.insert(step->department.id);
            step = findDepartment(step->department.parent);
            if (step && step->removed)
                step = nullptr;
        }
        // The walk ends at the top (parent 0), at a missing parent (null) or on a cycle.
        if (!step || step->department.parent != 0)
            found.push_back(&department);
    }
    return found;
}

QHash<quint32, int> Organisation::memberCounts() const
{
    QHash<quint32, int> counts;
    for (const auto& staff : m_staff)
        if (staff.status == 0)
            for (quint32 department : staff.departments)
                ++counts[department];
    return counts;
}

const Organisation::StaffState* Organisation::findStaff(quint64 uid) const
{
    const auto index = m_staffIndex.constFind(uid);
    return index == m_staffIndex.cend() ? nullptr : &m_staff.at(*index);
}

std::vector<const Organisation::StaffState*> Organisation::membersOf(quint32 department) const
{
    std::vector<const StaffState*> members;
    for (const auto& staff : m_staff)
        if (staff.status == 0 && staff.departments.contains(department))
            members.push_back(&staff);
    return members;
}

const Organisation::ClassState* Organisation::findClass(quint32 id) const
{
    const auto index = m_classIndex.constFind(id);
    return index == m_classIndex.cend() ? nullptr : &m_classes.at(*index);
}

const Organisation::StudentState* Organisation::findStudent(quint64 uid) const
{
    const auto index = m_studentIndex.constFind(uid);
    return index == m_studentIndex.cend() ? nullptr : &m_students.at(*index);
}

Organisation::DepartmentState* Organisation::liveDepartment(quint32 id)
{
    auto* department = const_cast<DepartmentState*>(findDepartment(id));
    return department && !department->removed ? department : nullptr;
}

Organisation::StaffState* Organisation::staffMember(quint64 uid)
{
    return const_cast<StaffState*>(findStaff(uid));
}

Organisation::StudentState* Organisation::student(quint64 uid)
{
    return const_cast<StudentState*>(findStudent(uid));
}

Organisation::ClassState* Organisation::schoolClass(quint32 id)
{
    return const_cast<ClassState*>(findClass(id));
}

bool Organisation::isBelow(quint32 department, quint32 ancestor) const
{
    QSet<quint32> seen;
    for (const DepartmentState* step = findDepartment(department); step && !seen.contains(step->department.id);
         step = findDepartment(step->department.parent)) {
        if (step->department.id == ancestor)
            return true;
        seen.insert(step->department.id);
    }
    return false;
}

void Organisation::touchDepartment(DepartmentState& department)
{
    department.updateTime = m_log.tick();
    department.version = ++m_log.orgVersions().deptver;
}

void Organisation::touchClass(ClassState& state)
{
    state.updateTime = m_log.tick();
    state.version = ++m_log.classVersions().classver;
}

QString Organisation::addDepartment(quint32 id, const QString& name, quint32 parent)
{
    if (id == 0) {
        for (const auto& department : m_departments)
            id = std::max(id, department.department.id);
        ++id;
    }
    if (findDepartment(id))
        return QStringLiteral("部门 %1 已存在").arg(id);
    if (parent != 0 && !liveDepartment(parent))
        return QStringLiteral("没有部门 %1").arg(parent);
    if (name.isEmpty())
        return QStringLiteral("部门需要名称");
    const auto siblings = childIndex().value(parent);
    Department department{id, name, name, parent, static_cast<quint32>(siblings.size() + 1)};
    m_departmentIndex.insert(id, m_departments.size());
    m_departments.push_back({department});
    touchDepartment(m_departments.back());
    m_log.recordOrg(OrgChangeLog::Add, OrgChangeLog::NodeObject, parent, id);
    return {};
}

QString Organisation::renameDepartment(quint32 id, const QString& name)
{
    DepartmentState* department = liveDepartment(id);
    if (!department || name.isEmpty())
        return QStringLiteral("没有部门 %1，或没有名称").arg(id);
    department->department.name = name;
    department->department.shortName = name;
    touchDepartment(*department);
    return {};
}

QString Organisation::moveDepartment(quint32 id, quint32 parent, bool allowCycle)
{
    DepartmentState* department = liveDepartment(id);
    if (!department || (parent != 0 && !liveDepartment(parent)) || parent == id)
        return QStringLiteral("没有可移到 %2 之下的部门 %1").arg(id).arg(parent);
    if (!allowCycle && isBelow(parent, id))
        return QStringLiteral("部门 %1 在 %2 之上").arg(id).arg(parent);
    if (allowCycle && !isBelow(parent, id))
        return QStringLiteral("部门 %1 不在 %2 之上：构不成循环").arg(id).arg(parent);
    m_log.recordOrg(OrgChangeLog::TakeOut, OrgChangeLog::NodeObject, department->department.parent, id);
    department->department.parent = parent;
    department->updateTime = m_log.tick();
    m_log.recordOrg(OrgChangeLog::Move, OrgChangeLog::NodeObject, parent, id);
    return {};
}

QString Organisation::removeDepartment(quint32 id)
{
    DepartmentState* department = liveDepartment(id);
    if (!department)
        return QStringLiteral("没有部门 %1").arg(id);
    if (childIndex().contains(id))
        return QStringLiteral("部门 %1 有下级部门：请先移走或删除它们").arg(id);
    const qint64 time = m_log.tick();
    for (auto& staff : m_staff) {
        if (staff.departments.removeAll(id) > 0) {
            staff.updateTime = time;
            m_log.removedMembership(staff.identity->uid, id, time);
        }
    }
    department->removed = true;
    department->updateTime = time;
    m_log.removedDepartment(id, time);
    m_log.recordOrg(OrgChangeLog::Remove, OrgChangeLog::NodeObject, department->department.parent, id);
    return {};
}

QString Organisation::addStaff(quint64 uid, quint32 department)
{
    StaffState* staff = staffMember(uid);
    if (!staff || !liveDepartment(department) || staff->departments.contains(department))
        return QStringLiteral("没有教职工 %1、没有部门 %2，或已在其中").arg(uid).arg(department);
    staff->departments.append(department);
    staff->updateTime = m_log.tick();
    m_log.recordOrg(OrgChangeLog::Add, OrgChangeLog::PersonObject, department, uid);
    return {};
}

QString Organisation::moveStaff(quint64 uid, quint32 from, quint32 to)
{
    StaffState* staff = staffMember(uid);
    if (!staff || !staff->departments.contains(from) || !liveDepartment(to) || staff->departments.contains(to))
        return QStringLiteral("部门 %2 中没有教职工 %1，或没有要移到的部门 %3").arg(uid).arg(from).arg(to);
    staff->departments.replace(staff->departments.indexOf(from), to);
    staff->updateTime = m_log.tick();
    m_log.removedMembership(uid, from, staff->updateTime);
    m_log.recordOrg(OrgChangeLog::TakeOut, OrgChangeLog::PersonObject, from, uid);
    m_log.recordOrg(OrgChangeLog::Move, OrgChangeLog::PersonObject, to, uid);
    return {};
}

QString Organisation::removeStaff(quint64 uid)
{
    StaffState* staff = staffMember(uid);
    if (!staff || staff->departments.isEmpty())
        return QStringLiteral("没有在部门中的教职工 %1").arg(uid);
    staff->updateTime = m_log.tick();
    for (quint32 department : staff->departments)
        m_log.removedMembership(uid, department, staff->updateTime);
    // One record removes the person from every department.
    m_log.recordOrg(OrgChangeLog::Remove, OrgChangeLog::PersonObject, staff->departments.constFirst(), uid);
    staff->departments.clear();
    return {};
}

QString Organisation::setStaffStatus(quint64 uid, quint32 status)
{
    StaffState* staff = staffMember(uid);
    if (!staff)
        return QStringLiteral("没有教职工 %1").arg(uid);
    staff->status = status;
    staff->updateTime = m_log.tick();
    staff->version = ++m_log.orgVersions().userver;
    return {};
}

QString Organisation::addStudent(quint64 uid, quint32 classId)
{
    StudentState* state = student(uid);
    ClassState* target = schoolClass(classId);
    if (!state || !target || state->classId != 0)
        return QStringLiteral("没有不在班级中的学生 %1，或没有班级 %2").arg(uid).arg(classId);
    state->classId = classId;
    state->identity->classId = classId;
    state->updateTime = m_log.tick();
    target->students.push_back(uid);
    m_log.recordClass(OrgChangeLog::Add, OrgChangeLog::PersonObject, classId, uid);
    return {};
}

void Organisation::takeStudentOut(StudentState& state)
{
    std::erase(schoolClass(state.classId)->students, state.identity->uid);
    state.updateTime = m_log.tick();
}

QString Organisation::moveStudent(quint64 uid, quint32 classId)
{
    StudentState* state = student(uid);
    ClassState* target = schoolClass(classId);
    if (!state || !target || state->classId == 0 || state->classId == classId)
        return QStringLiteral("没有在其他班级中的学生 %1，或没有班级 %2").arg(uid).arg(classId);
    const quint32 from = state->classId;
    takeStudentOut(*state);
    state->classId = classId;
    state->identity->classId = classId;
    target->students.push_back(uid);
    m_log.recordClass(OrgChangeLog::TakeOut, OrgChangeLog::PersonObject, from, uid);
    m_log.recordClass(OrgChangeLog::Move, OrgChangeLog::PersonObject, classId, uid);
    return {};
}

QString Organisation::removeStudent(quint64 uid)
{
    StudentState* state = student(uid);
    if (!state || state->classId == 0)
        return QStringLiteral("没有在班级中的学生 %1").arg(uid);
    const quint32 from = state->classId;
    takeStudentOut(*state);
    state->classId = 0;
    state->identity->classId = 0;
    m_log.recordClass(OrgChangeLog::Remove, OrgChangeLog::PersonObject, from, uid);
    return {};
}

void Organisation::profileChanged(const Person& person)
{
    for (const Identity& identity : person.identities) {
        if (StaffState* staff = staffMember(identity.uid)) {
            staff->updateTime = m_log.tick();
            staff->version = ++m_log.orgVersions().userver;
        } else if (StudentState* state = student(identity.uid)) {
            state->updateTime = m_log.tick();
            state->version = ++m_log.classVersions().userver;
        }
    }
}

QString Organisation::renameClass(quint32 id, const QString& name)
{
    ClassState* state = schoolClass(id);
    if (!state || name.isEmpty())
        return QStringLiteral("没有班级 %1，或没有名称").arg(id);
    state->schoolClass.name = name;
    touchClass(*state);
    return {};
}

QString Organisation::setClassManagers(quint32 id, const QList<quint64>& managers)
{
    ClassState* state = schoolClass(id);
    if (!state || managers.size() > 2)
        return QStringLiteral("没有班级 %1，或班主任多于两位").arg(id);
    for (quint64 manager : managers)
        if (!findStaff(manager))
            return QStringLiteral("班主任 %1 不是教职工").arg(manager);
    state->managers = managers;
    touchClass(*state);
    return {};
}

} // namespace devserver::detail
