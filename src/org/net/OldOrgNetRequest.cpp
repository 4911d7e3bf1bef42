#include "org/net/OldOrgNetRequest.h"

#include "org/net/detail/OrgRequestSender.h"

#include "user/core/CurUserInfo.h"

#include <QStringList>

using org_net::Base;
using org_net::MissingList;

namespace {

const QString kPos = QStringLiteral("pos");
const QString kStart = QStringLiteral("start");

QVariantMap withContactFlags(QVariantMap query)
{
    for (const char* flag : {"isgender", "istel", "ismob", "isemail"})
        query.insert(QLatin1String(flag), 1);
    return query;
}

// The records of the old organisation service's lists: a unit by its "unitid", a department by
// its "deptid" (a removed one by its "dept_id"), a person (staff, student, guardian, removed staff)
// by the "uid", a class by its "classid", a course of a class by its "course_id".
const reply_lists::RecordRule kUnitEntry{{QStringLiteral("unitid")}};
const reply_lists::RecordRule kDeptEntry{{QStringLiteral("deptid")}};
const reply_lists::RecordRule kRemovedDeptEntry{{QStringLiteral("dept_id")}};
const reply_lists::RecordRule kPersonEntry{{QStringLiteral("uid")}};
const reply_lists::RecordRule kClassEntry{{QStringLiteral("classid")}};
const reply_lists::RecordRule kCourseEntry{{QStringLiteral("course_id")}};

// One of the four update and delete lists: 200 a page from the update time.
std::optional<QVariantList> updateList(const QString& path, const QString& itemsKey, const reply_lists::RecordRule& record,
                                       std::uint32_t unitId,
                                       std::uint32_t updateTime, OldOrgNetRequest::ErrorOut error)
{
    QVariantMap query{{QStringLiteral("updatetime"), QVariant::fromValue<qint64>(updateTime)}};
    if (unitId != CurUserInfo::instance().dwUnitId())
        query.insert(QStringLiteral("subid"), QVariant::fromValue<qint64>(unitId));
    return org_net::pagedList(Base::OldOrgMain, path, query, kPos, OldOrgNetRequest::kUpdatePageSize, itemsKey,
                              record, org_net::oldOrgFamily(), error, true, MissingList::Fails);
}

std::optional<QVariantList> singleList(const QString& path, const QVariantMap& query, const QString& itemsKey,
                                       const reply_lists::RecordRule& record, OldOrgNetRequest::ErrorOut error)
{
    const std::optional<QVariant> reply = org_net::get(Base::OldOrgMain, path, query, org_net::oldOrgFamily(), error);
    if (!reply)
        return std::nullopt;
    return org_net::listIn(*reply, itemsKey, record, org_net::oldOrgFamily(), error, MissingList::Fails);
}

} // namespace

QString OldOrgNetRequest::oldOrgSecureBaseURL()
{
    return org_net::oldOrgSecureBaseURL();
}

