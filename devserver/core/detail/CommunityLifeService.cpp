#include "devserver/core/detail/CommunityLifeService.h"

#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

#include <QJsonArray>

#include <variant>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QString kCommunityNameTakenText = QStringLiteral("校内团体名称已经存在");

qint64 lifeNowMs()
{
    return platform::Clock::shared().nowMSecsSinceEpoch();
}

// The create and edit form: absent or null members are left as they are.
struct LifeCommunityForm {
    std::optional<QString> name;
    std::optional<QString> intro;
    std::optional<QString> avatar;
    std::optional<QList<quint64>> categories;
    std::optional<QList<quint64>> tags;
    QString problem;
};

std::optional<QList<quint64>> lifeIdList(const QJsonValue& value, QString* problem, const QString& key)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isArray()) {
        *problem = key + QStringLiteral(" 应为数组");
        return std::nullopt;
    }
    QList<quint64> ids;
    for (const QJsonValue& element : value.toArray()) {
        const auto id = JsonReader::toUnsigned(element);
        if (!id) {
            *problem = key + QStringLiteral(" 应为编号");
            return std::nullopt;
        }
        if (!ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

std::optional<QString> lifeText(const QJsonValue& value, QString* problem, const QString& key)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        *problem = key + QStringLiteral(" 应为文本");
    return value.toString();
}

LifeCommunityForm lifeReadForm(const QJsonObject& body)
{
    LifeCommunityForm form;
    form.name = lifeText(body.value(QStringLiteral("name")), &form.problem, QStringLiteral("name"));
    form.intro = lifeText(body.value(QStringLiteral("intro")), &form.problem, QStringLiteral("intro"));
    form.avatar = lifeText(body.value(QStringLiteral("avatar")), &form.problem, QStringLiteral("avatar"));
    form.categories = lifeIdList(body.value(QStringLiteral("category")), &form.problem, QStringLiteral("category"));
    form.tags = lifeIdList(body.value(QStringLiteral("tags")), &form.problem, QStringLiteral("tags"));
    if (form.name && form.name->trimmed().isEmpty() && form.problem.isEmpty())
        form.problem = QStringLiteral("名称不能为空");
    return form;
}

// The refusal of a form naming a category, tag or avatar that does not exist; the avatar must
// be unused or already the community's own (`cid`; 0 while the community is asked for).
std::optional<HttpResponse> lifeUnknownChoice(SquareModel& model, const LifeCommunityForm& form, quint64 cid)
{
    for (quint64 id : form.categories.value_or(QList<quint64>()))
        if (!model.categories().contains(id))
            return model.badInput(QStringLiteral("没有这个分类"));
    for (quint64 id : form.tags.value_or(QList<quint64>()))
        if (!model.tags().contains(id))
            return model.badInput(QStringLiteral("没有这个标签"));
    if (form.avatar && !form.avatar->isEmpty()) {
        const SquareModel::Avatar* avatar = model.avatar(*form.avatar);
        if (!avatar || (avatar->community != 0 && avatar->community != cid))
            return model.badInput(QStringLiteral("没有这个头像"));
    }
    return std::nullopt;
}

// A true or false decision: a Boolean, or 1 / 0 / -1 as numbers.
std::optional<bool> lifeDecision(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == 1)
            return true;
        if (number == 0 || number == -1)
            return false;
    }
    return std::nullopt;
}

// An approval's body: the request or member it decides (under its id key), "approval_action"
// and an optional text "approval_info".
struct Approval {
    quint64 id = 0;
    bool approve = false;
    QString info;
};

// The approval in a request's body, or the text of the 400 reply.
std::variant<Approval, QString> readApproval(const loopback_http::HttpRequest& request, const QString& idKey)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return QStringLiteral("请求体应为 JSON 对象");
    const auto id = JsonReader::toUnsigned(body->value(idKey));
    const auto approve = lifeDecision(body->value(QStringLiteral("approval_action")));
    const QJsonValue info = body->value(QStringLiteral("approval_info"));
    if (!id || !approve || !(info.isUndefined() || info.isNull() || info.isString()))
        return QStringLiteral("%1、approval_action 或 approval_info 有误").arg(idKey);
    return Approval{*id, *approve, info.toString()};
}

} // namespace

