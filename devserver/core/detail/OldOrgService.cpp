#include "devserver/core/detail/OldOrgService.h"

#include "devserver/core/detail/OrgPages.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QSet>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// The order every record carries when nobody has placed it (the platform's default).
constexpr int kUnplacedSeq = 99;

void addPersonFields(QJsonObject& object, const Person& person, bool gender, bool telephone, bool mobile, bool email)
{
    if (gender)
        object.insert(QStringLiteral("gender"), person.gender);
    if (telephone)
        object.insert(QStringLiteral("telephone"), QString());
    if (mobile)
        object.insert(QStringLiteral("mobilephone"), person.mobile);
    if (email)
        object.insert(QStringLiteral("email"), person.email);
}

QJsonObject subUnitJson(const Organisation& organisation, const SubUnit& unit)
{
    QJsonArray nested;
    for (const SubUnit* child : organisation.subUnitsOf(unit.id))
        nested.append(subUnitJson(organisation, *child));
    return QJsonObject{{QStringLiteral("unitid"), jsonId(unit.id)},   {QStringLiteral("unitcode"), unit.code},
                       {QStringLiteral("name"), unit.name},           {QStringLiteral("shortname"), unit.shortName},
                       {QStringLiteral("updatetime"), OrgChangeLog::kSeedTime}, {QStringLiteral("unittype"), jsonId(unit.type)},
                       {QStringLiteral("seq"), jsonId(unit.seq)},     {QStringLiteral("units"), nested}};
}

} // namespace

void OldOrgService::addRoutes(ServiceRouter& router)
{
    const auto add = [&router](const char* path, std::function<HttpResponse(const HttpRequest&)> handler) {
        router.addWithSession("GET", QString::fromLatin1(path),
                              [handler](const HttpRequest& request, Session&) { return handler(request); });
    };
    add("/user/unitlist", [this](const HttpRequest& request) { return unitList(request); });
    add("/unit/info", [this](const HttpRequest& request) { return unitInfo(request); });
    add("/unit/depts", [this](const HttpRequest& request) { return departments(request); });
    add("/unit/deptupdate", [this](const HttpRequest& request) { return departmentUpdates(request, false); });
    add("/unit/deptdel", [this](const HttpRequest& request) { return departmentUpdates(request, true); });
    add("/unit/deptusers", [this](const HttpRequest& request) { return members(request); });
    add("/unit/deptuserupdate", [this](const HttpRequest& request) { return memberUpdates(request, false); });
    add("/unit/deptuserdel", [this](const HttpRequest& request) { return memberUpdates(request, true); });
    add("/unit/classes", [this](const HttpRequest& request) { return classes(request); });
    add("/unit/classmembers", [this](const HttpRequest& request) { return classMembers(request, false); });
    add("/unit/guardian", [this](const HttpRequest& request) { return classMembers(request, true); });
    add("/class/classcourse", [this](const HttpRequest& request) { return courses(request); });
}

std::optional<HttpResponse> OldOrgService::refuseForeign(quint64 unitId) const
{
    if (m_organisation.access(unitId) == Organisation::UnitAccess::Foreign)
        return errorReply(403, QStringLiteral("无权读取单位 %1").arg(unitId));
    return std::nullopt;
}

HttpResponse OldOrgService::unitList(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 unitId = query.requiredNumber(QStringLiteral("unitid"));
    // Read for their form; the answer is always the whole tree below the unit.
    query.flag(QStringLiteral("issub"));
    query.flag(QStringLiteral("isedu"));
    if (!query.ok())
        return query.refusal();
    if (auto refusal = refuseForeign(unitId))
        return *refusal;
    QJsonArray units;
    for (const SubUnit* unit : m_organisation.subUnitsOf(unitId))
        units.append(subUnitJson(m_organisation, *unit));
    return jsonReply(QJsonObject{{QStringLiteral("units"), units}});
}

