#include "devserver/core/detail/GroupRestService.h"

#include "devserver/core/detail/GroupJson.h"
#include "devserver/core/detail/ImGroups.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/OrgPages.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

namespace {

constexpr int kListPage = 100;
constexpr int kSearchPage = 20;
constexpr int kMostSearchPage = 100;
constexpr int kMembersPage = 200;

// Not the unit-wide group: a listed group is logged into on the IM link by its id alone, which
// for that group would be "<unit id>" where the IM server knows "<unit id>-u"; the client logs
// into it by that name at every IM login anyway.
bool isDepartmentKind(const Group& group)
{
    return group.category == 4;
}

// Class groups: the other kinds the IM link gives the department and class type.
bool isClassKind(const Group& group)
{
    return group.category != 4 && ImGroups::typeOfCategory(group.category) == ImGroups::kClassType;
}

// The member of a JSON body; undefined for a null, which counts as missing.
QJsonValue bodyValue(const QJsonObject& body, const QString& key)
{
    const QJsonValue value = body.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

// A body's "uid" list of user ids; nothing when it is no list of ids.
std::optional<QList<quint64>> bodyUids(const QJsonObject& body)
{
    const QJsonValue value = bodyValue(body, QStringLiteral("uid"));
    if (!value.isArray())
        return std::nullopt;
    QList<quint64> uids;
    for (const auto& item : value.toArray()) {
        const auto uid = JsonReader::toUnsigned(item);
        if (!uid || *uid == 0)
            return std::nullopt;
        if (!uids.contains(*uid))
            uids.append(*uid);
    }
    return uids;
}

// A group id: a number of at most 32 bits.
std::optional<quint64> groupId(const QJsonValue& value)
{
    const auto gid = JsonReader::toUnsigned(value);
    if (!gid || *gid > 0xFFFFFFFFu)
        return std::nullopt;
    return gid;
}

HttpResponse badParameter(const QString& name)
{
    return errorReply(400, QStringLiteral("参数 %1 不正确").arg(name));
}

template<typename ToJson>
QJsonArray jsonList(const std::vector<const Group*>& groups, ToJson toJson)
{
    QJsonArray list;
    for (const Group* group : groups)
        list.append(toJson(*group));
    return list;
}

} // namespace

void GroupRestService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", QStringLiteral("/group/create"),
                          [this](const HttpRequest& request, Session& session) { return createGroup(request, session); });
    router.addWithSession("GET", QStringLiteral("/group/list"),
                          [this](const HttpRequest& request, Session& session) { return groupList(request, session); });
    router.addWithSession("GET", QStringLiteral("/group/deptgroups"),
                          [this](const HttpRequest&, Session& session) { return kindList(session, true); });
    router.addWithSession("GET", QStringLiteral("/group/classgroups"),
                          [this](const HttpRequest&, Session& session) { return kindList(session, false); });
    router.addWithSession("GET", QStringLiteral("/group/search"),
                          [this](const HttpRequest& request, Session&) { return search(request); });
    router.addWithSession("GET", QStringLiteral("/group/members"),
                          [this](const HttpRequest& request, Session& session) { return members(request, session); });
    router.addWithSession("GET", QStringLiteral("/group/memberinfos"), [this](const HttpRequest& request, Session& session) {
        return memberInfos(request, session);
    });
    router.addWithSession("GET", QStringLiteral("/discussion/list"),
                          [this](const HttpRequest&, Session& session) { return discussionList(session); });
    router.addWithSession("GET", QStringLiteral("/discussion/memberlist"),
                          [this](const HttpRequest& request, Session& session) {
                              return discussionMembers(request, session);
                          });
    router.addWithSession("POST", QStringLiteral("/discussion/create"), [this](const HttpRequest& request, Session& session) {
        return createDiscussion(request, session);
    });
    router.addWithSession("POST", QStringLiteral("/discussion/add"), [this](const HttpRequest& request, Session& session) {
        return addToDiscussion(request, session);
    });
    router.addWithSession("POST", QStringLiteral("/discussion/quit"), [this](const HttpRequest& request, Session& session) {
        return quitDiscussion(request, session);
    });
}

HttpResponse GroupRestService::createGroup(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    Group group;
    group.name = bodyValue(*body, QStringLiteral("gname")).toString().trimmed();
    if (group.name.isEmpty())
        return badParameter(QStringLiteral("gname"));
    const QJsonValue introduction = bodyValue(*body, QStringLiteral("introduction"));
    if (!introduction.isUndefined() && !introduction.isString())
        return badParameter(QStringLiteral("introduction"));
    group.introduction = introduction.toString();
    const auto joinPermission = JsonReader::toUnsigned(bodyValue(*body, QStringLiteral("joinperm")));
    if (!joinPermission || *joinPermission > 2)
        return badParameter(QStringLiteral("joinperm"));
    const auto category = JsonReader::toUnsigned(bodyValue(*body, QStringLiteral("category")));
    if (!category || *category < 1 || *category > 3)
        return badParameter(QStringLiteral("category"));
    if (m_groups.ownedPersonalGroups(session.uid) >= GroupBook::kMaxOwnedGroups)
        return errorReply(406, QStringLiteral("最多只能创建 %1 个群").arg(GroupBook::kMaxOwnedGroups));
    group.joinPermission = quint32(*joinPermission);
    group.category = int(*category);
    group.owner = session.uid;
    return jsonReply(QJsonObject{{QStringLiteral("gid"), qint64(m_groups.add(std::move(group)))}}, 201);
}