void CommunityLifeService::addRoutes(SquareRoutes& routes)
{
    routes.add("POST", kApi + QStringLiteral("community/request"),
               [this](const HttpRequest& request, Session& session) { return create(request, session); });
    routes.add("PATCH", kApi + QStringLiteral("community/request"),
               [this](const HttpRequest& request, Session& session) { return decideRequest(request, session); });
    routes.addPrefix("PATCH", kApi + QStringLiteral("communities/"),
                     [this](const HttpRequest& request, Session& session) { return communities(request, session); });
    routes.addPrefix("GET", kApi + QStringLiteral("community/members/id/"),
                     [this](const HttpRequest& request, Session& session) { return members(request, session); });
    routes.addPrefix("POST", kApi + QStringLiteral("users/"),
                     [this](const HttpRequest& request, Session& session) { return users(request, session); });
    routes.addPrefix("DELETE", kApi + QStringLiteral("users/"),
                     [this](const HttpRequest& request, Session& session) { return users(request, session); });
    routes.add("POST", kApi + QStringLiteral("community/depute"),
               [this](const HttpRequest& request, Session& session) { return depute(request, session); });
}

QString CommunityLifeService::avatarUrl(quint64 community, const QString& fkey) const
{
    if (fkey.isEmpty())
        return {};
    return m_forum.baseUrl()
           + (community ? QStringLiteral("/life/api/communities/%1/avatar/%2").arg(community).arg(fkey)
                        : QStringLiteral("/life/api/community/request/avatars/%1").arg(fkey));
}

QJsonObject CommunityLifeService::detail(const ForumCommunity& community, quint64 viewer)
{
    QJsonObject record = ForumWire(m_forum, viewer).community(community);
    const CommunityExtras& extras = m_model.extrasOf(community.id);
    QJsonArray categories;
    for (quint64 id : extras.categories)
        if (const auto found = m_model.categories().find(id); found != m_model.categories().end())
            categories.append(QJsonObject{{QStringLiteral("id"), qint64(id)}, {QStringLiteral("name"), found->second.name}});
    QJsonArray tags;
    for (quint64 id : extras.tags)
        if (const auto found = m_model.tags().find(id); found != m_model.tags().end())
            tags.append(QJsonObject{{QStringLiteral("id"), qint64(id)}, {QStringLiteral("name"), found->second.name}});
    record.insert(QStringLiteral("category"), categories);
    record.insert(QStringLiteral("tags"), tags);
    return record;
}

Group* CommunityLifeService::groupOf(const ForumCommunity& community)
{
    return community.imGid ? m_groups.find(community.imGid) : nullptr;
}

quint64 CommunityLifeService::makeGroup(const ForumCommunity& community)
{
    Group group;
    group.name = community.name;
    group.introduction = community.intro;
    group.category = Group::kCommunityCategory;
    group.joinPermission = 2; // joined through the community's approval alone
    for (const auto& [uid, role] : community.roles) {
        if (!m_forum.knowsUser(uid))
            continue;
        if (role == kCommunityCreator)
            group.owner = uid;
        else if (role == kCommunityManager)
            group.managers.append(uid);
        group.members.append(uid);
    }
    return m_groups.add(std::move(group));
}

void CommunityLifeService::settle()
{
    const qint64 now = lifeNowMs();
    std::vector<quint64> due;
    for (const auto& [id, request] : m_model.requests())
        if (request.status == CommunityRequest::kPending && request.approveAt != 0 && request.approveAt <= now)
            due.push_back(id);
    for (quint64 id : due)
        decide(id, true, QString());
}

std::optional<HttpResponse> CommunityLifeService::decide(quint64 id, bool approve, const QString& info)
{
    const auto found = m_model.requests().find(id);
    if (found == m_model.requests().end())
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个申请"));
    CommunityRequest& request = found->second;
    if (request.status != CommunityRequest::kPending)
        return m_model.refusal(409, square_code::kAlreadyHandled, QStringLiteral("已经处理过了"));
    request.status = approve ? CommunityRequest::kApproved : CommunityRequest::kRefused;
    quint64 imGid = 0;
    if (approve) {
        ForumCommunity community;
        community.id = request.id;
        community.name = request.name;
        community.intro = request.intro;
        community.avatar = request.avatar;
        community.roles[request.creator] = kCommunityCreator;
        community.imGid = makeGroup(community);
        imGid = community.imGid;
        m_model.moveAvatar(request.avatar, request.id);
        m_forum.communities()[community.id] = community;
        CommunityExtras& extras = m_model.extrasOf(community.id);
        extras.categories = request.categories;
        extras.tags = request.tags;
    }
    // Decided requests stay, so that a second decision is told it came too late.
    sendCreateResult(request, imGid, info);
    return std::nullopt;
}