HttpResponse OldOrgService::unitInfo(const HttpRequest& request)
{
    QueryReader query(request);
    const QList<quint64> ids = query.idList(QStringLiteral("unitid"), kMostUnitIds);
    if (!query.ok())
        return query.refusal();
    QJsonArray units;
    for (quint64 id : ids) {
        if (auto refusal = refuseForeign(id))
            return *refusal;
        const Unit& own = m_organisation.directory().unit();
        const SubUnit* sub = m_organisation.findSubUnit(id);
        const SubUnit unit = sub ? *sub : SubUnit{own.id, 0, own.code, own.name, own.shortName, own.type, 0};
        units.append(QJsonObject{{QStringLiteral("unitid"), jsonId(unit.id)},   {QStringLiteral("parentid"), jsonId(unit.parent)},
                                 {QStringLiteral("unitcode"), unit.code},       {QStringLiteral("name"), unit.name},
                                 {QStringLiteral("shortname"), unit.shortName}, {QStringLiteral("unittype"), jsonId(unit.type)},
                                 {QStringLiteral("master"), QString()},         {QStringLiteral("seq"), jsonId(unit.seq)},
                                 {QStringLiteral("updatetime"), OrgChangeLog::kSeedTime}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("units"), units}});
}

QJsonObject OldOrgService::departmentJson(const Organisation::DepartmentState& state, const QHash<quint32, int>& counts) const
{
    const Department& department = state.department;
    return QJsonObject{{QStringLiteral("deptid"), jsonId(department.id)},
                       {QStringLiteral("deptname"), department.name},
                       {QStringLiteral("shortname"), department.shortName},
                       {QStringLiteral("updatetime"), state.updateTime},
                       {QStringLiteral("gid"), jsonId(department.gid)},
                       {QStringLiteral("parent_id"), jsonId(department.parent)},
                       {QStringLiteral("manager_uid"), jsonId(department.manager)},
                       {QStringLiteral("seq"), jsonId(department.seq)},
                       {QStringLiteral("allow_group"), department.allowGroup ? 1 : 0},
                       {QStringLiteral("allow_batch"), department.allowBatch ? 1 : 0},
                       {QStringLiteral("subcount"), 0},
                       {QStringLiteral("usercount"), counts.value(department.id)}};
}

HttpResponse OldOrgService::departments(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 unitId = query.requiredNumber(QStringLiteral("unitid"));
    const bool nested = query.flag(QStringLiteral("issub"));
    if (!query.ok())
        return query.refusal();
    if (auto refusal = refuseForeign(unitId))
        return *refusal;
    QJsonArray top;
    if (m_organisation.access(unitId) == Organisation::UnitAccess::Own) {
        const auto children = m_organisation.childIndex();
        const auto counts = m_organisation.memberCounts();
        // Departments in a parent cycle are reached from the top of the list, so the walk
        // keeps the ones it has shown.
        QSet<quint32> shown;
        std::function<QJsonObject(const Organisation::DepartmentState&)> build = [&](const Organisation::DepartmentState& state) {
            shown.insert(state.department.id);
            QJsonObject object = departmentJson(state, counts);
            QJsonArray below;
            for (const auto* child : children.value(state.department.id))
                if (nested && !shown.contains(child->department.id))
                    below.append(build(*child));
            const int subcount = static_cast<int>(children.value(state.department.id).size());
            object.insert(QStringLiteral("subcount"), state.department.zeroSubcount ? 0 : subcount);
            if (!below.isEmpty())
                object.insert(QStringLiteral("depts"), below);
            return object;
        };
        std::vector<const Organisation::DepartmentState*> roots = children.value(0);
        const auto unrooted = m_organisation.unrooted();
        roots.insert(roots.end(), unrooted.begin(), unrooted.end());
        for (const auto* root : roots)
            if (!shown.contains(root->department.id))
                top.append(build(*root));
    }
    return jsonReply(QJsonObject{{QStringLiteral("depts"), top}});
}

