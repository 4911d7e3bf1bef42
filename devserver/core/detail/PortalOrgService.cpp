#include "devserver/core/detail/PortalOrgService.h"

#include "devserver/core/detail/OrgPages.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QSet>

#include <algorithm>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QStringList kDepartmentColumns{QStringLiteral("shortname"), QStringLiteral("seq"), QStringLiteral("manageruid"),
                                     QStringLiteral("allow_batch")};
const QStringList kStaffColumns{QStringLiteral("bind_wem_uid"), QStringLiteral("signature"), QStringLiteral("spell1"),
                                QStringLiteral("spell2"),       QStringLiteral("nickname"),  QStringLiteral("joindate"),
                                QStringLiteral("birthday"),     QStringLiteral("telephone"), QStringLiteral("mobilephone")};

} // namespace

void PortalOrgService::addRoutes(ServiceRouter& router)
{
    const auto add = [&router](const char* path, std::function<HttpResponse(const HttpRequest&)> handler) {
        router.addWithSession("GET", QString::fromLatin1(path),
                              [handler](const HttpRequest& request, Session&) { return handler(request); });
    };
    add("/api/org/unit", [this](const HttpRequest&) { return unit(); });
    add("/api/org/snapshotver", [this](const HttpRequest& request) { return snapshot(request); });
    add("/api/org/deptinfos", [this](const HttpRequest& request) { return departmentInfos(request); });
    add("/api/org/stafflist", [this](const HttpRequest& request) { return staffList(request); });
    add("/api/org/sync", [this](const HttpRequest& request) { return orgFeed(request); });
    add("/api/org/syncdept", [this](const HttpRequest& request) { return departmentFeed(request); });
    add("/api/org/syncuser", [this](const HttpRequest& request) { return staffFeed(request); });
}

HttpResponse PortalOrgService::unit() const
{
    const Unit& unit = m_organisation.directory().unit();
    return jsonReply(QJsonObject{{QStringLiteral("unit_id"), jsonId(unit.id)},     {QStringLiteral("unitcode"), unit.code},
                                 {QStringLiteral("name"), unit.name},              {QStringLiteral("shortname"), unit.shortName},
                                 {QStringLiteral("unit_type"), jsonId(unit.type)}, {QStringLiteral("seq"), 0}});
}

QJsonObject PortalOrgService::skeleton() const
{
    QHash<quint32, QJsonArray> placed;
    for (const auto& staff : m_organisation.staff())
        for (quint32 department : staff.departments)
            placed[department].append(jsonId(staff.identity->uid));
    const auto children = m_organisation.childIndex();
    QSet<quint32> shown; // departments in a parent cycle are shown once
    std::function<QJsonObject(const Department&)> level = [&](const Department& department) {
        shown.insert(department.id);
        QJsonArray below;
        for (const auto* child : children.value(department.id))
            if (!shown.contains(child->department.id))
                below.append(level(child->department));
        return QJsonObject{{QStringLiteral("id"), jsonId(department.id)},
                           {QStringLiteral("uids"), placed.value(department.id)},
                           {QStringLiteral("depts"), below}};
    };
    std::vector<const Organisation::DepartmentState*> roots = children.value(0);
    const auto unrooted = m_organisation.unrooted();
    roots.insert(roots.end(), unrooted.begin(), unrooted.end());
    QJsonArray top;
    for (const auto* root : roots)
        if (!shown.contains(root->department.id))
            top.append(level(root->department));
    // Staff always work in a department, so nobody sits at the unit's own level.
    return QJsonObject{{QStringLiteral("id"), jsonId(m_organisation.directory().unit().id)},
                       {QStringLiteral("uids"), QJsonArray()},
                       {QStringLiteral("depts"), top}};
}

HttpResponse PortalOrgService::snapshot(const HttpRequest& request) const
{
    QueryReader query(request);
    const bool withSkeleton = query.flag(QStringLiteral("skeleton"));
    if (!query.ok())
        return query.refusal();
    const auto& versions = m_organisation.log().orgVersions();
    QJsonObject reply{{QStringLiteral("orgver"), jsonId(versions.orgver)},
                      {QStringLiteral("unitver"), jsonId(versions.unitver)},
                      {QStringLiteral("deptver"), jsonId(versions.deptver)},
                      {QStringLiteral("userver"), jsonId(versions.userver)}};
    if (withSkeleton)
        reply.insert(QStringLiteral("skeleton"), skeleton());
    return jsonReply(reply);
}

QJsonObject PortalOrgService::departmentJson(const Department& department, const QStringList& columns)
{
    QJsonObject object{{QStringLiteral("id"), jsonId(department.id)},
                       {QStringLiteral("name"), department.name},
                       {QStringLiteral("gid"), jsonId(department.gid)},
                       {QStringLiteral("allow_group"), department.allowGroup ? 1 : 0}};
    const std::pair<QString, QJsonValue> optional[] = {{QStringLiteral("shortname"), department.shortName},
                                                       {QStringLiteral("seq"), jsonId(department.seq)},
                                                       {QStringLiteral("manageruid"), jsonId(department.manager)},
                                                       {QStringLiteral("allow_batch"), department.allowBatch ? 1 : 0}};
    for (const auto& [column, value] : optional)
        if (columns.contains(column))
            object.insert(column, value);
    return object;
}

