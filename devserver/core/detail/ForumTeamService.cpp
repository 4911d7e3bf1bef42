#include "devserver/core/detail/ForumTeamService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

HttpResponse messageReply(const QString& message)
{
    return jsonReply(QJsonObject{{QStringLiteral("msg"), message}});
}

HttpResponse teamGone()
{
    return forumBusinessError(forum_code::kScopeGone, QStringLiteral("群组不存在"));
}

HttpResponse notAdministrator()
{
    return forumBusinessError(forum_code::kNotAdministrator, QStringLiteral("只有论坛管理员可以这样做"));
}

// Reads a list of ids from a team body: null or absent keeps (nothing), anything but an array
// of whole numbers is a problem.
std::optional<QList<quint64>> teamIdList(const QJsonValue& value, bool* bad)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    QList<quint64> ids;
    if (!value.isArray()) {
        *bad = true;
        return std::nullopt;
    }
    for (const QJsonValue& element : value.toArray()) {
        const auto id = element.isDouble() ? JsonReader::toUnsigned(element) : std::nullopt;
        if (!id) {
            *bad = true;
            return std::nullopt;
        }
        if (!ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

std::optional<QString> teamText(const QJsonValue& value, bool* bad)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        *bad = true;
    return value.toString();
}

std::optional<quint64> teamNumber(const QJsonValue& value, bool* bad)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const auto number = value.isDouble() ? JsonReader::toUnsigned(value) : std::nullopt;
    if (!number)
        *bad = true;
    return number;
}

// The refusal of a team body naming a category or tag that does not exist.
std::optional<HttpResponse> unknownCategoryOrTag(ForumModel& model, const std::optional<QList<quint64>>& categories,
                                                 const std::optional<QList<quint64>>& tags)
{
    for (quint64 id : categories.value_or(QList<quint64>()))
        if (!model.categories().count(id))
            return forumBusinessError(forum_code::kUnknownCategoryOrTag, QStringLiteral("分类不存在"));
    for (quint64 id : tags.value_or(QList<quint64>()))
        if (!model.tags().count(id))
            return forumBusinessError(forum_code::kUnknownCategoryOrTag, QStringLiteral("标签不存在"));
    return std::nullopt;
}

// The texts that tell a tag's refusals from a category's.
struct NamedEntryTexts {
    QString taken;
    QString unknown;
};

// What writing a tag and a category share: "name" (and "id" to modify) and the kind's own
// members (`readOwn`) read from the body before the caller is checked; administrators only;
// a name neither empty nor another entry's; a modified entry must exist. `fill` writes the
// entry (new when added) and answers its JSON.
template <typename Entry, typename ReadOwn, typename NewId, typename Fill>
HttpResponse writeNamedEntry(const ForumModel& model, const HttpRequest& request, const Session& session, bool add,
                             std::map<quint64, Entry>& entries, const NamedEntryTexts& texts, ReadOwn readOwn,
                             NewId newId, Fill fill)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    bool bad = false;
    const auto name = teamText(body->value(QStringLiteral("name")), &bad);
    readOwn(*body, &bad);
    const auto id = add ? std::nullopt : teamNumber(body->value(QStringLiteral("id")), &bad);
    if (bad || !name || (!add && !id))
        return errorReply(400, add ? QStringLiteral("需要 name") : QStringLiteral("需要 id 和 name"));
    if (!model.isAdministrator(session.uid))
        return notAdministrator();
    if (name->trimmed().isEmpty())
        return forumBusinessError(forum_code::kEmptyName, QStringLiteral("名称不能为空"));
    const quint64 existing = id.value_or(0);
    for (const auto& [other, entry] : entries)
        if (entry.name == *name && (add || other != existing))
            return forumBusinessError(forum_code::kNameTaken, texts.taken);
    if (!add && !entries.count(existing))
        return forumBusinessError(forum_code::kUnknownCategoryOrTag, texts.unknown);
    const quint64 entryId = add ? newId() : existing;
    return jsonReply(fill(entries[entryId], entryId, *name));
}

} // namespace

