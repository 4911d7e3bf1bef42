// Fuzzes the organisation download's readers: the class and department skeletons (the tree with
// the ids whose details are asked for next), the unit and department records of the older
// download, and its member, teacher, guardian and student records. A skeleton gives one class or
// department per node with an id and asks for each id and member it names; every unit hangs
// below the root or a unit read before it.
#include "JsonReply.h"

#include "org/manager/ClassUpdateManager.h"
#include "org/manager/DeptUpdateManager.h"
#include "org/manager/OrgUnitIntf.h"

#include <QSet>

using fuzz::check;

namespace {

constexpr std::uint32_t kUnit = 1001;
constexpr std::uint32_t kClass = 30001;

QVariantList listOf(const QVariant& reply, const char* key)
{
    return reply.typeId() == QMetaType::QVariantList ? reply.toList()
                                                     : reply.toMap().value(QString::fromLatin1(key)).toList();
}

void readClassSkeleton(const QVariant& reply)
{
    ClassUpdateManager manager;
    QList<ClassInfoPtr> classes;
    QList<StudentPtr> students;
    manager.decodeSkeleton(listOf(reply, "skeleton"), classes, 0, students);
    check(manager.classidArray().size() == classes.size() && manager.useridArray().size() == students.size());
    QSet<std::uint32_t> ids;
    for (const ClassInfoPtr& info : classes)
        ids.insert(info->dwClassId);
    for (const StudentPtr& student : students)
        check(ids.contains(student->dwClassId));
}

void readDeptSkeleton(const QVariant& reply)
{
    DeptUpdateManager manager;
    QList<DeptPtr> depts;
    QList<DeptUserPtr> members;
    const QVariant skeleton = reply.toMap().value(QStringLiteral("skeleton"));
    manager.analyse(skeleton.isValid() ? skeleton.toMap() : reply.toMap(), depts, members);
    check(manager.deptidArray().size() == depts.size());
    QSet<std::uint32_t> ids{0};
    for (const DeptPtr& dept : depts)
        ids.insert(dept->dwDeptId);
    for (const DeptUserPtr& member : members)
        check(ids.contains(member->dwDeptId));
}

void readUnitsAndDepts(const QVariant& reply)
{
    QList<UnitPtr> units;
    OrgUnitIntf::readUnitsFromArray(listOf(reply, "units"), units, 0);
    QSet<std::uint32_t> above{0};
    for (const UnitPtr& unit : units) {
        check(above.contains(unit->dwParentId));
        above.insert(unit->dwUnitId);
    }
    QList<DeptPtr> depts;
    OrgUnitIntf::readDeptsFromArray(listOf(reply, "depts"), depts, kUnit);
    for (const DeptPtr& dept : depts)
        check(dept->dwUnitId == kUnit);
}

// The entries of every list of the reply (the members, teachers, guardians and classmates the
// older download's replies list under keys of their own).
void readPeople(const QVariant& reply)
{
    const OrgUnitIntf& reader = OrgUnitIntf::getInstance();
    const QVariantMap lists = reply.toMap();
    for (const QVariant& list : lists) {
        for (const QVariant& entry : list.toList()) {
            const QVariantMap record = entry.toMap();
            for (const DeptUserPtr& member : reader.pickDeptUsers(record, kUnit, true))
                check(member->dwUnitId == kUnit && member->userInfo != nullptr);
            if (const MasterPtr master = reader.pickMasterInfo(kClass, record))
                check(master->qwUid != 0 && master->dwClassId == kClass);
            if (const GuardianPtr guardian = reader.pickGuardianInfo(kClass, record))
                check(guardian->qwUid != 0 && guardian->userInfo->dwType == 3);
            if (const StudentPtr student = reader.pickStudentInfo(kClass, record))
                check(student->qwUid != 0 && student->userInfo->dwType == 2);
        }
    }
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {readClassSkeleton, readDeptSkeleton, readUnitsAndDepts, readPeople};
    return table;
}
