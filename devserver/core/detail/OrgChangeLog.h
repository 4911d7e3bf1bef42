#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

namespace devserver::detail {

// The one history behind the organisation and class services: the clock of update times,
// the version counters, the change records of both version feeds, and the departments and
// memberships removed, which the older update lists report. Every change of the organisation
// goes through here, so update lists, change records and version replies agree.
//
// Not thread-safe: it lives on the backend's state queue.
class OrgChangeLog {
public:
    // The update time of every seeded record (2024-01-01 00:00:00 UTC), and the horizon at
    // start: update lists know everything after it.
    static constexpr qint64 kSeedTime = 1704067200;
    static constexpr qint64 kFirstHorizon = 1700000000;

    // What a change record says was done ("opt"), and to what ("object").
    enum Operation { Add = 1, Remove = 2, Move = 6, TakeOut = 7 };
    enum Object { NodeObject = 1, PersonObject = 2 };

    // A change of the tree's shape. `node` is the department (or class) the change refers to:
    // the parent for a department or class, the place for a person.
    struct Record {
        quint32 node = 0;
        int operation = Add;
        int object = NodeObject;
        quint64 objectId = 0;
        quint64 version = 0; // the shape version this change reached
    };

    struct OrgVersions {
        quint64 orgver = 0;
        quint64 unitver = 1;
        quint64 deptver = 0;
        quint64 userver = 0;
    };
    struct ClassVersions {
        quint64 orgver = 0;
        quint64 classver = 0;
        quint64 userver = 0;
    };

    struct RemovedDepartment {
        quint32 department = 0;
        qint64 time = 0;
    };
    struct RemovedMembership {
        quint64 uid = 0;
        quint32 department = 0;
        qint64 time = 0;
    };

    // The update time of a change made now: the wall clock, but always after the last one, so
    // that a client asking for what came after its newest time misses nothing.
    qint64 tick();
    qint64 lastTime() const { return m_lastTime; }

    // Update lists asked from before the horizon cannot be answered (the history is gone).
    bool reaches(qint64 since) const { return since >= m_horizon; }
    qint64 horizon() const { return m_horizon; }
    // Forgets every removal before now; the next older update time asked is refused.
    void forgetHistory();

    quint64 recordOrg(Operation operation, Object object, quint32 node, quint64 objectId);
    quint64 recordClass(Operation operation, Object object, quint32 node, quint64 objectId);
    void removedDepartment(quint32 department, qint64 time) { m_removedDepartments.push_back({department, time}); }
    void removedMembership(quint64 uid, quint32 department, qint64 time) { m_removedMemberships.push_back({uid, department, time}); }

    OrgVersions& orgVersions() { return m_org; }
    ClassVersions& classVersions() { return m_class; }
    const OrgVersions& orgVersions() const { return m_org; }
    const ClassVersions& classVersions() const { return m_class; }

    // The records after `version`, oldest first.
    std::span<const Record> orgRecordsAfter(quint64 version) const { return after(m_orgRecords, version); }
    std::span<const Record> classRecordsAfter(quint64 version) const { return after(m_classRecords, version); }
    const std::vector<RemovedDepartment>& removedDepartments() const { return m_removedDepartments; }
    const std::vector<RemovedMembership>& removedMemberships() const { return m_removedMemberships; }

private:
    static std::span<const Record> after(const std::vector<Record>& records, quint64 version);

    qint64 m_lastTime = kSeedTime;
    qint64 m_horizon = kFirstHorizon;
    OrgVersions m_org;
    ClassVersions m_class;
    std::vector<Record> m_orgRecords;
    std::vector<Record> m_classRecords;
    std::vector<RemovedDepartment> m_removedDepartments;
    std::vector<RemovedMembership> m_removedMemberships;
};

} // namespace devserver::detail