void CommunityLifeService::sendCreateResult(const CommunityRequest& request, quint64 imGid, const QString& info)
{
    const bool approved = request.status == CommunityRequest::kApproved;
    const QList<AppMessageBody::XmlChild> children{
        {QStringLiteral("name"), request.name},
        {QStringLiteral("ts"), QString::number(lifeNowMs() / 1000)},
        {QStringLiteral("avatar"), avatarUrl(approved ? request.id : 0, request.avatar)},
        {QStringLiteral("communityid"), QString::number(request.id)},
        {QStringLiteral("im_gid"), QString::number(imGid)},
        {QStringLiteral("result"), info, {{QStringLiteral("value"), approved ? QStringLiteral("1") : QStringLiteral("0")}}},
    };
    m_messenger.send(request.creator,
                     AppMessage{AppMessage::kXml, 0,
                                AppMessageBody::xml(kAppId, kPermCode, QString::number(request.id), QStringLiteral("1"),
                                                    QStringLiteral("LIFE_COMMUNITY_CREATE_RESULT"), children)});
}

HttpResponse CommunityLifeService::create(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return m_model.badInput(QStringLiteral("请求体应为 JSON 对象"));
    LifeCommunityForm form = lifeReadForm(*body);
    if (form.problem.isEmpty() && !form.name)
        form.problem = QStringLiteral("缺少名称");
    if (!form.problem.isEmpty())
        return m_model.badInput(form.problem);
    if (auto refusal = lifeUnknownChoice(m_model, form, 0))
        return *refusal;
    const QString name = form.name->trimmed();
    if (m_model.nameTaken(name))
        return m_model.refusal(409, square_code::kNameTaken, kCommunityNameTakenText);

    CommunityRequest asked;
    asked.id = m_model.newCommunityId();
    asked.name = name;
    asked.intro = form.intro.value_or(QString());
    asked.avatar = form.avatar.value_or(QString());
    asked.categories = form.categories.value_or(QList<quint64>());
    asked.tags = form.tags.value_or(QList<quint64>());
    asked.creator = session.uid;
    asked.approveAt = m_model.approvalDelayMs() > 0 ? lifeNowMs() + m_model.approvalDelayMs() : 0;
    m_model.requests()[asked.id] = asked;
    return jsonReply(QJsonObject{{QStringLiteral("id"), qint64(asked.id)},
                                 {QStringLiteral("name"), asked.name},
                                 {QStringLiteral("intro"), asked.intro},
                                 {QStringLiteral("avatar"), asked.avatar},
                                 {QStringLiteral("members_total"), 1},
                                 {QStringLiteral("role"), kCommunityCreator},
                                 {QStringLiteral("im_gid"), 0}});
}

HttpResponse CommunityLifeService::decideRequest(const HttpRequest& request, const Session& session)
{
    const auto approval = readApproval(request, QStringLiteral("id"));
    if (const QString* problem = std::get_if<QString>(&approval))
        return m_model.badInput(*problem);
    const auto& [id, approve, info] = std::get<Approval>(approval);
    if (!m_forum.isAdministrator(session.uid))
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只有管理员可以审核"));
    if (auto refusal = decide(id, approve, info))
        return *refusal;
    return jsonReply(QJsonObject{});
}