std::variant<OldOrgService::UpdateQuery, HttpResponse> OldOrgService::updateQuery(const HttpRequest& request) const
{
    QueryReader query(request);
    UpdateQuery update;
    update.since = static_cast<qint64>(std::min<quint64>(query.requiredNumber(QStringLiteral("updatetime")), INT64_MAX));
    update.position = query.number(QStringLiteral("pos"));
    update.size = query.pageSize(QStringLiteral("size"), kMostPerPage, kMostPerPage);
    const quint64 unitId = query.number(QStringLiteral("subid"), m_organisation.directory().unit().id);
    if (!query.ok())
        return query.refusal();
    if (auto refusal = refuseForeign(unitId))
        return *refusal;
    if (!m_organisation.log().reaches(update.since))
        return errorReply(415, QStringLiteral("更新时间早于变更记录的起点，请下载全部"));
    update.ownUnit = m_organisation.access(unitId) == Organisation::UnitAccess::Own;
    return update;
}

HttpResponse OldOrgService::departmentUpdates(const HttpRequest& request, bool removals)
{
    auto parsed = updateQuery(request);
    if (auto* refusal = std::get_if<HttpResponse>(&parsed))
        return *refusal;
    const UpdateQuery& update = std::get<UpdateQuery>(parsed);
    const QString key = QStringLiteral("depts");
    if (removals) {
        std::vector<quint32> gone;
        for (const auto& removal : m_organisation.log().removedDepartments())
            if (update.ownUnit && removal.time > update.since)
                gone.push_back(removal.department);
        return jsonReply(pageOf(gone, update.position, update.size, key,
                                [](quint32 id) { return QJsonObject{{QStringLiteral("dept_id"), jsonId(id)}}; }));
    }
    std::vector<const Organisation::DepartmentState*> changed;
    for (const auto& state : m_organisation.departments())
        if (update.ownUnit && !state.removed && state.updateTime > update.since)
            changed.push_back(&state);
    const auto children = m_organisation.childIndex();
    const auto counts = m_organisation.memberCounts();
    return jsonReply(pageOf(changed, update.position, update.size, key, [&](const Organisation::DepartmentState* state) {
        QJsonObject object = departmentJson(*state, counts);
        object.insert(QStringLiteral("subcount"), static_cast<int>(children.value(state->department.id).size()));
        return object;
    }));
}

QJsonObject OldOrgService::memberJson(const Organisation::StaffState& staff, const PersonFields& fields)
{
    const Person& person = *staff.person;
    QJsonArray departments;
    for (quint32 department : staff.departments)
        departments.append(jsonId(department));
    QJsonObject object{{QStringLiteral("uid"), jsonId(staff.identity->uid)}, {QStringLiteral("depts"), departments},
                       {QStringLiteral("seq"), kUnplacedSeq},                {QStringLiteral("updatetime"), staff.updateTime},
                       {QStringLiteral("wem_uid"), jsonId(person.wemUid)},  {QStringLiteral("username"), person.name},
                       {QStringLiteral("spell1"), person.spell1},           {QStringLiteral("spell2"), person.spell2},
                       {QStringLiteral("nickname"), person.nickname},       {QStringLiteral("workid"), staff.identity->workId},
                       {QStringLiteral("signature"), person.signature},     {QStringLiteral("joindate"), ProfileJson::joinDateText(*staff.identity)},
                       {QStringLiteral("birthday"), person.birthday},       {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)}};
    addPersonFields(object, person, fields.gender, fields.telephone, fields.mobile, fields.email);
    return object;
}

HttpResponse OldOrgService::members(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 unitId = query.requiredNumber(QStringLiteral("unitid"));
    const quint64 position = query.number(QStringLiteral("pos"));
    const int size = query.pageSize(QStringLiteral("size"), 100, kMostPerPage);
    const PersonFields fields{query.flag(QStringLiteral("isgender")), query.flag(QStringLiteral("istel")),
                              query.flag(QStringLiteral("ismob")), query.flag(QStringLiteral("isemail"))};
    if (!query.ok())
        return query.refusal();
    if (auto refusal = refuseForeign(unitId))
        return *refusal;
    std::vector<const Organisation::StaffState*> active;
    if (m_organisation.access(unitId) == Organisation::UnitAccess::Own)
        for (const auto& staff : m_organisation.staff())
            if (staff.status == 0 && !staff.departments.isEmpty())
                active.push_back(&staff);
    return jsonReply(pageOf(active, position, size, QStringLiteral("users"),
                            [&fields](const Organisation::StaffState* staff) { return memberJson(*staff, fields); }));
}

