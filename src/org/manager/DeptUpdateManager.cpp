#include "org/manager/DeptUpdateManager.h"

#include "org/manager/detail/ChunksAhead.h"
#include "org/manager/detail/VersionPaging.h"

#include "org/core/OrgRecordDecoding.h"
#include "org/core/detail/JsonValues.h"
#include "org/net/DeptNetRequest.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgVersion.h"
#include "org/store/OrgVersionDao.h"
#include "org/store/detail/OrgDatabase.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/DispatchQueue.h"
#include "platform/Error.h"

#include <QSet>

#include <optional>
#include <utility>

using json_values::key;
using json_values::text;
using json_values::u32;
using json_values::u64;

// Named inside, as the module builds its sources in unity batches.
namespace {
namespace deptsync {

std::uint32_t myUnit()
{
    return CurUserInfo::instance().dwUnitId();
}

OrgVersion versionOf(const QVariantMap& reply)
{
    OrgVersion version;
    version.type = OrgVersion::kDepartmentTree;
    version.orgver = u64(reply, key("orgver"));
    version.unitver = u64(reply, key("unitver"));
    version.deptver = u64(reply, key("deptver"));
    version.userver = u64(reply, key("userver"));
    return version;
}

// A key with a value that is neither missing nor JSON null.
bool holds(const QVariantMap& dict, const QString& name)
{
    return !dict.value(name).isNull();
}

QList<std::uint64_t> idsIn(const QVariantMap& level)
{
    QList<std::uint64_t> ids;
    const QVariantList uids = level.value(key("uids")).toList();
    ids.reserve(uids.size());
    for (const QVariant& uid : uids)
        ids.append(static_cast<std::uint64_t>(uid.toLongLong()));
    return ids;
}

DeptUserPtr membership(std::uint64_t uid, std::uint32_t deptId, std::uint32_t unitId)
{
    auto member = std::make_shared<DeptUser>();
    member->qwUid = uid;
    member->dwDeptId = deptId;
    member->dwUnitId = unitId;
    return member;
}

std::optional<std::uint64_t> nextPageFrom(const QVariantList& page, const char* versionKey, std::uint64_t from)
{
    return version_paging::nextPageFrom(page, DeptUpdateManager::kIncrementPage, versionKey, from);
}

} // namespace deptsync
} // namespace

