#pragma once

#include "org/store/Dept.h"
#include "org/store/DeptUser.h"

#include "user/core/DetailUserInfo.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// Brings the department half of the user's unit (departments, who is placed where, and the
// staff's profiles) from the portal's version-based organisation service into the department
// store and the user directory: a first run loads the whole tree from the skeleton, later runs
// apply only the change records, department records and staff records after the stored
// versions (row type 1 of the version store). One manager serves one run on one background
// thread and blocks it on every request and store call; only the hand-over of profiles and the
// removal of deleted users go to the main queue. Nothing in the application calls it yet: the
// update manager keeps the older download.
class DeptUpdateManager {
public:
    static constexpr qsizetype kUserChunk = 500;
    static constexpr qsizetype kIncrementPage = 100;
    // The most departments one count walk changes: the department and nine ancestors.
    static constexpr int kCountWalkDepth = 10;

    // The whole synchronisation: true when anything was brought forward or recounted, false
    // when nothing moved or the versions could not be had (nothing is then written).
    bool updateDept(bool force);
    // Replaces both department tables by the skeleton and fetches the details of everything in
    // it; every step runs whatever the earlier ones answered.
    bool fullUpdateOrg(const QVariantMap& skeleton);
    void analyse(const QVariantMap& skeleton, QList<DeptPtr>& depts, QList<DeptUserPtr>& deptUsers);
    void decodeSkeleton(const QVariantList& levels, QList<DeptPtr>& depts, std::uint32_t parentId,
                        QList<DeptUserPtr>& deptUsers);

    // Bring one part forward from a stored version, 100 records a page.
    bool incrementUpdteOrgSkleton(std::uint64_t orgver);
    bool saveOrgIncrement(const QVariantMap& change);
    bool incrementUpdateDeptInfo(std::uint64_t deptver);
    bool incrementUpdateUserInfo(std::uint64_t userver);

    bool batchGetDeptInfo();
    bool batchGetDeptUserInfo();
    static DetailUserInfoPtr pickUserInfoWithDictInfo(const QVariantMap& dict);

    // Subtree totals of the level and all below it, into the count cache.
    std::uint64_t calcAllDeptUserCount(const QVariantMap& level);
    // Adds `number` to the count of the department and of its ancestors, at most
    // kCountWalkDepth departments; a count never goes below 0 and a loop in the parent links
    // is walked once.
    void changeDeptUserCountToTopByDeptId(std::uint32_t deptId, std::uint32_t unitId, std::int64_t number);
    // From the count cache, else from the store (and then kept in the cache).
    DeptPtr getDeptInfoFromCacheOrDaoByDeptId(std::uint32_t deptId, std::uint32_t unitId);

    const QList<std::uint32_t>& deptidArray() const { return m_deptidArray; }
    const QList<std::uint64_t>& useridArray() const { return m_useridArray; }
    const QHash<std::uint32_t, DeptPtr>& deptUserCount() const { return m_deptUserCount; }

private:
    bool deleteUserEverywhere(std::uint64_t uid);

    QList<std::uint32_t> m_deptidArray;
    QList<std::uint64_t> m_useridArray;
    QHash<std::uint32_t, DeptPtr> m_deptUserCount;
};
