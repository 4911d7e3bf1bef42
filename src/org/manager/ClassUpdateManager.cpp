#include "org/manager/ClassUpdateManager.h"

#include "org/manager/detail/ChunksAhead.h"
#include "org/manager/detail/VersionPaging.h"

#include "org/core/OrgRecordDecoding.h"
#include "org/core/detail/JsonValues.h"
#include "org/net/ClassNetRequest.h"
#include "org/store/ClassDao.h"
#include "org/store/OrgVersionDao.h"
#include "org/store/detail/OrgDatabase.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/DispatchQueue.h"

#include <future>

using json_values::key;
using json_values::text;
using json_values::u32;
using json_values::u64;

namespace {

std::uint32_t myUnit()
{
    return CurUserInfo::instance().dwUnitId();
}

OrgVersion versionOf(const QVariantMap& reply)
{
    OrgVersion version;
    version.type = OrgVersion::kClassTree;
    version.orgver = u64(reply, key("orgver"));
    version.classver = u64(reply, key("classver"));
    version.userver = u64(reply, key("userver"));
    return version;
}

// The version reply as an object; nothing when the request failed or brought none.
std::optional<QVariantMap> snapshot(bool skeleton)
{
    const std::optional<QVariant> reply = ClassNetRequest::requestClassSnapshotver(skeleton);
    if (!reply || reply->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return reply->toMap();
}

} // namespace

bool ClassUpdateManager::updateClass()
{
    const OrgVersionPtr stored = OrgVersionDao::instance().getOrgVersionByType(OrgVersion::kClassTree);
    const OrgVersion local = stored ? *stored : OrgVersion{OrgVersion::kClassTree, 0, 0, 0, 0, 0};
    const std::optional<QVariantMap> first = snapshot(local.orgver == 0);
    if (!first)
        return false;
    const OrgVersion server = versionOf(*first);
    QVariant skeleton;
    if (local.orgver == 0) {
        skeleton = first->value(key("skeleton"));
    } else if (server.classver > local.classver || server.orgver > local.orgver || server.userver > local.userver) {
        const std::optional<QVariantMap> second = snapshot(true);
        if (!second)
            return false;
        skeleton = second->value(key("skeleton"));
    } else {
        return false;
    }
    // A reply asked for with its skeleton but without one is as good as none.
    if (skeleton.typeId() != QMetaType::QVariantList)
        return false;
    if (fullUpdateClassSkeleton(skeleton))
        OrgVersionDao::instance().saveOrgVersion(server);
    calcClassUserCount();
    return true;
}

bool ClassUpdateManager::fullUpdateClassSkeleton(const QVariant& skeleton)
{
    // A reply without its skeleton is a broken one: the stored tree stays, the version too.
    if (skeleton.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList nodes = skeleton.toList();
    if (nodes.isEmpty())
        return ClassDao::instance().deleteAllClass();
    QList<ClassInfoPtr> classes;
    QList<StudentPtr> students;
    decodeSkeleton(nodes, classes, 0, students);
    // The tree's rows are written while the class records and the students' profiles are asked
    // for, since the requests need only the ids. What the replies bring is stored once the rows
    // are, so the store sees the writes in the order of the steps run one after another.
    std::future<bool> rows = std::async(std::launch::async, [classes, students] {
        ClassDao& store = ClassDao::instance();
        const bool deleted = store.deleteAllClass();
        const bool savedClasses = store.batchSaveClassInfo(classes);
        const bool savedStudents = store.batchSaveStudent(students);
        return deleted && savedClasses && savedStudents;
    });
    const std::optional<ClassRecords> records = fetchClassInfo();
    std::optional<QList<DetailUserInfoPtr>> profiles = fetchStudentInfo();
    const bool savedRows = rows.get();
    const bool classInfo = records && storeClassInfo(*records);
    if (profiles)
        handOverStudents(std::move(*profiles));
    return savedRows && classInfo && profiles.has_value();
}

void ClassUpdateManager::decodeSkeleton(const QVariantList& nodes, QList<ClassInfoPtr>& classes, std::uint32_t parentId,
                                        QList<StudentPtr>& students)
{
    for (const QVariant& entry : nodes) {
        const QVariantMap node = entry.toMap();
        const std::uint32_t classId = u32(node, key("id"));
        m_classidArray.append(classId);
        const QVariantList uids = node.value(key("uids")).toList();
        auto info = std::make_shared<ClassInfo>();
        info->dwClassId = classId;
        info->dwUnitId = myUnit();
        info->dwGrade = parentId;
        info->dwUsercount = static_cast<std::uint64_t>(uids.size());
        classes.append(info);
        for (const QVariant& uid : uids) {
            auto student = std::make_shared<Student>();
            student->qwUid = static_cast<std::uint64_t>(uid.toLongLong());
            student->dwClassId = classId;
            student->dwUnitId = myUnit();
            m_useridArray.append(student->qwUid);
            students.append(student);
        }
        const QVariantList children = node.value(key("classes")).toList();
        if (!children.isEmpty())
            decodeSkeleton(children, classes, classId, students);
    }
}

bool ClassUpdateManager::batchGetClassInfo()
{
    const std::optional<ClassRecords> records = fetchClassInfo();
    return records && storeClassInfo(*records);
}

std::optional<ClassUpdateManager::ClassRecords> ClassUpdateManager::fetchClassInfo()
{
    if (m_classidArray.isEmpty())
        return ClassRecords();
    std::optional<platform::Error> error;
    const std::optional<QVariantList> infos = ClassNetRequest::requestClassInfos(m_classidArray, &error);
    if (error)
        return std::nullopt;
    if (!infos)
        return ClassRecords();
    m_classidArray.clear();
    ClassRecords records;
    for (const QVariant& entry : *infos) {
        const ClassInfoPtr info = ClassInfo::instanceFromJsonOfDict(entry.toMap(), myUnit());
        records.classes.append(info);
        records.masters.append(getMasterArrayWithClassInfo(*info));
    }
    return records;
}

bool ClassUpdateManager::storeClassInfo(const ClassRecords& records)
{
    const bool completed = ClassDao::instance().batchPerfectClassInfo(records.classes);
    const bool teachers = ClassDao::instance().batchSaveMaster(records.masters);
    return completed && teachers;
}

bool ClassUpdateManager::batchGetStudentInfo()
{
    std::optional<QList<DetailUserInfoPtr>> profiles = fetchStudentInfo();
    if (!profiles)
        return false;
    handOverStudents(std::move(*profiles));
    return true;
}

std::optional<QList<DetailUserInfoPtr>> ClassUpdateManager::fetchStudentInfo()
{
    if (m_useridArray.isEmpty())
        return QList<DetailUserInfoPtr>();
    QList<DetailUserInfoPtr> profiles;
    profiles.reserve(m_useridArray.size());
    const bool fetched = chunks_ahead::forEachChunk<std::uint64_t, QJsonArray>(
        m_useridArray, kStudentChunk,
        [](const QList<std::uint64_t>& uids) -> std::optional<QJsonArray> {
            std::optional<platform::Error> error;
            std::optional<QJsonArray> students = ClassNetRequest::requestStudentInfos(uids, &error);
            if (error)
                return std::nullopt;
            return students.value_or(QJsonArray());
        },
        [&profiles](const QJsonArray& students) {
            for (const QJsonValue& entry : students)
                profiles.append(org_record_decoding::studentProfileFromJson(entry.toObject(), myUnit()));
        });
    if (!fetched)
        return std::nullopt;
    m_useridArray.clear();
    return profiles;
}

void ClassUpdateManager::handOverStudents(QList<DetailUserInfoPtr> profiles)
{
    // A run that asked for no student has no profiles to hand over.
    if (!profiles.isEmpty())
        org_db::handOverProfiles(std::move(profiles), DetailUserInfo::MergeClassStudents);
}

DetailUserInfoPtr ClassUpdateManager::pickStudentInfoWithDictInfo(const QVariantMap& dict)
{
    return org_record_decoding::studentProfile(dict, myUnit());
}

QList<MasterPtr> ClassUpdateManager::getMasterArrayWithClassInfo(const ClassInfo& info)
{
    QList<MasterPtr> masters;
    for (const std::uint64_t manager : {info.qwManager1, info.qwManager2}) {
        if (manager == 0)
            continue;
        auto master = std::make_shared<Master>();
        master->qwUid = manager;
        master->dwClassId = info.dwClassId;
        master->dwUnitId = info.dwUnitId;
        masters.append(master);
    }
    return masters;
}

void ClassUpdateManager::calcClassUserCount()
{
    ClassDao::instance().calcClassUserCount();
}

bool ClassUpdateManager::incrementUpdateClassSkeleton(std::uint64_t orgver)
{
    bool all = true;
    for (std::uint64_t from = orgver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = ClassNetRequest::requestClassIncrementWithOrgver(from, &error);
        if (error)
            return false;
        if (!page)
            return all;
        const QVariantList changes = page->toList();
        for (const QVariant& change : changes)
            all = saveClassIncrement(change.toMap()) && all;
        all = batchGetStudentInfo() && all;
        all = batchGetClassInfo() && all;
        const std::optional<std::uint64_t> next = version_paging::nextPageFrom(changes, kIncrementPage, "orgver", from);
        if (!next)
            return all;
        from = *next;
    }
}

bool ClassUpdateManager::saveClassIncrement(const QVariantMap& change)
{
    ClassDao& store = ClassDao::instance();
    const std::uint32_t classId = u32(change, key("class_id"));
    const std::uint64_t objectId = u64(change, key("objectid"));
    const auto opt = static_cast<int>(u32(change, key("opt")));
    const auto object = static_cast<int>(u32(change, key("object")));
    const auto newStudent = [&] {
        Student student;
        student.qwUid = objectId;
        student.dwClassId = classId;
        student.dwUnitId = myUnit();
        return student;
    };
    if (object == 1) {
        const auto classObject = static_cast<std::uint32_t>(objectId);
        switch (opt) {
        case 1: {
            ClassInfo info;
            info.dwClassId = classObject;
            info.dwUnitId = myUnit();
            info.dwGrade = classId;
            m_classidArray.append(classObject);
            return store.saveClassInfo(info);
        }
        case 2:
        case 3:
            return store.deleteClassByClassid(classObject);
        case 6:
            return store.upadteGrade(classId, classObject);
        case 7:
            return store.deleteClassByClassid(classObject, classId);
        default:
            return true;
        }
    }
    if (object == 2) {
        switch (opt) {
        case 1:
            m_useridArray.append(objectId);
            return store.saveStudent(newStudent());
        case 2:
        case 3: {
            const bool deleted = store.deleteStudentByStudentid(objectId);
            dispatch_async_counted(platform::DispatchQueue::main(), [objectId] {
                if (const auto users = UserInterface::singleton())
                    users->removeUserInfoWithUid(objectId);
            });
            return deleted;
        }
        case 6:
            return store.saveStudent(newStudent());
        case 7:
            return store.deleteStudentByStudentid(objectId, classId);
        default:
            return true;
        }
    }
    return true;
}

bool ClassUpdateManager::incrementUpdateClassInfo(std::uint64_t classver)
{
    bool all = true;
    for (std::uint64_t from = classver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = ClassNetRequest::requestClassInfoIncrementWithClassver(from, &error);
        if (error)
            return false;
        if (!page)
            return all;
        const QVariantList infos = page->toList();
        QList<ClassInfoPtr> classes;
        QList<MasterPtr> masters;
        for (const QVariant& entry : infos) {
            const ClassInfoPtr info = ClassInfo::instanceFromJsonOfDict(entry.toMap(), myUnit());
            classes.append(info);
            masters.append(getMasterArrayWithClassInfo(*info));
        }
        all = ClassDao::instance().batchSaveClassInfo(classes) && all;
        all = ClassDao::instance().batchSaveMaster(masters) && all;
        const std::optional<std::uint64_t> next = version_paging::nextPageFrom(infos, kIncrementPage, "classver", from);
        if (!next)
            return all;
        from = *next;
    }
}

bool ClassUpdateManager::incrementUpdateStudentInfo(std::uint64_t userver)
{
    for (std::uint64_t from = userver;;) {
        std::optional<platform::Error> error;
        const std::optional<QVariant> page = ClassNetRequest::requestStudentInfoIncrementWithUserver(from, &error);
        if (error)
            return false;
        if (!page)
            return true;
        const QVariantList students = page->toList();
        QList<DetailUserInfoPtr> profiles;
        for (const QVariant& entry : students)
            profiles.append(pickStudentInfoWithDictInfo(entry.toMap()));
        org_db::handOverProfiles(std::move(profiles), DetailUserInfo::MergeClassStudents);
        const std::optional<std::uint64_t> next =
            version_paging::nextPageFrom(students, kIncrementPage, "userver", from);
        if (!next)
            return true;
        from = *next;
    }
}