bool DeptUpdateManager::updateDept(bool force)
{
    const OrgVersionPtr stored = OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kDepartmentTree);
    OrgVersion local = stored ? *stored : OrgVersion{OrgVersion::kDepartmentTree, 0, 0, 0, 0, 0};
    const bool wantSkeleton = force || local.orgver == 0;
    const std::optional<QVariant> reply = DeptNetRequest::requestOrgSnapshotver(wantSkeleton);
    if (!reply || reply->typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap versions = reply->toMap();
    // A reply asked for with its skeleton but without one is a broken one: nothing is wiped
    // and no version moves.
    const QVariant skeletonValue = versions.value(key("skeleton"));
    if (wantSkeleton && skeletonValue.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap skeleton = skeletonValue.toMap();
    const OrgVersion server = deptsync::versionOf(versions);

    bool changed = false;
    if (local.orgver != 0) {
        if (local.orgver < server.orgver && incrementUpdteOrgSkleton(local.orgver)) {
            local.orgver = server.orgver;
            DeptDao::instance().saveDepUserCount(m_deptUserCount);
            changed = true;
        }
        if (local.deptver < server.deptver && incrementUpdateDeptInfo(local.deptver)) {
            local.deptver = server.deptver;
            changed = true;
        }
        if (local.userver < server.userver && incrementUpdateUserInfo(local.userver)) {
            local.userver = server.userver;
            changed = true;
        }
        if (changed)
            OrgVersionDao::instance().saveOrgVersion(local);
    } else {
        const bool loaded = fullUpdateOrg(skeleton);
        if (loaded)
            local = server;
        if (loaded || stored)
            OrgVersionDao::instance().saveOrgVersion(local);
        changed = true;
    }

    if (wantSkeleton && local.orgver == server.orgver) {
        m_deptUserCount.clear();
        calcAllDeptUserCount(skeleton);
        DeptDao::instance().saveDepUserCount(m_deptUserCount);
        changed = true;
    }
    return changed;
}

bool DeptUpdateManager::fullUpdateOrg(const QVariantMap& skeleton)
{
    QList<DeptPtr> depts;
    QList<DeptUserPtr> deptUsers;
    analyse(skeleton, depts, deptUsers);
    DeptDao& store = DeptDao::instance();
    const bool deleted = store.deleteAllDept();
    const bool addedDepts = store.batchAddDeptInfo(depts);
    const bool addedUsers = store.batchSaveDeptUser(deptUsers);
    const bool deptInfo = batchGetDeptInfo();
    const bool userInfo = batchGetDeptUserInfo();
    return deleted && addedDepts && addedUsers && deptInfo && userInfo;
}

void DeptUpdateManager::analyse(const QVariantMap& skeleton, QList<DeptPtr>& depts, QList<DeptUserPtr>& deptUsers)
{
    // People placed directly under the unit are members of department 0; their profiles come
    // with the unit's other downloads, so they are not fetched here.
    for (const std::uint64_t uid : deptsync::idsIn(skeleton))
        deptUsers.append(deptsync::membership(uid, 0, deptsync::myUnit()));
    decodeSkeleton(skeleton.value(key("depts")).toList(), depts, 0, deptUsers);
}

void DeptUpdateManager::decodeSkeleton(const QVariantList& levels, QList<DeptPtr>& depts, std::uint32_t parentId,
                                       QList<DeptUserPtr>& deptUsers)
{
    for (const QVariant& entry : levels) {
        const QVariantMap level = entry.toMap();
        const QList<std::uint64_t> uids = deptsync::idsIn(level);
        const QVariantList children = level.value(key("depts")).toList();
        m_useridArray.append(uids);
        // A level without an id is no department of its own: its people and sub-departments
        // belong to the level above it.
        if (!deptsync::holds(level, key("id"))) {
            for (const std::uint64_t uid : uids)
                deptUsers.append(deptsync::membership(uid, parentId, deptsync::myUnit()));
            decodeSkeleton(children, depts, parentId, deptUsers);
            continue;
        }
        const std::uint32_t deptId = u32(level, key("id"));
        m_deptidArray.append(deptId);
        auto dept = std::make_shared<Dept>();
        dept->dwUnitId = deptsync::myUnit();
        dept->dwDeptId = deptId;
        dept->dwParentId = parentId;
        dept->dwUserCount = static_cast<std::uint64_t>(uids.size());
        dept->dwSubCount = static_cast<std::uint64_t>(children.size());
        depts.append(dept);
        for (const std::uint64_t uid : uids)
            deptUsers.append(deptsync::membership(uid, deptId, deptsync::myUnit()));
        if (!children.isEmpty())
            decodeSkeleton(children, depts, deptId, deptUsers);
    }
}

bool DeptUpdateManager::incrementUpdteOrgSkleton(std::uint64_t orgver)
{
    bool all = true;
    for (std::uint64_t from = orgver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = DeptNetRequest::requestOrgIncrementWithOrgver(from, &error);
        if (error)
            return false;
        const QVariantList changes = page ? page->toList() : QVariantList();
        for (const QVariant& change : changes) {
            if (!saveOrgIncrement(change.toMap())) {
                all = false;
                break;
            }
        }
        all = batchGetDeptInfo() && all;
        all = batchGetDeptUserInfo() && all;
        const std::optional<std::uint64_t> next = deptsync::nextPageFrom(changes, "orgver", from);
        if (!next)
            return all;
        from = *next;
    }
}

bool DeptUpdateManager::saveOrgIncrement(const QVariantMap& change)
{
    DeptDao& store = DeptDao::instance();
    const std::uint32_t deptId = u32(change, key("deptid"));
    const std::uint32_t unitId = u32(change, key("unit_id"));
    const std::uint64_t objectId = u64(change, key("objectid"));
    const std::uint32_t opt = u32(change, key("opt"));
    const std::uint32_t object = u32(change, key("object"));

    if (object == 1) {
        const auto subDeptId = static_cast<std::uint32_t>(objectId);
        switch (opt) {
        case 1: {
            Dept dept;
            dept.dwDeptId = subDeptId;
            dept.dwUnitId = unitId;
            dept.dwParentId = deptId;
            m_deptidArray.append(subDeptId);
            return store.saveDeptInfo(dept);
        }
        case 2:
        case 3: {
            if (const DeptPtr known = getDeptInfoFromCacheOrDaoByDeptId(subDeptId, unitId))
                changeDeptUserCountToTopByDeptId(deptId, unitId, -static_cast<std::int64_t>(known->dwUserCount));
            m_deptUserCount.remove(subDeptId);
            return store.deleteDeptByDeptId(subDeptId, unitId);
        }
        case 6: {
            (void)store.updateDeptByDeptId(subDeptId, deptId, unitId);
            if (const DeptPtr known = getDeptInfoFromCacheOrDaoByDeptId(subDeptId, unitId)) {
                changeDeptUserCountToTopByDeptId(deptId, unitId, static_cast<std::int64_t>(known->dwUserCount));
                known->dwParentId = deptId;
            }
            return true;
        }
        case 7: {
            const DeptPtr known = getDeptInfoFromCacheOrDaoByDeptId(subDeptId, unitId);
            if (!known)
                return true;
            bool detached = true;
            if (known->dwParentId == deptId) {
                detached = store.updateDeptByDeptId(subDeptId, Dept::kDetachedParentId, unitId);
                known->dwParentId = Dept::kDetachedParentId;
            }
            changeDeptUserCountToTopByDeptId(deptId, unitId, -static_cast<std::int64_t>(known->dwUserCount));
            return detached;
        }
        default:
            return true;
        }
    }

    if (object == 2) {
        switch (opt) {
        case 1: {
            DeptUserPtr member = deptsync::membership(objectId, deptId, unitId);
            const bool saved = store.saveDeptUser(*member);
            m_useridArray.append(objectId);
            changeDeptUserCountToTopByDeptId(deptId, unitId, 1);
            return saved;
        }
        case 2:
        case 3:
            return deleteUserEverywhere(objectId);
        case 6: {
            const bool saved = store.saveDeptUser(*deptsync::membership(objectId, deptId, unitId));
            changeDeptUserCountToTopByDeptId(deptId, unitId, 1);
            return saved;
        }
        case 7: {
            if (!store.isDeptUserByUid(objectId, deptId, unitId))
                return true;
            const bool deleted = store.deleteUserByUid(objectId, deptId, unitId);
            changeDeptUserCountToTopByDeptId(deptId, unitId, -1);
            return deleted;
        }
        default:
            return true;
        }
    }
    return true;
}

bool DeptUpdateManager::deleteUserEverywhere(std::uint64_t uid)
{
    DeptDao& store = DeptDao::instance();
    bool all = true;
    // A membership that comes back after its delete answered yes would loop for ever.
    QSet<std::pair<std::uint32_t, std::uint32_t>> removed;
    while (const DeptUserPtr member = store.getDeptUserByUid(uid)) {
        const std::pair<std::uint32_t, std::uint32_t> place{member->dwDeptId, member->dwUnitId};
        if (removed.contains(place) || !store.deleteUserByUid(uid, member->dwDeptId, member->dwUnitId)) {
            all = false;
            break;
        }
        removed.insert(place);
        changeDeptUserCountToTopByDeptId(member->dwDeptId, member->dwUnitId, -1);
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [uid] {
        if (const auto users = UserInterface::singleton())
            users->removeUserInfoWithUid(uid);
    });
    return all;
}

bool DeptUpdateManager::incrementUpdateDeptInfo(std::uint64_t deptver)
{
    bool all = true;
    for (std::uint64_t from = deptver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = DeptNetRequest::requestDeptIncrementWithDeptver(from, &error);
        if (error)
            return false;
        const QVariantList infos = page ? page->toList() : QVariantList();
        QList<DeptPtr> depts;
        for (const QVariant& entry : infos)
            depts.append(Dept::instanceFromJsonOfDict(entry.toMap(), deptsync::myUnit()));
        all = DeptDao::instance().batchSaveDept(depts) && all;
        const std::optional<std::uint64_t> next = deptsync::nextPageFrom(infos, "deptver", from);
        if (!next)
            return all;
        from = *next;
    }
}

bool DeptUpdateManager::incrementUpdateUserInfo(std::uint64_t userver)
{
    for (std::uint64_t from = userver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = DeptNetRequest::requestUserIncrementWithUserver(from, &error);
        if (error)
            return false;
        const QVariantList users = page ? page->toList() : QVariantList();
        QList<DetailUserInfoPtr> profiles;
        for (const QVariant& entry : users) {
            DetailUserInfoPtr profile = pickUserInfoWithDictInfo(entry.toMap());
            if (profile->qwUid != 0)
                profiles.append(std::move(profile));
        }
        if (!profiles.isEmpty())
            org_db::handOverProfiles(std::move(profiles), DetailUserInfo::MergeDepartmentStaff);
        const std::optional<std::uint64_t> next = deptsync::nextPageFrom(users, "userver", from);
        if (!next)
            return true;
        from = *next;
    }
}

bool DeptUpdateManager::batchGetDeptInfo()
{
    if (m_deptidArray.isEmpty())
        return true;
    std::optional<platform::Error> error;
    const std::optional<QVariantList> infos = DeptNetRequest::requestDeptInfos(m_deptidArray, &error);
    if (error)
        return false;
    if (!infos)
        return true;
    m_deptidArray.clear();
    QList<DeptPtr> depts;
    for (const QVariant& entry : *infos)
        depts.append(Dept::instanceFromJsonOfDict(entry.toMap(), deptsync::myUnit()));
    return DeptDao::instance().batchPerfectDeptInfo(depts);
}

bool DeptUpdateManager::batchGetDeptUserInfo()
{
    if (m_useridArray.isEmpty())
        return true;
    QList<DetailUserInfoPtr> profiles;
    const bool fetched = chunks_ahead::forEachChunk<std::uint64_t, QJsonArray>(
        m_useridArray, kUserChunk,
        [](const QList<std::uint64_t>& uids) -> std::optional<QJsonArray> {
            std::optional<platform::Error> error;
            std::optional<QJsonArray> users = DeptNetRequest::requestDeptUserInfos(uids, &error);
            if (error)
                return std::nullopt;
            return users.value_or(QJsonArray());
        },
        [&profiles](const QJsonArray& users) {
            for (const QJsonValue& entry : users) {
                // A record without a user would become a profile of nobody in the user directory.
                DetailUserInfoPtr profile = org_record_decoding::staffProfileFromJson(entry.toObject(), deptsync::myUnit());
                if (profile->qwUid != 0)
                    profiles.append(std::move(profile));
            }
        });
    if (!fetched)
        return false;
    m_useridArray.clear();
    org_db::handOverProfiles(std::move(profiles), DetailUserInfo::MergeDepartmentStaff);
    return true;
}

DetailUserInfoPtr DeptUpdateManager::pickUserInfoWithDictInfo(const QVariantMap& dict)
{
    return org_record_decoding::staffProfile(dict, deptsync::myUnit());
}

std::uint64_t DeptUpdateManager::calcAllDeptUserCount(const QVariantMap& level)
{
    auto total = static_cast<std::uint64_t>(level.value(key("uids")).toList().size());
    for (const QVariant& child : level.value(key("depts")).toList())
        total += calcAllDeptUserCount(child.toMap());
    if (deptsync::holds(level, key("id"))) {
        auto counted = std::make_shared<Dept>();
        counted->dwUserCount = total;
        m_deptUserCount.insert(u32(level, key("id")), counted);
    }
    return total;
}

void DeptUpdateManager::changeDeptUserCountToTopByDeptId(std::uint32_t deptId, std::uint32_t unitId,
                                                         std::int64_t number)
{
    QSet<std::uint32_t> visited;
    for (int depth = 0; depth < kCountWalkDepth; ++depth) {
        if (deptId == 0 || deptId == Dept::kDetachedParentId || visited.contains(deptId))
            return;
        visited.insert(deptId);
        const DeptPtr dept = getDeptInfoFromCacheOrDaoByDeptId(deptId, unitId);
        if (!dept)
            return;
        if (number >= 0) {
            dept->dwUserCount += static_cast<std::uint64_t>(number);
        } else {
            const auto lower = static_cast<std::uint64_t>(-(number + 1)) + 1;
            dept->dwUserCount = dept->dwUserCount > lower ? dept->dwUserCount - lower : 0;
        }
        deptId = dept->dwParentId;
    }
}

DeptPtr DeptUpdateManager::getDeptInfoFromCacheOrDaoByDeptId(std::uint32_t deptId, std::uint32_t unitId)
{
    if (const DeptPtr cached = m_deptUserCount.value(deptId))
        return cached;
    DeptPtr dept = DeptDao::instance().getDeptByDeptId(deptId, unitId);
    if (dept)
        m_deptUserCount.insert(deptId, dept);
    return dept;
}
