#pragma once

#include "org/core/ClassInfo.h"
#include "org/store/Dept.h"
#include "org/store/DeptUser.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/Student.h"
#include "org/store/Unit.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// Downloads the organisation of one unit through the older organisation requests into the
// organisation store: the unit record, its sub-unit tree, its departments and their members
// (in full the first time and after the server lost the history, else only what changed since
// the newest stored update time), the subtree member counts, and in the complete variant the
// classes with their teachers, guardians and students.
//
// Every operation runs synchronously on its caller's queue (a background one): requests block
// and each store call waits for the user database. A failed full list changes nothing: nothing
// is deleted before its replacement has arrived. The current user's own profile, when a member
// record carries it, is filled on a copy that replaces the shared profile whole.
class OrgUnitIntf {
public:
    static constexpr std::int64_t kOwnRefreshInterval = 3600;

    static OrgUnitIntf& getInstance();

    // Unit, sub-units, departments, members, department counts; false only when the unit
    // record could not be had.
    bool updateUnitDeptInfo(std::uint32_t unitId);
    // The same, then the classes with their people and the class counts.
    bool updateUnitAllInfo(std::uint32_t unitId);
    // A complete download of the current user's unit behind a gate of its own (one at a time,
    // an hour between two of the same user and unit), posting 1715 with 200 afterwards.
    bool updateCurrentUnit();
    bool canUpdate(std::uint32_t unitId, std::uint64_t uid);
    void finishUpdate();
    void prepareForceUpdateData();
    bool isUpdatingUnit() const { return m_isUpdatingUnit; }

    bool doUnitInfo(std::uint32_t unitId);
    bool doSubUnitInfo(std::uint32_t unitId);
    bool doDeptList(std::uint32_t unitId);
    bool doDeptUser(std::uint32_t unitId);
    void doClassList(std::uint32_t unitId);
    void doClassUserList(std::uint32_t classId);
    bool doClassUser_Master(std::uint32_t classId);
    bool doClassUser_Guardian(std::uint32_t classId);
    bool doClassUser_Student(std::uint32_t classId);

    // Recounts every department as the total of its subtree (direct counts first).
    void calcDeptUserCount();
    void calcClassUserCount();

    // The server's records as the stores' records.
    static void readUnitsFromArray(const QVariantList& units, QList<UnitPtr>& save, std::uint32_t parentId);
    static void readDeptsFromArray(const QVariantList& depts, QList<DeptPtr>& save, std::uint32_t unitId);
    MasterPtr pickMasterInfo(std::uint32_t classId, const QVariantMap& course) const;
    GuardianPtr pickGuardianInfo(std::uint32_t classId, const QVariantMap& dict) const;
    StudentPtr pickStudentInfo(std::uint32_t classId, const QVariantMap& dict) const;
    // One membership per department of the member, each with the member's profile.
    QList<DeptUserPtr> pickDeptUsers(const QVariantMap& dict, std::uint32_t unitId, bool withStatus) const;

private:
    OrgUnitIntf() = default;

    bool saveDepts(const std::optional<QVariantList>& depts, std::uint32_t unitId);
    bool saveDeptUsers(const std::optional<QVariantList>& users, std::uint32_t unitId);
    bool saveDeptUserIncrement(const std::optional<QVariantList>& users, std::uint32_t unitId);
    // A fresh profile of the uid, or a copy of the current user's own when it is theirs; the
    // caller fills it, and publish() puts the current user's copy in place.
    std::shared_ptr<DetailUserInfo> profileFor(std::uint64_t uid) const;
    void publishIfCurrentUser(const std::shared_ptr<DetailUserInfo>& profile) const;

    std::atomic<bool> m_isUpdatingUnit{false};
    mutable std::mutex m_gateMutex;
    std::uint32_t m_lastUnitId = 0;  // guarded by m_gateMutex
    std::uint64_t m_lastuid = 0;     // guarded by m_gateMutex
    QDateTime m_lastUpdateTime;      // guarded by m_gateMutex; invalid: never
};