void ForumTeamService::addRoutes(ForumRoutes& routes)
{
    const QString group = QStringLiteral("teams");
    routes.add("GET", QStringLiteral("get_team_tags"), group, [this](const HttpRequest& request, Session&) { return tags(request); });
    routes.add("GET", QStringLiteral("get_team_category"), group,
               [this](const HttpRequest& request, Session&) { return categories(request); });
    routes.add("GET", QStringLiteral("team_kinds"), group,
               [this](const HttpRequest& request, Session& session) { return teamsOfCategory(request, session); });
    routes.add("GET", QStringLiteral("team_following"), group,
               [this](const HttpRequest& request, Session& session) { return teamsOfUser(request, session, false); });
    routes.add("GET", QStringLiteral("team_my"), group,
               [this](const HttpRequest& request, Session& session) { return teamsOfUser(request, session, true); });
    routes.add("GET", QStringLiteral("team_lists"), group,
               [this](const HttpRequest& request, Session& session) { return teamsByStatus(request, session); });
    routes.add("GET", QStringLiteral("team_followers"), group,
               [this](const HttpRequest& request, Session& session) { return followers(request, session); });
    routes.add("GET", QStringLiteral("team_info"), group,
               [this](const HttpRequest& request, Session& session) { return details(request, session); });
    routes.addPrefix("GET", QStringLiteral("team_hots"), group,
                     [this](const HttpRequest& request, Session& session) { return hots(request, session); });
    routes.add("GET", QStringLiteral("team_approval"), group,
               [this](const HttpRequest& request, Session& session) { return approval(request, session); });
    routes.add("POST", QStringLiteral("team_create"), group,
               [this](const HttpRequest& request, Session& session) { return create(request, session); });
    routes.add("POST", QStringLiteral("team_modify"), group,
               [this](const HttpRequest& request, Session& session) { return modify(request, session); });
    routes.add("POST", QStringLiteral("team_follow"), group,
               [this](const HttpRequest& request, Session& session) { return follow(request, session); });
    routes.add("POST", QStringLiteral("add_team_tags"), group,
               [this](const HttpRequest& request, Session& session) { return writeTag(request, session, true); });
    routes.add("PUT", QStringLiteral("modi_team_tags"), group,
               [this](const HttpRequest& request, Session& session) { return writeTag(request, session, false); });
    routes.add("POST", QStringLiteral("add_team_category"), group,
               [this](const HttpRequest& request, Session& session) { return writeCategory(request, session, true); });
    routes.add("PUT", QStringLiteral("modi_team_category"), group,
               [this](const HttpRequest& request, Session& session) { return writeCategory(request, session, false); });
    routes.add("DELETE", QStringLiteral("del_team_tags"), group,
               [this](const HttpRequest& request, Session& session) { return deleteTagOrCategory(request, session, true); });
    routes.add("DELETE", QStringLiteral("del_team_category"), group,
               [this](const HttpRequest& request, Session& session) { return deleteTagOrCategory(request, session, false); });
}

bool ForumTeamService::nameTaken(const QString& name, const QList<quint64>& categories, quint64 except) const
{
    for (const auto& [id, team] : m_model.teams()) {
        if (id == except || team.status == kRefused || team.name != name)
            continue;
        if (categories.isEmpty() && team.categories.isEmpty())
            return true;
        for (quint64 category : categories)
            if (team.categories.contains(category))
                return true;
    }
    return false;
}

HttpResponse ForumTeamService::tags(const HttpRequest& request)
{
    ForumQuery query(request);
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    std::vector<const ForumTag*> all;
    for (const auto& [id, tag] : m_model.tags())
        all.push_back(&tag);
    return jsonReply(forumListPage(forumPageJson(all, page, size, [](const ForumTag* tag) { return ForumWire::tag(*tag); }),
                                   all.size()));
}

HttpResponse ForumTeamService::categories(const HttpRequest& request)
{
    ForumQuery query(request);
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    std::vector<const ForumCategory*> all;
    for (const auto& [id, category] : m_model.categories())
        all.push_back(&category);
    return jsonReply(forumListPage(
        forumPageJson(all, page, size, [](const ForumCategory* category) { return ForumWire::category(*category); }),
        all.size()));
}

