#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/OrgChangeLog.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <vector>

namespace devserver::detail {

// The university's places as the directory services see them and the test controls change
// them: departments and who works in which, grades and classes with their students, managers,
// teachers and guardians. Each record carries its update time and its version; every change
// is written to the change log (OrgChangeLog) with the times and versions it moves.
//
// Built from the seed at start: the seeded records carry OrgChangeLog::kSeedTime, and the
// version feeds start with the records that built the university (every department and
// membership, every grade, class and student added once), so a feed read from version 0
// replays its making.
//
// Not thread-safe: it lives on the backend's state queue.
class Organisation {
public:
    struct DepartmentState {
        Department department;
        qint64 updateTime = OrgChangeLog::kSeedTime;
        quint64 version = 0; // the department-information version of its last change
        bool removed = false;
    };
    struct StaffState {
        Person* person = nullptr;
        Identity* identity = nullptr;
        QList<quint32> departments; // in the order the person took them
        quint32 status = 0;         // 0 active; anything else leaves the lists of members
        qint64 updateTime = OrgChangeLog::kSeedTime;
        quint64 version = 0; // the user version of its last change
    };
    struct ClassState {
        SchoolClass schoolClass;
        QList<quint64> managers = {}; // the first two are "manager1" and "manager2"
        std::vector<quint64> students = {};
        qint64 updateTime = OrgChangeLog::kSeedTime;
        quint64 version = 0; // the class-information version of its last change
    };
    struct StudentState {
        Person* person = nullptr;
        Identity* identity = nullptr;
        quint32 classId = 0; // 0: in no class (taken out)
        qint64 updateTime = OrgChangeLog::kSeedTime;
        quint64 version = 0;
    };
    struct Teaching {
        Course course;
        quint64 teacher = 0;
    };

    // Whether a session of the university may read a unit.
    enum class UnitAccess { Own, SubUnit, Foreign };

    explicit Organisation(Directory& directory);
    Organisation(const Organisation&) = delete;
    Organisation& operator=(const Organisation&) = delete;

    const Directory& directory() const { return m_directory; }
    OrgChangeLog& log() { return m_log; }
    const OrgChangeLog& log() const { return m_log; }

    UnitAccess access(quint64 unitId) const;
    // The units nested directly under `unitId`.
    std::vector<const SubUnit*> subUnitsOf(quint64 unitId) const;
    const SubUnit* findSubUnit(quint64 unitId) const;

    // In seed order, removed ones included (their `removed` is set).
    const std::vector<DepartmentState>& departments() const { return m_departments; }
    const DepartmentState* findDepartment(quint32 id) const;
    // The live departments under each parent id, by seq.
    QHash<quint32, std::vector<const DepartmentState*>> childIndex() const;
    // The live departments whose parent chain never reaches the top (a missing parent or a
    // cycle): the older lists and skeletons show them at the top with their own parent.
    std::vector<const DepartmentState*> unrooted() const;
    // How many active staff each department holds directly.
    QHash<quint32, int> memberCounts() const;

    const std::vector<StaffState>& staff() const { return m_staff; }
    const StaffState* findStaff(quint64 uid) const;
    // Active members placed in `department`, in seed order.
    std::vector<const StaffState*> membersOf(quint32 department) const;

    const std::vector<ClassState>& classes() const { return m_classes; }
    const ClassState* findClass(quint32 id) const;
    // The grades (entry years) with their classes, oldest first.
    const std::map<int, std::vector<quint32>>& grades() const { return m_grades; }
    const StudentState* findStudent(quint64 uid) const;
    const std::vector<StudentState>& students() const { return m_students; }
    // The guardians of a student (parent identities), and the teachers of a class's courses.
    QList<Directory::Member> guardiansOf(quint64 student) const { return m_guardians.value(student); }
    QList<Teaching> teachingOf(quint32 classId) const { return m_teaching.value(classId); }

    // The named changes of the test controls. Each answers an empty text when done, else why
    // it was refused (nothing changed then).
    QString addDepartment(quint32 id, const QString& name, quint32 parent);
    QString renameDepartment(quint32 id, const QString& name);
    // `allowCycle` lets the change put a department under its own descendant, for clients'
    // cycle guards.
    QString moveDepartment(quint32 id, quint32 parent, bool allowCycle);
    QString removeDepartment(quint32 id);
    QString addStaff(quint64 uid, quint32 department);
    QString moveStaff(quint64 uid, quint32 from, quint32 to);
    QString removeStaff(quint64 uid);
    QString setStaffStatus(quint64 uid, quint32 status);
    QString addStudent(quint64 uid, quint32 classId);
    QString moveStudent(quint64 uid, quint32 classId);
    QString removeStudent(quint64 uid);
    QString renameClass(quint32 id, const QString& name);
    // A person's profile changed: the staff and student records of each identity get a new
    // update time and version.
    void profileChanged(const Person& person);
    QString setClassManagers(quint32 id, const QList<quint64>& managers);

private:
    void placeStaff(Person& person, Identity& identity);
    void placeStudent(Person& person, Identity& identity);
    void recordMaking();
    DepartmentState* liveDepartment(quint32 id);
    StaffState* staffMember(quint64 uid);
    StudentState* student(quint64 uid);
    ClassState* schoolClass(quint32 id);
    bool isBelow(quint32 department, quint32 ancestor) const;
    void touchDepartment(DepartmentState& department);
    void touchClass(ClassState& schoolClass);
    void takeStudentOut(StudentState& student);

    Directory& m_directory; // not owned, outlives this
    OrgChangeLog m_log;
    std::vector<DepartmentState> m_departments;
    QHash<quint32, size_t> m_departmentIndex;
    std::vector<StaffState> m_staff;
    QHash<quint64, size_t> m_staffIndex;
    std::vector<ClassState> m_classes;
    QHash<quint32, size_t> m_classIndex;
    std::map<int, std::vector<quint32>> m_grades;
    std::vector<StudentState> m_students;
    QHash<quint64, size_t> m_studentIndex;
    QHash<quint64, QList<Directory::Member>> m_guardians;
    QHash<quint32, QList<Teaching>> m_teaching;
};

} // namespace devserver::detail