HttpResponse GroupRestService::groupList(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kListPage, kListPage);
    if (!query.ok())
        return query.refusal();
    const auto groups = m_groups.groupsOf(session.uid, &GroupBook::isPersonal);
    return jsonReply(pageOf(groups, start, size, QStringLiteral("data"),
                            [](const Group* group) { return GroupJson::listItem(*group); }));
}

HttpResponse GroupRestService::kindList(const Session& session, bool department) const
{
    const auto groups = m_groups.groupsOf(session.uid, department ? &isDepartmentKind : &isClassKind);
    if (groups.empty())
        return errorReply(404, department ? QStringLiteral("没有部门群") : QStringLiteral("没有班级群"));
    return jsonReply(QJsonObject{{QStringLiteral("groups"), jsonList(groups, GroupJson::listItem)}});
}

HttpResponse GroupRestService::search(const HttpRequest& request) const
{
    QueryReader query(request);
    const bool byId = query.has(QStringLiteral("gid"));
    const quint64 gid = query.number(QStringLiteral("gid"));
    const QString key = request.query().queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded).trimmed();
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kSearchPage, kMostSearchPage);
    if (!query.ok())
        return query.refusal();
    if (!byId && key.isEmpty())
        return errorReply(400, QStringLiteral("参数 gid 或 key 不能为空"));
    // Groups one may find and ask to join: personal groups, not discussions or the unit's.
    std::vector<const Group*> found;
    for (const auto& group : m_directory.groups()) {
        if (!GroupBook::isPersonal(group))
            continue;
        const bool matches = byId ? group.id == gid
                                  : group.name.contains(key, Qt::CaseInsensitive)
                                        || group.spell1.contains(key, Qt::CaseInsensitive)
                                        || group.spell2.contains(key, Qt::CaseInsensitive)
                                        || QString::number(group.id) == key;
        if (matches)
            found.push_back(&group);
    }
    std::sort(found.begin(), found.end(), [](const Group* a, const Group* b) { return a->id < b->id; });
    const QJsonObject page = pageOf(found, start, size, QStringLiteral("groups"),
                                    [](const Group* group) { return GroupJson::searchItem(*group); });
    if (page.value(QStringLiteral("groups")).toArray().isEmpty())
        return errorReply(404, QStringLiteral("没有更多的群"));
    return jsonReply(QJsonObject{{QStringLiteral("groups"), page.value(QStringLiteral("groups"))}});
}

const Group* GroupRestService::memberGroup(const HttpRequest& request, const Session& session, bool discussion,
                                           HttpResponse* refusal) const
{
    const auto gid = groupId(request.query().queryItemValue(QStringLiteral("gid")));
    if (!gid) {
        *refusal = badParameter(QStringLiteral("gid"));
        return nullptr;
    }
    const Group* group = m_groups.find(*gid);
    if (!group || group->isDiscussion() != discussion) {
        *refusal = errorReply(404, discussion ? QStringLiteral("讨论组不存在") : QStringLiteral("群组不存在"));
        return nullptr;
    }
    if (!group->members.contains(session.uid)) {
        *refusal = errorReply(403, QStringLiteral("不是该群的成员"));
        return nullptr;
    }
    return group;
}

HttpResponse GroupRestService::members(const HttpRequest& request, const Session& session) const
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, session, false, &refusal);
    if (!group)
        return refusal;
    QueryReader query(request);
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kMembersPage, kMembersPage);
    if (!query.ok())
        return query.refusal();
    const std::vector<quint64> uids(group->members.cbegin(), group->members.cend());
    return jsonReply(pageOf(uids, start, size, QStringLiteral("data"), [&](quint64 uid) {
        return GroupJson::member(*group, uid, m_directory.findUid(uid).person);
    }));
}

HttpResponse GroupRestService::memberInfos(const HttpRequest& request, const Session& session) const
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, session, false, &refusal);
    if (!group)
        return refusal;
    const auto uid = JsonReader::toUnsigned(request.query().queryItemValue(QStringLiteral("uid")));
    if (!uid)
        return badParameter(QStringLiteral("uid"));
    QJsonArray infos;
    if (group->members.contains(*uid))
        infos.append(GroupJson::member(*group, *uid, m_directory.findUid(*uid).person));
    return jsonReply(infos);
}

