#include "org/net/DeptNetRequest.h"

#include "org/core/detail/JsonValues.h"
#include "org/net/detail/IdLists.h"
#include "org/net/detail/OrgRequestSender.h"

using org_net::Base;

namespace {

const QString kDeptColumns = QStringLiteral("shortname,seq,manageruid,allow_batch");

std::optional<QVariant> portal(const QString& path, const QVariantMap& query, DeptNetRequest::ErrorOut error)
{
    return org_net::get(Base::SecurePortal, path, query, org_net::deptFamily(), error);
}

// A guarded request: the reply must be of the kind its readers expect.
std::optional<QVariant> portalOfKind(const QString& path, const QVariantMap& query, QMetaType::Type kind,
                                     DeptNetRequest::ErrorOut error)
{
    std::optional<QVariant> reply = portal(path, query, error);
    if (reply && reply->typeId() != kind) {
        org_net::parseFailed(error, org_net::deptFamily());
        return std::nullopt;
    }
    return reply;
}

// The portal's records: a department by its "id", a member of staff by the "uid".
const reply_lists::RecordRule kPortalDeptEntry{{QStringLiteral("id")}};
const reply_lists::RecordRule kPortalStaffEntry{{QStringLiteral("uid")}};

std::optional<QVariantList> portalList(const QString& path, const QVariantMap& query, const QString& key,
                                       const reply_lists::RecordRule& record, DeptNetRequest::ErrorOut error)
{
    const std::optional<QVariant> reply = portal(path, query, error);
    if (!reply)
        return std::nullopt;
    return org_net::listIn(*reply, key, record, org_net::deptFamily(), error);
}

} // namespace

UnitPtr DeptNetRequest::requestUnitInfo(std::uint32_t /*unitId*/, ErrorOut error)
{
    const std::optional<QVariant> reply = portalOfKind(QStringLiteral("api/org/unit"), {}, QMetaType::QVariantMap, error);
    if (!reply)
        return nullptr;
    const QVariantMap fields = reply->toMap();
    auto unit = std::make_shared<Unit>();
    unit->dwUnitId = json_values::u32(fields, QStringLiteral("unit_id"));
    unit->strUnitCode = json_values::text(fields, QStringLiteral("unitcode"));
    unit->strUnitName = json_values::text(fields, QStringLiteral("name"));
    unit->strShortName = json_values::text(fields, QStringLiteral("shortname"));
    unit->dwUnitType = json_values::u32(fields, QStringLiteral("unit_type"));
    unit->dwSeq = json_values::u32(fields, QStringLiteral("seq"));
    return unit;
}

std::optional<QVariant> DeptNetRequest::requestOrgSnapshotver(bool skeleton, ErrorOut error)
{
    return portal(QStringLiteral("api/org/snapshotver"), {{QStringLiteral("skeleton"), skeleton ? 1 : 0}}, error);
}

std::optional<QVariantList> DeptNetRequest::requestDeptInfos(const QList<std::uint32_t>& deptIds, ErrorOut error)
{
    return portalList(QStringLiteral("api/org/deptinfos"),
                      {{QStringLiteral("deptids"), joinedIds(deptIds)}, {QStringLiteral("columns"), kDeptColumns}},
                      QStringLiteral("depts"), kPortalDeptEntry, error);
}

std::optional<QJsonArray> DeptNetRequest::requestDeptUserInfos(const QList<std::uint64_t>& uids, ErrorOut error)
{
    const std::optional<QJsonDocument> reply = org_net::getDocument(
        Base::SecurePortal, QStringLiteral("api/org/stafflist"),
        {{QStringLiteral("uid"), joinedIds(uids)},
         {QStringLiteral("columns"),
          QStringLiteral("bind_wem_uid,spell1,spell2,signature,nickname,joindate,birthday,telephone,mobilephone")}},
        org_net::deptFamily(), error);
    if (!reply)
        return std::nullopt;
    return org_net::arrayIn(*reply, QStringLiteral("data"), kPortalStaffEntry, org_net::deptFamily(), error);
}

std::optional<QVariant> DeptNetRequest::requestOrgIncrementWithOrgver(std::uint64_t orgver, ErrorOut error)
{
    return portalOfKind(QStringLiteral("api/org/sync"),
                        {{QStringLiteral("startorgver"), QVariant::fromValue<quint64>(orgver)}, {QStringLiteral("size"), 100}},
                        QMetaType::QVariantList, error);
}

std::optional<QVariant> DeptNetRequest::requestDeptIncrementWithDeptver(std::uint64_t deptver, ErrorOut error)
{
    return portalOfKind(QStringLiteral("api/org/syncdept"),
                        {{QStringLiteral("startdeptver"), QVariant::fromValue<quint64>(deptver)},
                         {QStringLiteral("size"), 100},
                         {QStringLiteral("columns"), kDeptColumns}},
                        QMetaType::QVariantList, error);
}

std::optional<QVariant> DeptNetRequest::requestUserIncrementWithUserver(std::uint64_t userver, ErrorOut error)
{
    return portalOfKind(QStringLiteral("api/org/syncuser"),
                        {{QStringLiteral("startuserver"), QVariant::fromValue<quint64>(userver)},
                         {QStringLiteral("size"), 100},
                         {QStringLiteral("columns"),
                          QStringLiteral("spell1,spell2,signature,nickname,joindate,birthday,telephone,mobilephone")}},
                        QMetaType::QVariantList, error);
}