HttpResponse CommunityLifeService::detailOf(quint64 cid, const Session& session)
{
    ForumCommunity* community = m_forum.community(cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    return jsonReply(detail(*community, session.uid));
}

HttpResponse CommunityLifeService::communities(const HttpRequest& request, const Session& session)
{
    const auto segments = squareSegments(request, kApi + QStringLiteral("communities/"));
    const auto cid = segments ? squareId(segments->value(0)) : std::nullopt;
    if (!cid)
        return m_model.badInput(QStringLiteral("团体编号有误"));
    if (segments->size() == 1)
        return edit(*cid, request, session);
    if (segments->size() == 2 && segments->at(1) == QLatin1String("request"))
        return decideJoin(*cid, request, session);
    return m_model.badInput(QStringLiteral("路径有误"));
}

HttpResponse CommunityLifeService::edit(quint64 cid, const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return m_model.badInput(QStringLiteral("请求体应为 JSON 对象"));
    const LifeCommunityForm form = lifeReadForm(*body);
    if (!form.problem.isEmpty())
        return m_model.badInput(form.problem);
    ForumCommunity* community = m_forum.community(cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    const int role = m_forum.scopeRole(kCommunity, cid, session.uid);
    if (role != kCommunityCreator && role != kCommunityManager)
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只有创建者和管理员可以修改"));
    if (auto refusal = lifeUnknownChoice(m_model, form, cid))
        return *refusal;
    if (form.name && m_model.nameTaken(form.name->trimmed(), cid))
        return m_model.refusal(409, square_code::kNameTaken, kCommunityNameTakenText);

    if (form.name)
        community->name = form.name->trimmed();
    if (form.intro)
        community->intro = *form.intro;
    if (form.avatar) {
        community->avatar = *form.avatar;
        m_model.moveAvatar(*form.avatar, cid);
    }
    CommunityExtras& extras = m_model.extrasOf(cid);
    if (form.categories)
        extras.categories = *form.categories;
    if (form.tags)
        extras.tags = *form.tags;
    if (Group* group = groupOf(*community)) {
        group->name = community->name;
        group->introduction = community->intro;
    }
    return jsonReply(ForumWire(m_forum, session.uid).community(*community));
}

void CommunityLifeService::requestToJoin(quint64 cid, quint64 uid, const QString& verifyInfo)
{
    ForumCommunity* community = m_forum.community(cid);
    if (!community)
        return;
    if (JoinRequest* waiting = m_model.waitingJoin(cid, uid))
        waiting->verifyInfo = verifyInfo;
    else
        m_model.joinRequests().push_back(JoinRequest{cid, uid, verifyInfo, false});
    const Person* person = m_forum.directory().findUid(uid).person;
    const QList<AppMessageBody::XmlChild> children{
        {QStringLiteral("name"), community->name},
        {QStringLiteral("ts"), QString::number(lifeNowMs() / 1000)},
        {QStringLiteral("avatar"), avatarUrl(cid, community->avatar)},
        {QStringLiteral("communityid"), QString::number(cid)},
        {QStringLiteral("im_gid"), QString::number(community->imGid)},
        {QStringLiteral("verify_info"), verifyInfo},
        {QStringLiteral("user"), QString(), {},
         {{QStringLiteral("uid"), QString::number(uid)},
          {QStringLiteral("name"), person ? person->name : QString()},
          {QStringLiteral("avatar"), QString()}}},
    };
    const AppMessage message{AppMessage::kXml, 0,
                             AppMessageBody::xml(kAppId, kPermCode, QString::number(cid), QStringLiteral("1"),
                                                 QStringLiteral("LIFE_COMMUNITY_APPROVE"), children)};
    for (const auto& [member, role] : community->roles)
        if (role == kCommunityCreator || role == kCommunityManager)
            m_messenger.send(member, message);
}

HttpResponse CommunityLifeService::decideJoin(quint64 cid, const HttpRequest& request, const Session& session)
{
    const auto approval = readApproval(request, QStringLiteral("uid"));
    if (const QString* problem = std::get_if<QString>(&approval))
        return m_model.badInput(*problem);
    const auto& [uid, approve, info] = std::get<Approval>(approval);
    ForumCommunity* community = m_forum.community(cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    const int role = m_forum.scopeRole(kCommunity, cid, session.uid);
    if (role != kCommunityCreator && role != kCommunityManager)
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只有创建者和管理员可以审核"));
    JoinRequest* waiting = m_model.waitingJoin(cid, uid);
    if (!waiting) {
        const bool known = std::any_of(m_model.joinRequests().cbegin(), m_model.joinRequests().cend(),
                                       [&](const JoinRequest& r) { return r.community == cid && r.uid == uid; });
        return known ? m_model.refusal(409, square_code::kAlreadyHandled, QStringLiteral("该申请已经处理过了"))
                     : m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个申请"));
    }
    if (approve) {
        if (Group* group = groupOf(*community)) {
            if (const int status = m_groups.addMembers(*group, {uid}); status != 200 && status != 403)
                return m_model.refusal(status, square_code::kNotAllowed, QStringLiteral("聊天群加不进去"));
        }
        community->roles.emplace(uid, kCommunityMember);
    }
    waiting->handled = true;
    const QList<AppMessageBody::XmlChild> children{
        {QStringLiteral("name"), community->name},
        {QStringLiteral("ts"), QString::number(lifeNowMs() / 1000)},
        {QStringLiteral("avatar"), avatarUrl(cid, community->avatar)},
        {QStringLiteral("communityid"), QString::number(cid)},
        {QStringLiteral("im_gid"), QString::number(community->imGid)},
        {QStringLiteral("result"), info, {{QStringLiteral("value"), approve ? QStringLiteral("1") : QStringLiteral("0")}}},
        {QStringLiteral("role"), QString::number(role)},
    };
    m_messenger.send(uid, AppMessage{AppMessage::kXml, 0,
                                      AppMessageBody::xml(kAppId, kPermCode, QString::number(cid), QStringLiteral("1"),
                                                          QStringLiteral("LIFE_COMMUNITY_APPLY_RESULT"), children)});
    return jsonReply(QJsonObject{});
}

HttpResponse CommunityLifeService::members(const HttpRequest& request, const Session& session)
{
    // {cid}/page/P/size/S
    const auto segments = squareSegments(request, kApi + QStringLiteral("community/members/id/"));
    const auto cid = segments && segments->size() == 5 && segments->at(1) == QLatin1String("page")
                             && segments->at(3) == QLatin1String("size")
                         ? squareId(segments->at(0))
                         : std::nullopt;
    const SquarePaging paging(segments ? segments->value(2) : QString(), segments ? segments->value(4) : QString());
    if (!cid || !paging.ok())
        return m_model.badInput(QStringLiteral("路径有误"));
    ForumCommunity* community = m_forum.community(*cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    std::vector<quint64> uids;
    for (const auto& [uid, role] : community->roles)
        uids.push_back(uid);
    const ForumWire wire(m_forum, session.uid);
    QJsonArray list;
    for (quint64 uid : paging.slice(uids)) {
        QJsonObject user = wire.user(uid);
        user.insert(QStringLiteral("role"), community->roles.at(uid));
        list.append(user);
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(uids.size())}, {QStringLiteral("list"), list}});
}

HttpResponse CommunityLifeService::users(const HttpRequest& request, const Session& session)
{
    // {uid}/communities/{cid}[/request]
    const auto segments = squareSegments(request, kApi + QStringLiteral("users/"));
    const bool join = request.method() == "POST";
    const bool shaped = segments && segments->size() == (join ? 4 : 3) && segments->at(1) == QLatin1String("communities")
                        && (!join || segments->at(3) == QLatin1String("request"));
    if (!shaped)
        return m_model.badInput(QStringLiteral("路径有误"));
    const auto uid = squareId(segments->at(0));
    const auto cid = squareId(segments->at(2));
    if (!uid || !cid)
        return m_model.badInput(QStringLiteral("编号有误"));
    if (*uid != session.uid)
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只能替自己申请或退出"));
    ForumCommunity* community = m_forum.community(*cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    const int role = m_forum.scopeRole(kCommunity, *cid, *uid);

    if (!join) {
        if (role == 0)
            return m_model.refusal(404, square_code::kUnknown, QStringLiteral("不是成员"));
        if (role == kCommunityCreator)
            return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("创建者不能退出"));
        community->roles.erase(*uid);
        if (Group* group = groupOf(*community))
            m_groups.removeMembers(*group, {*uid});
        return jsonReply(QJsonObject{});
    }

    QString verifyInfo;
    if (!request.body().trimmed().isEmpty()) {
        const auto body = jsonObjectBody(request);
        if (!body)
            return m_model.badInput(QStringLiteral("请求体应为 JSON 对象"));
        const QJsonValue value = body->value(QStringLiteral("verify_info"));
        if (!(value.isUndefined() || value.isNull() || value.isString()))
            return m_model.badInput(QStringLiteral("verify_info 应为文本"));
        verifyInfo = value.toString();
    }
    if (verifyInfo.size() > SquareModel::kMaxVerifyInfo)
        return m_model.badInput(QStringLiteral("验证信息最多 75 个字"));
    if (role != 0)
        return m_model.refusal(409, square_code::kAlreadyHandled, QStringLiteral("已经是成员"));
    requestToJoin(*cid, *uid, verifyInfo);
    return jsonReply(QJsonObject{});
}

HttpResponse CommunityLifeService::depute(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return m_model.badInput(QStringLiteral("请求体应为 JSON 对象"));
    const auto cid = JsonReader::toUnsigned(body->value(QStringLiteral("id")));
    const auto uid = JsonReader::toUnsigned(body->value(QStringLiteral("uid")));
    const auto power = JsonReader::toUnsigned(body->value(QStringLiteral("power")));
    if (!cid || !uid || !power || (*power != kCommunityManager && *power != kCommunityMember))
        return m_model.badInput(QStringLiteral("id、uid 或 power 有误"));
    ForumCommunity* community = m_forum.community(*cid);
    if (!community)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个团体"));
    if (m_forum.scopeRole(kCommunity, *cid, session.uid) != kCommunityCreator)
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只有创建者可以任命"));
    const auto member = community->roles.find(*uid);
    if (member == community->roles.end() || member->second == kCommunityCreator)
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("不是可任命的成员"));
    member->second = int(*power);
    if (Group* group = groupOf(*community)) {
        group->managers.removeAll(*uid);
        if (*power == kCommunityManager)
            group->managers.append(*uid);
    }
    return jsonReply(QJsonObject{});
}

} // namespace devserver::detail