HttpResponse PortalOrgService::departmentInfos(const HttpRequest& request) const
{
    QueryReader query(request);
    const QList<quint64> ids = query.idList(QStringLiteral("deptids"), kMostDepartmentIds);
    const QStringList columns = query.columns(QStringLiteral("columns"), kDepartmentColumns);
    if (!query.ok())
        return query.refusal();
    QJsonArray departments;
    for (quint64 id : ids) {
        const auto* state = id > 0xFFFFFFFFu ? nullptr : m_organisation.findDepartment(static_cast<quint32>(id));
        if (state && !state->removed)
            departments.append(departmentJson(state->department, columns));
    }
    return jsonReply(QJsonObject{{QStringLiteral("depts"), departments}});
}

QJsonObject PortalOrgService::staffJson(const Organisation::StaffState& staff, const QStringList& columns)
{
    const Person& person = *staff.person;
    QJsonObject object{{QStringLiteral("uid"), jsonId(staff.identity->uid)}, {QStringLiteral("username"), person.name},
                       {QStringLiteral("workid"), staff.identity->workId},   {QStringLiteral("gender"), person.gender},
                       {QStringLiteral("duty"), staff.identity->duty},       {QStringLiteral("email"), person.email},
                       {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)}};
    const std::pair<QString, QJsonValue> optional[] = {
        {QStringLiteral("bind_wem_uid"), jsonId(person.wemUid)}, {QStringLiteral("signature"), person.signature},
        {QStringLiteral("spell1"), person.spell1},               {QStringLiteral("spell2"), person.spell2},
        {QStringLiteral("nickname"), person.nickname},           {QStringLiteral("joindate"), ProfileJson::joinDateText(*staff.identity)},
        {QStringLiteral("birthday"), person.birthday},           {QStringLiteral("telephone"), QString()},
        {QStringLiteral("mobilephone"), person.mobile}};
    for (const auto& [column, value] : optional)
        if (columns.contains(column))
            object.insert(column, value);
    return object;
}

HttpResponse PortalOrgService::staffList(const HttpRequest& request) const
{
    QueryReader query(request);
    const QList<quint64> uids = query.idList(QStringLiteral("uid"), kMostStaffIds);
    const QStringList columns = query.columns(QStringLiteral("columns"), kStaffColumns);
    if (!query.ok())
        return query.refusal();
    QJsonArray staff;
    for (quint64 uid : uids)
        if (const auto* member = m_organisation.findStaff(uid))
            staff.append(staffJson(*member, columns));
    return jsonReply(QJsonObject{{QStringLiteral("data"), staff}});
}

HttpResponse PortalOrgService::orgFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startorgver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    if (!query.ok())
        return query.refusal();
    const quint32 unit = m_organisation.directory().unit().id;
    return jsonReply(feedOf(m_organisation.log().orgRecordsAfter(since), size, [unit](const OrgChangeLog::Record& record) {
        return QJsonObject{{QStringLiteral("unit_id"), jsonId(unit)},          {QStringLiteral("deptid"), jsonId(record.node)},
                           {QStringLiteral("opt"), record.operation},          {QStringLiteral("object"), record.object},
                           {QStringLiteral("objectid"), jsonId(record.objectId)}, {QStringLiteral("orgver"), jsonId(record.version)}};
    }));
}

HttpResponse PortalOrgService::departmentFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startdeptver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    const QStringList columns = query.columns(QStringLiteral("columns"), kDepartmentColumns);
    if (!query.ok())
        return query.refusal();
    std::vector<const Organisation::DepartmentState*> changed;
    for (const auto& state : m_organisation.departments())
        if (!state.removed && state.version > since)
            changed.push_back(&state);
    std::sort(changed.begin(), changed.end(), [](const auto* a, const auto* b) { return a->version < b->version; });
    return jsonReply(feedOf(changed, size, [&columns](const Organisation::DepartmentState* state) {
        QJsonObject object = departmentJson(state->department, columns);
        object.insert(QStringLiteral("deptver"), jsonId(state->version));
        return object;
    }));
}

HttpResponse PortalOrgService::staffFeed(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.requiredNumber(QStringLiteral("startuserver"));
    const int size = query.pageSize(QStringLiteral("size"), kMostPerFeedPage, kMostPerFeedPage);
    const QStringList columns = query.columns(QStringLiteral("columns"), kStaffColumns);
    if (!query.ok())
        return query.refusal();
    std::vector<const Organisation::StaffState*> changed;
    for (const auto& staff : m_organisation.staff())
        if (staff.version > since)
            changed.push_back(&staff);
    std::sort(changed.begin(), changed.end(), [](const auto* a, const auto* b) { return a->version < b->version; });
    return jsonReply(feedOf(changed, size, [&columns](const Organisation::StaffState* staff) {
        QJsonObject object = staffJson(*staff, columns);
        object.insert(QStringLiteral("userver"), jsonId(staff->version));
        return object;
    }));
}

} // namespace devserver::detail