HttpResponse ForumTeamService::teamsOfCategory(const HttpRequest& request, const Session& session)
{
    ForumQuery query(request);
    const quint64 category = query.number(QStringLiteral("category"));
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    std::vector<const ForumTeam*> all;
    for (const auto& [id, team] : m_model.teams())
        if (team.status == kApproved && team.categories.contains(category))
            all.push_back(&team);
    return jsonReply(ForumWire(m_model, session.uid).teamInfoPage(all, page, size));
}

HttpResponse ForumTeamService::teamsOfUser(const HttpRequest& request, const Session& session, bool managed)
{
    ForumQuery query(request);
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    std::vector<const ForumTeam*> all;
    for (const auto& [id, team] : m_model.teams()) {
        const auto role = team.roles.find(session.uid);
        if (team.status != kApproved || role == team.roles.end())
            continue;
        if (managed ? role->second >= kTeamManager : role->second == kTeamFollower)
            all.push_back(&team);
    }
    return jsonReply(ForumWire(m_model, session.uid).teamInfoPage(all, page, size));
}

HttpResponse ForumTeamService::teamsByStatus(const HttpRequest& request, const Session& session)
{
    ForumQuery query(request);
    const qint64 status = query.signedNumber(QStringLiteral("status"));
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (query.ok() && (status < kPending || status > kRefused))
        query.fail(QStringLiteral("status 应为 0（待审核）、1（已通过）或 2（未通过）"));
    if (!query.ok())
        return query.refusal();
    std::vector<const ForumTeam*> all;
    for (const auto& [id, team] : m_model.teams())
        if (team.status == status)
            all.push_back(&team);
    const ForumWire wire(m_model, session.uid);
    return jsonReply(
        forumListPage(forumPageJson(all, page, size, [&](const ForumTeam* team) { return wire.teamComplete(*team); }),
                      all.size()));
}

HttpResponse ForumTeamService::followers(const HttpRequest& request, const Session& session)
{
    ForumQuery query(request);
    const quint64 id = query.number(QStringLiteral("id"));
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    const ForumTeam* team = m_model.team(id);
    if (!team || team->status != kApproved)
        return teamGone();
    std::vector<std::pair<int, quint64>> members;
    for (const auto& [uid, role] : team->roles)
        members.emplace_back(-role, uid);
    std::sort(members.begin(), members.end());
    const ForumWire wire(m_model, session.uid);
    return jsonReply(forumListPage(
        forumPageJson(members, page, size, [&](const std::pair<int, quint64>& member) { return wire.user(member.second); }),
        members.size()));
}

HttpResponse ForumTeamService::details(const HttpRequest& request, const Session& session)
{
    const ForumQuery query(request);
    static const QRegularExpression kIds(QStringLiteral("^\\d{1,19}(,\\d{1,19}){0,99}$"));
    const auto text = query.value(QStringLiteral("id"));
    if (!query.ok() || !text || !kIds.match(*text).hasMatch())
        return errorReply(400, QStringLiteral("id 应为以逗号分隔的十进制数（至多 100 个）"));
    const ForumWire wire(m_model, session.uid);
    QJsonArray delivered;
    QJsonArray failed;
    for (const QString& part : text->split(QLatin1Char(','))) {
        const ForumTeam* team = m_model.team(part.toULongLong());
        if (team && team->status == kApproved)
            delivered.append(wire.teamDetail(*team));
        else
            failed.append(qint64(part.toULongLong()));
    }
    return jsonReply(QJsonObject{{QStringLiteral("succ_count"), delivered.size()},
                                 {QStringLiteral("succ_list"), delivered},
                                 {QStringLiteral("fail_count"), failed.size()},
                                 {QStringLiteral("fail_list"), failed}});
}

HttpResponse ForumTeamService::hots(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("team_hots")));
    const auto version = path.optionalNumber(QStringLiteral("ghost_v"));
    const quint64 page = path.page();
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();
    const ForumRanking* ranking = m_model.teamRanking(version);
    if (!ranking)
        return forumGhostVersionGone();
    std::vector<const ForumTeam*> live;
    for (quint64 id : ranking->ids)
        if (const ForumTeam* team = m_model.team(id); team && team->status == kApproved)
            live.push_back(team);
    return jsonReply(
        forumHotPage(ForumWire(m_model, session.uid).teamInfoPage(live, page, size), ranking->version, m_model.teamRankings().back().version));
}