HttpResponse GroupRestService::discussionList(const Session& session) const
{
    const auto discussions = m_groups.groupsOf(session.uid, [](const Group& group) { return group.isDiscussion(); });
    return jsonReply(QJsonObject{{QStringLiteral("groups"), jsonList(discussions, GroupJson::discussion)}});
}

HttpResponse GroupRestService::discussionMembers(const HttpRequest& request, const Session& session) const
{
    HttpResponse refusal;
    const Group* discussion = memberGroup(request, session, true, &refusal);
    if (!discussion)
        return refusal;
    QJsonArray members;
    for (quint64 uid : discussion->members) {
        const Person* person = m_directory.findUid(uid).person;
        members.append(QJsonObject{{QStringLiteral("uid"), qint64(uid)},
                                   {QStringLiteral("username"), person ? person->name : QString()}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("members"), members}});
}

HttpResponse GroupRestService::createDiscussion(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    Group discussion;
    discussion.name = bodyValue(*body, QStringLiteral("gname")).toString().trimmed();
    if (discussion.name.isEmpty())
        return badParameter(QStringLiteral("gname"));
    const auto uids = bodyUids(*body);
    if (!uids)
        return badParameter(QStringLiteral("uid"));
    // The creator, sent last, leads the list.
    discussion.members = {session.uid};
    for (quint64 uid : *uids) {
        if (!m_directory.findUid(uid))
            return errorReply(404, QStringLiteral("用户 %1 不存在").arg(uid));
        if (uid != session.uid)
            discussion.members.append(uid);
    }
    if (discussion.members.size() < 2)
        return errorReply(400, QStringLiteral("讨论组至少要有两个人"));
    if (discussion.members.size() > GroupBook::kMaxDiscussionMembers)
        return errorReply(409, QStringLiteral("讨论组最多 %1 人").arg(GroupBook::kMaxDiscussionMembers));
    discussion.category = Group::kDiscussionCategory;
    discussion.owner = session.uid;
    return jsonReply(QJsonObject{{QStringLiteral("gid"), qint64(m_groups.add(std::move(discussion)))}}, 201);
}

Group* GroupRestService::bodyDiscussion(const HttpRequest& request, const Session& session, QList<quint64>* uids,
                                        HttpResponse* refusal)
{
    const auto body = jsonObjectBody(request);
    if (!body) {
        *refusal = notAnObjectReply();
        return nullptr;
    }
    const auto gid = groupId(bodyValue(*body, QStringLiteral("gid")));
    const auto named = bodyUids(*body);
    if (!gid || !named || named->isEmpty()) {
        *refusal = badParameter(gid ? QStringLiteral("uid") : QStringLiteral("gid"));
        return nullptr;
    }
    Group* discussion = m_groups.find(*gid);
    if (!discussion || !discussion->isDiscussion()) {
        *refusal = errorReply(404, QStringLiteral("讨论组不存在"));
        return nullptr;
    }
    if (!discussion->members.contains(session.uid)) {
        *refusal = errorReply(403, QStringLiteral("不是该讨论组的成员"));
        return nullptr;
    }
    *uids = *named;
    return discussion;
}

HttpResponse GroupRestService::addToDiscussion(const HttpRequest& request, const Session& session)
{
    HttpResponse refusal;
    QList<quint64> uids;
    Group* discussion = bodyDiscussion(request, session, &uids, &refusal);
    if (!discussion)
        return refusal;
    // Those in it already are left as they are.
    uids.removeIf([&](quint64 uid) { return discussion->members.contains(uid); });
    const int status = m_groups.addMembers(*discussion, uids);
    if (status == 404)
        return errorReply(404, QStringLiteral("用户不存在"));
    if (status == 409)
        return errorReply(409, QStringLiteral("讨论组最多 %1 人").arg(GroupBook::kMaxDiscussionMembers));
    return jsonReply(QJsonObject{{QStringLiteral("gid"), qint64(discussion->id)}});
}

HttpResponse GroupRestService::quitDiscussion(const HttpRequest& request, const Session& session)
{
    HttpResponse refusal;
    QList<quint64> uids;
    Group* discussion = bodyDiscussion(request, session, &uids, &refusal);
    if (!discussion)
        return refusal;
    if (discussion->owner != session.uid && uids != QList<quint64>{session.uid})
        return errorReply(403, QStringLiteral("只能退出自己"));
    const qint64 gid = qint64(discussion->id);
    m_groups.removeMembers(*discussion, uids);
    if (discussion->members.isEmpty())
        m_groups.dismiss(discussion->id);
    else if (!discussion->members.contains(discussion->owner))
        discussion->owner = discussion->members.first();
    return jsonReply(QJsonObject{{QStringLiteral("gid"), gid}});
}

} // namespace devserver::detail