std::optional<QVariantList> OldOrgNetRequest::requestSubUnit(std::uint32_t unitId, int issub, int isedu, ErrorOut error)
{
    return singleList(QStringLiteral("/user/unitlist"),
                      {{QStringLiteral("issub"), issub}, {QStringLiteral("unitid"), QVariant::fromValue<qint64>(unitId)},
                       {QStringLiteral("isedu"), isedu}},
                      QStringLiteral("units"), kUnitEntry, error);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptsByUnitId(std::uint32_t unitId, int issub, ErrorOut error)
{
    return singleList(QStringLiteral("/unit/depts"),
                      {{QStringLiteral("unitid"), QVariant::fromValue<qint64>(unitId)}, {QStringLiteral("issub"), issub}},
                      QStringLiteral("depts"), kDeptEntry, error);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptIncrement(std::uint32_t unitId, std::uint32_t updateTime, ErrorOut error)
{
    return updateList(QStringLiteral("/unit/deptupdate"), QStringLiteral("depts"), kDeptEntry, unitId, updateTime, error);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptDecrement(std::uint32_t unitId, std::uint32_t updateTime, ErrorOut error)
{
    return updateList(QStringLiteral("/unit/deptdel"), QStringLiteral("depts"), kRemovedDeptEntry, unitId, updateTime, error);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptUsersOfUnit(std::uint32_t unitId, ErrorOut error)
{
    return org_net::pagedList(Base::OldOrgMain, QStringLiteral("/unit/deptusers"),
                              withContactFlags({{QStringLiteral("unitid"), QVariant::fromValue<qint64>(unitId)}}), kPos,
                              kPageSize, QStringLiteral("users"), kPersonEntry, org_net::oldOrgFamily(), error, false, MissingList::Fails);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptUserIncrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                                   ErrorOut error)
{
    return updateList(QStringLiteral("/unit/deptuserupdate"), QStringLiteral("users"), kPersonEntry, unitId, updateTime, error);
}

std::optional<QVariantList> OldOrgNetRequest::getDeptUserDecrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                                   ErrorOut error)
{
    return updateList(QStringLiteral("/unit/deptuserdel"), QStringLiteral("users"), kPersonEntry, unitId, updateTime, error);
}

std::optional<QVariantList> OldOrgNetRequest::getClassList2(std::uint32_t unitId, ErrorOut error)
{
    return org_net::pagedList(Base::OldOrgMain, QStringLiteral("/unit/classes"),
                              {{QStringLiteral("unitid"), QVariant::fromValue<qint64>(unitId)}}, kPos, kPageSize,
                              QStringLiteral("classes"), kClassEntry, org_net::oldOrgFamily(), error, false, MissingList::Fails);
}

std::optional<QVariantList> OldOrgNetRequest::getClassUser_Student(std::uint32_t classId, ErrorOut error)
{
    return org_net::pagedList(Base::OldOrgMain, QStringLiteral("/unit/classmembers"),
                              withContactFlags({{QStringLiteral("classid"), QVariant::fromValue<qint64>(classId)}}), kStart,
                              kPageSize, QStringLiteral("mates"), kPersonEntry, org_net::oldOrgFamily(), error, false, MissingList::Fails);
}

std::optional<QVariantList> OldOrgNetRequest::getClassUser_Guardian(std::uint32_t classId, ErrorOut error)
{
    return org_net::pagedList(Base::OldOrgMain, QStringLiteral("/unit/guardian"),
                              withContactFlags({{QStringLiteral("classid"), QVariant::fromValue<qint64>(classId)}}), kStart,
                              kPageSize, QStringLiteral("guardians"), kPersonEntry, org_net::oldOrgFamily(), error, false, MissingList::Fails);
}

std::optional<QVariantList> OldOrgNetRequest::getClassUser_Master(std::uint32_t classId, ErrorOut error)
{
    return singleList(QStringLiteral("/class/classcourse"), {{QStringLiteral("classid"), QVariant::fromValue<qint64>(classId)}},
                      QStringLiteral("courses"), kCourseEntry, error);
}

std::optional<QVariantList> OldOrgNetRequest::getUnitInfo(const QList<std::uint32_t>& unitIds, ErrorOut error)
{
    if (unitIds.isEmpty())
        return std::nullopt;
    QVariantList units;
    for (qsizetype from = 0; from < unitIds.size(); from += kUnitInfoBatch) {
        QStringList ids;
        for (const std::uint32_t id : unitIds.mid(from, kUnitInfoBatch))
            ids.append(QString::number(id));
        const std::optional<QVariantList> batch =
            singleList(QStringLiteral("/unit/info"), {{QStringLiteral("unitid"), ids.join(u',')}}, QStringLiteral("units"), kUnitEntry,
                       error);
        if (!batch)
            return std::nullopt;
        units.append(*batch);
    }
    return units;
}

std::optional<QVariantList> OldOrgNetRequest::requestUnitInfo(std::uint32_t unitId, ErrorOut error)
{
    return getUnitInfo({unitId}, error);
}