std::optional<HttpResponse> ForumTeamService::decide(quint64 teamId, bool approve, const QString& info)
{
    ForumTeam* team = m_model.team(teamId);
    if (!team)
        return teamGone();
    if (team->status != kPending)
        return forumBusinessError(forum_code::kNotPending, QStringLiteral("该群组不在待审核状态"));
    team->status = approve ? kApproved : kRefused;
    team->approvalInfo = info;
    m_model.teamDecided(*team);
    return std::nullopt;
}

HttpResponse ForumTeamService::approval(const HttpRequest& request, const Session& session)
{
    ForumQuery query(request);
    const quint64 id = query.number(QStringLiteral("id"));
    const qint64 action = query.signedNumber(QStringLiteral("approval_action"));
    const QString info = query.value(QStringLiteral("approval_info")).value_or(QString());
    if (query.ok() && action != 1 && action != -1)
        query.fail(QStringLiteral("approval_action 应为 1 或 -1"));
    if (!query.ok())
        return query.refusal();
    if (!m_model.isAdministrator(session.uid))
        return notAdministrator();
    if (auto refusal = decide(id, action == 1, info))
        return *refusal;
    return messageReply(action == 1 ? QStringLiteral("已通过") : QStringLiteral("已拒绝"));
}

HttpResponse ForumTeamService::create(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    bool bad = false;
    const auto name = teamText(body->value(QStringLiteral("name")), &bad);
    const auto intro = teamText(body->value(QStringLiteral("intro")), &bad);
    const auto categories = teamIdList(body->value(QStringLiteral("category")), &bad);
    const auto tags = teamIdList(body->value(QStringLiteral("tags")), &bad);
    const auto avatar = teamNumber(body->value(QStringLiteral("avatar")), &bad);
    if (bad || !name)
        return errorReply(400, QStringLiteral("name、intro、category、tags 或 avatar 的类型不正确"));
    if (name->trimmed().isEmpty())
        return forumBusinessError(forum_code::kEmptyName, QStringLiteral("名称不能为空"));
    if (auto refusal = unknownCategoryOrTag(m_model, categories, tags))
        return *refusal;
    if (nameTaken(*name, categories.value_or(QList<quint64>()), 0))
        return forumBusinessError(forum_code::kNameTaken, QStringLiteral("该类型群名称已被使用"));
    ForumTeam team;
    team.id = m_model.newTeamId();
    team.name = *name;
    team.intro = intro.value_or(QString());
    team.avatar = avatar.value_or(0);
    team.categories = categories.value_or(QList<quint64>());
    team.tags = tags.value_or(QList<quint64>());
    team.status = kPending;
    team.creator = session.uid;
    team.createdAt = m_model.nextTime();
    team.approveAt = m_model.approvalDelayMs() > 0 ? team.createdAt + m_model.approvalDelayMs() : 0;
    team.roles[session.uid] = kTeamCreator;
    const quint64 id = team.id;
    m_model.teams()[id] = std::move(team);
    return jsonReply(QJsonObject{{QStringLiteral("id"), qint64(id)}, {QStringLiteral("msg"), QStringLiteral("已提交，等待审核")}});
}