HttpResponse OldOrgService::memberUpdates(const HttpRequest& request, bool removals)
{
    auto parsed = updateQuery(request);
    if (auto* refusal = std::get_if<HttpResponse>(&parsed))
        return *refusal;
    const UpdateQuery& update = std::get<UpdateQuery>(parsed);
    const QString key = QStringLiteral("users");
    if (removals) {
        std::vector<OrgChangeLog::RemovedMembership> gone;
        for (const auto& removal : m_organisation.log().removedMemberships())
            if (update.ownUnit && removal.time > update.since)
                gone.push_back(removal);
        return jsonReply(pageOf(gone, update.position, update.size, key, [](const OrgChangeLog::RemovedMembership& removal) {
            return QJsonObject{{QStringLiteral("uid"), jsonId(removal.uid)}, {QStringLiteral("dept_id"), jsonId(removal.department)}};
        }));
    }
    std::vector<const Organisation::StaffState*> changed;
    for (const auto& staff : m_organisation.staff())
        if (update.ownUnit && staff.updateTime > update.since)
            changed.push_back(&staff);
    return jsonReply(pageOf(changed, update.position, update.size, key, [](const Organisation::StaffState* staff) {
        QJsonObject object = memberJson(*staff, PersonFields{});
        object.insert(QStringLiteral("status"), jsonId(staff->status));
        return object;
    }));
}

HttpResponse OldOrgService::classes(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 unitId = query.requiredNumber(QStringLiteral("unitid"));
    const quint64 position = query.number(QStringLiteral("pos"));
    const int size = query.pageSize(QStringLiteral("size"), 100, kMostPerPage);
    if (!query.ok())
        return query.refusal();
    if (auto refusal = refuseForeign(unitId))
        return *refusal;
    std::vector<const Organisation::ClassState*> listed;
    const bool own = m_organisation.access(unitId) == Organisation::UnitAccess::Own;
    if (own)
        for (const auto& state : m_organisation.classes())
            listed.push_back(&state);
    // The seed may ask for a broken record at the end, which clients must skip.
    const Organisation::ClassState brokenClass;
    if (own && m_organisation.directory().quirks().classWithIdZero)
        listed.push_back(&brokenClass);
    const quint32 unit = m_organisation.directory().unit().id;
    return jsonReply(pageOf(listed, position, size, QStringLiteral("classes"), [unit](const Organisation::ClassState* state) {
        const SchoolClass& schoolClass = state->schoolClass;
        return QJsonObject{{QStringLiteral("classid"), jsonId(schoolClass.id)},
                           {QStringLiteral("classname"), schoolClass.name},
                           {QStringLiteral("shortname"), schoolClass.shortName},
                           {QStringLiteral("typeid"), 1},
                           {QStringLiteral("gid"), jsonId(schoolClass.gid)},
                           {QStringLiteral("gid1"), 0},
                           {QStringLiteral("unitid"), jsonId(unit)},
                           {QStringLiteral("updatetime"), state->updateTime},
                           {QStringLiteral("gradeid"), schoolClass.grade},
                           {QStringLiteral("manager1"), jsonId(state->managers.value(0))},
                           {QStringLiteral("manager2"), jsonId(state->managers.value(1))},
                           {QStringLiteral("usercount"), static_cast<qint64>(state->students.size())}};
    }));
}

QJsonObject OldOrgService::mateJson(const Organisation::StudentState& student, const PersonFields& fields)
{
    const Person& person = *student.person;
    QJsonObject object{{QStringLiteral("uid"), jsonId(student.identity->uid)}, {QStringLiteral("wem_uid"), jsonId(person.wemUid)},
                       {QStringLiteral("updatetime"), student.updateTime},     {QStringLiteral("username"), person.name},
                       {QStringLiteral("spell1"), person.spell1},              {QStringLiteral("spell2"), person.spell2},
                       {QStringLiteral("nickname"), person.nickname},          {QStringLiteral("studentid"), student.identity->studentId},
                       {QStringLiteral("signature"), person.signature},        {QStringLiteral("joindate"), ProfileJson::joinDateText(*student.identity)},
                       {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)}};
    addPersonFields(object, person, fields.gender, fields.telephone, fields.mobile, fields.email);
    return object;
}