HttpResponse ForumTeamService::modify(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    bool bad = false;
    const auto id = teamNumber(body->value(QStringLiteral("id")), &bad);
    const auto name = teamText(body->value(QStringLiteral("name")), &bad);
    const auto intro = teamText(body->value(QStringLiteral("intro")), &bad);
    const auto categories = teamIdList(body->value(QStringLiteral("category")), &bad);
    const auto tags = teamIdList(body->value(QStringLiteral("tags")), &bad);
    const auto avatar = teamNumber(body->value(QStringLiteral("avatar")), &bad);
    if (bad || !id)
        return errorReply(400, QStringLiteral("id、name、intro、category、tags 或 avatar 的类型不正确"));
    ForumTeam* team = m_model.team(*id);
    if (!team || team->status == kRefused)
        return teamGone();
    const auto role = team->roles.find(session.uid);
    if (role == team->roles.end() || role->second < kTeamManager)
        return forumBusinessError(forum_code::kNotTeamManager, QStringLiteral("只有创建者或管理员可以修改"));
    if (name && name->trimmed().isEmpty())
        return forumBusinessError(forum_code::kEmptyName, QStringLiteral("名称不能为空"));
    if (auto refusal = unknownCategoryOrTag(m_model, categories, tags))
        return *refusal;
    if (nameTaken(name.value_or(team->name), categories.value_or(team->categories), team->id))
        return forumBusinessError(forum_code::kNameTaken, QStringLiteral("该类型群名称已被使用"));
    if (name)
        team->name = *name;
    if (intro)
        team->intro = *intro;
    if (categories)
        team->categories = *categories;
    if (tags)
        team->tags = *tags;
    if (avatar)
        team->avatar = *avatar;
    return messageReply(QStringLiteral("修改成功"));
}

HttpResponse ForumTeamService::follow(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const auto id = JsonReader::toUnsigned(body->value(QStringLiteral("id")));
    const auto action = JsonReader::toUnsigned(body->value(QStringLiteral("follow_action")));
    if (!id || !action || *action > 1)
        return errorReply(400, QStringLiteral("需要 id 和 follow_action（1 关注，0 取消）"));
    ForumTeam* team = m_model.team(*id);
    if (!team || team->status != kApproved)
        return teamGone();
    const auto role = team->roles.find(session.uid);
    if (*action == 1) {
        if (role == team->roles.end())
            team->roles.emplace(session.uid, kTeamFollower);
        return messageReply(QStringLiteral("关注成功"));
    }
    if (role != team->roles.end()) {
        if (role->second == kTeamCreator)
            return forumBusinessError(forum_code::kCreatorStays, QStringLiteral("创建者不能取消关注"));
        team->roles.erase(role);
    }
    return messageReply(QStringLiteral("已取消关注"));
}

HttpResponse ForumTeamService::writeTag(const HttpRequest& request, const Session& session, bool add)
{
    return writeNamedEntry(
        m_model, request, session, add, m_model.tags(), {QStringLiteral("标签名称已被使用"), QStringLiteral("标签不存在")},
        [](const QJsonObject&, bool*) {}, [this] { return m_model.newTagId(); },
        [](ForumTag& tag, quint64 id, const QString& name) {
            tag = {id, name};
            return ForumWire::tag(tag);
        });
}

HttpResponse ForumTeamService::writeCategory(const HttpRequest& request, const Session& session, bool add)
{
    std::optional<QString> intro;
    std::optional<quint64> avatar;
    return writeNamedEntry(
        m_model, request, session, add, m_model.categories(), {QStringLiteral("分类名称已被使用"), QStringLiteral("分类不存在")},
        [&](const QJsonObject& body, bool* bad) {
            intro = teamText(body.value(QStringLiteral("intro")), bad);
            avatar = teamNumber(body.value(QStringLiteral("avatar")), bad);
        },
        [this] { return m_model.newCategoryId(); },
        [&](ForumCategory& category, quint64 id, const QString& name) {
            category = {id, name, intro.value_or(add ? QString() : category.intro), avatar.value_or(add ? 0 : category.avatar)};
            return ForumWire::category(category);
        });
}

HttpResponse ForumTeamService::deleteTagOrCategory(const HttpRequest& request, const Session& session, bool tag)
{
    ForumQuery query(request);
    const quint64 id = query.number(QStringLiteral("id"));
    if (!query.ok())
        return query.refusal();
    if (!m_model.isAdministrator(session.uid))
        return notAdministrator();
    const bool removed = tag ? m_model.tags().erase(id) > 0 : m_model.categories().erase(id) > 0;
    if (!removed)
        return forumBusinessError(forum_code::kUnknownCategoryOrTag, tag ? QStringLiteral("标签不存在") : QStringLiteral("分类不存在"));
    for (auto& [teamId, team] : m_model.teams())
        (tag ? team.tags : team.categories).removeAll(id);
    return messageReply(QStringLiteral("已删除"));
}

} // namespace devserver::detail