HttpResponse OldOrgService::classMembers(const HttpRequest& request, bool guardians)
{
    QueryReader query(request);
    const quint64 position = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), 100, kMostPerPage);
    const quint64 classId = query.requiredNumber(QStringLiteral("classid"));
    const PersonFields fields{query.flag(QStringLiteral("isgender")), query.flag(QStringLiteral("istel")),
                              query.flag(QStringLiteral("ismob")), query.flag(QStringLiteral("isemail"))};
    if (!query.ok())
        return query.refusal();
    const Organisation::ClassState* state =
        classId > 0xFFFFFFFFu ? nullptr : m_organisation.findClass(static_cast<quint32>(classId));
    if (!state)
        return errorReply(404, QStringLiteral("没有班级 %1").arg(classId));
    if (guardians) {
        struct Guardian {
            Directory::Member parent;
            quint64 student;
        };
        std::vector<Guardian> listed;
        for (quint64 student : state->students)
            for (const auto& parent : m_organisation.guardiansOf(student))
                listed.push_back({parent, student});
        return jsonReply(pageOf(listed, position, size, QStringLiteral("guardians"), [](const Guardian& guardian) {
            const Person& person = *guardian.parent.person;
            return QJsonObject{{QStringLiteral("uid"), jsonId(guardian.parent.identity->uid)},
                               {QStringLiteral("wem_uid"), jsonId(person.wemUid)},
                               {QStringLiteral("student_uid"), jsonId(guardian.student)},
                               {QStringLiteral("updatetime"), OrgChangeLog::kSeedTime},
                               {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)},
                               {QStringLiteral("username"), person.name},
                               {QStringLiteral("spell1"), person.spell1},
                               {QStringLiteral("spell2"), person.spell2},
                               {QStringLiteral("nickname"), person.nickname},
                               {QStringLiteral("mobilephone"), person.mobile},
                               {QStringLiteral("signature"), person.signature}};
        }));
    }
    std::vector<const Organisation::StudentState*> mates;
    for (quint64 uid : state->students)
        mates.push_back(m_organisation.findStudent(uid));
    // The seed may ask for a mate without a uid at the end, which clients must skip.
    Person nobody;
    Identity noIdentity;
    noIdentity.type = Identity::Student;
    const Organisation::StudentState brokenMate{&nobody, &noIdentity, state->schoolClass.id};
    if (m_organisation.directory().quirks().mateWithUidZero == classId)
        mates.push_back(&brokenMate);
    return jsonReply(pageOf(mates, position, size, QStringLiteral("mates"),
                            [&fields](const Organisation::StudentState* mate) { return mateJson(*mate, fields); }));
}

HttpResponse OldOrgService::courses(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 classId = query.requiredNumber(QStringLiteral("classid"));
    if (!query.ok())
        return query.refusal();
    if (classId > 0xFFFFFFFFu || !m_organisation.findClass(static_cast<quint32>(classId)))
        return errorReply(404, QStringLiteral("没有班级 %1").arg(classId));
    QJsonArray courses;
    for (const auto& teaching : m_organisation.teachingOf(static_cast<quint32>(classId))) {
        const Organisation::StaffState* teacher = m_organisation.findStaff(teaching.teacher);
        const Person& person = *teacher->person;
        courses.append(QJsonObject{{QStringLiteral("course_id"), jsonId(teaching.course.id)},
                                   {QStringLiteral("course_name"), teaching.course.name},
                                   {QStringLiteral("teacher"), QJsonObject{{QStringLiteral("uid"), jsonId(teaching.teacher)},
                                                                           {QStringLiteral("wem_uid"), jsonId(person.wemUid)},
                                                                           {QStringLiteral("username"), person.name},
                                                                           {QStringLiteral("type"), Identity::Staff},
                                                                           {QStringLiteral("spell1"), person.spell1},
                                                                           {QStringLiteral("spell2"), person.spell2},
                                                                           {QStringLiteral("mobilephone"), person.mobile},
                                                                           {QStringLiteral("sysavatar"), jsonId(person.sysAvatar)}}}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("courses"), courses}});
}

} // namespace devserver::detail
