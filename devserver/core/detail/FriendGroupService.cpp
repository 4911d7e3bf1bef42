#include "devserver/core/detail/FriendGroupService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kLargestMemberPage = 200;
constexpr int kLongestName = 20;

HttpResponse done()
{
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("操作成功")}});
}

// A group name as a body gives it: 1 to 20 characters, not only blanks.
QString groupName(JsonReader& reader, const QString& key)
{
    const QString name = reader.text(key);
    if (reader.ok() && (name.trimmed().isEmpty() || name.size() > kLongestName))
        reader.fail(QStringLiteral("%1 应为 1 到 %2 个字").arg(key).arg(kLongestName));
    return name;
}

quint32 tagidOf(JsonReader& reader, const QString& key = QStringLiteral("tagid"))
{
    const quint64 tagid = reader.unsignedNumber(key);
    if (tagid > std::numeric_limits<quint32>::max())
        reader.fail(QStringLiteral("tagid 超出范围"));
    return quint32(tagid);
}

HttpResponse refusalOf(FriendGroups::Outcome outcome, int nameTakenStatus)
{
    if (outcome == FriendGroups::Outcome::NameTaken)
        return errorReply(nameTakenStatus, QStringLiteral("分组名称已存在"));
    if (outcome == FriendGroups::Outcome::NoSuchGroup)
        return errorReply(404, QStringLiteral("分组不存在"));
    return done();
}

} // namespace

void FriendGroupService::addRoutes(RelationRoutes& router)
{
    using Handler = HttpResponse (FriendGroupService::*)(const HttpRequest&, const Session&);
    const auto route = [&](const QString& path, Handler handler) {
        router.addWithSession("POST", path, [this, handler](const HttpRequest& request, Session& session) { return (this->*handler)(request, session); });
    };
    router.addWithSession("GET", QStringLiteral("/friend/list"), [this](const HttpRequest&, Session& session) { return list(session); });
    router.addWithSession("GET", QStringLiteral("/friend/listmember"),
                          [this](const HttpRequest& request, Session& session) { return members(request, session); });
    route(QStringLiteral("/friend/add"), &FriendGroupService::add);
    route(QStringLiteral("/friend/modi"), &FriendGroupService::rename);
    route(QStringLiteral("/friend/del"), &FriendGroupService::remove);
    route(QStringLiteral("/friend/friendapply"), &FriendGroupService::apply);
    route(QStringLiteral("/friend/friendagree"), &FriendGroupService::agree);
    route(QStringLiteral("/friend/followadd"), &FriendGroupService::followAdd);
    route(QStringLiteral("/friend/followdel"), &FriendGroupService::followDel);
    route(QStringLiteral("/friend/api/friend/tagops"), &FriendGroupService::tagOperations);
    route(QStringLiteral("/friend/api/friend/move"), &FriendGroupService::move);
}

std::optional<HttpResponse> FriendGroupService::refuseFriend(quint64 uid, const Session& session) const
{
    if (uid == session.uid)
        return errorReply(400, QStringLiteral("不能和自己做好友"));
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    return std::nullopt;
}

std::variant<FriendGroupService::Target, HttpResponse> FriendGroupService::readTarget(const HttpRequest& request, const Session& session,
                                                                                      bool withGroup) const
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    Target target;
    target.uid = reader.unsignedNumber(QStringLiteral("fid"));
    if (withGroup)
        target.tagid = tagidOf(reader);
    reader.optionalText(QStringLiteral("note"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (auto refusal = refuseFriend(target.uid, session))
        return *refusal;
    if (!withGroup || m_groups.hasGroup(session.uid, target.tagid))
        return target;
    return errorReply(404, QStringLiteral("分组不存在"));
}

HttpResponse FriendGroupService::list(const Session& session) const
{
    QJsonArray data;
    for (const FriendGroup& group : m_groups.groups(session.uid))
        data.append(QJsonObject{{QStringLiteral("tagid"), qint64(group.tagid)}, {QStringLiteral("tagname"), group.name}});
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}});
}

HttpResponse FriendGroupService::members(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 offset = query.number(QStringLiteral("pos"));
    const int size = query.pageSize(QStringLiteral("size"), 50, kLargestMemberPage);
    query.flag(QStringLiteral("getfollow"));
    if (!query.ok())
        return query.refusal();
    const std::vector<FriendMembership>& all = m_groups.memberships(session.uid);
    QJsonArray friends;
    for (quint64 i = offset; i < all.size() && i < offset + quint64(size); ++i) {
        const Directory::Member member = m_directory.findUid(all.at(i).uid);
        QJsonObject entry = member ? ProfileJson::profile(m_directory, *member.person, *member.identity) : QJsonObject{};
        entry.insert(QStringLiteral("uid"), qint64(all.at(i).uid));
        entry.insert(QStringLiteral("tagid"), qint64(all.at(i).tagid));
        friends.append(entry);
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(all.size())},
                                 {QStringLiteral("tags"), QJsonObject{{QStringLiteral("friends"), friends}}}});
}

HttpResponse FriendGroupService::add(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString name = groupName(reader, QStringLiteral("tagtitle"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const auto tagid = m_groups.add(session.uid, name);
    if (!tagid)
        return errorReply(409, QStringLiteral("分组名称已存在"));
    return jsonReply(QJsonObject{{QStringLiteral("tagid"), qint64(*tagid)}});
}

HttpResponse FriendGroupService::rename(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString name = groupName(reader, QStringLiteral("tagname"));
    const quint32 tagid = tagidOf(reader);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    return refusalOf(m_groups.rename(session.uid, tagid, name), 409);
}

HttpResponse FriendGroupService::remove(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint32 tagid = tagidOf(reader);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    return refusalOf(m_groups.remove(session.uid, tagid), 409);
}

HttpResponse FriendGroupService::apply(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    if (!body->value(QStringLiteral("fid")).isArray()) {
        const quint64 uid = reader.unsignedNumber(QStringLiteral("fid"));
        reader.optionalText(QStringLiteral("note"));
        if (!reader.ok())
            return errorReply(400, reader.problem());
        if (auto refusal = refuseFriend(uid, session))
            return *refusal;
        m_groups.addRequest(uid, session.uid);
        return done();
    }
    const QJsonArray ids = reader.array(QStringLiteral("fid"));
    if (reader.text(QStringLiteral("flag")) != QLatin1String("auto") && reader.ok())
        reader.fail(QStringLiteral("flag 应为 \"auto\""));
    QList<quint64> uids;
    for (const QJsonValue& id : ids) {
        const auto uid = id.isDouble() ? JsonReader::toUnsigned(id) : std::nullopt;
        if (!uid)
            reader.fail(QStringLiteral("fid 应为用户编号的列表"));
        else
            uids.append(*uid);
    }
    if (!reader.ok())
        return errorReply(400, reader.problem());
    for (quint64 uid : uids)
        if (auto refusal = refuseFriend(uid, session))
            return *refusal;
    // The guide's automatic application makes them friends at once: followed and filed.
    for (quint64 uid : uids)
        followAndFile(session.uid, uid, FriendGroups::kDefaultGroup);
    return done();
}

HttpResponse FriendGroupService::agree(const HttpRequest& request, const Session& session)
{
    const auto target = readTarget(request, session, true);
    if (const auto* refusal = std::get_if<HttpResponse>(&target))
        return *refusal;
    const auto [uid, tagid] = std::get<Target>(target);
    if (!m_groups.takeRequest(session.uid, uid))
        return errorReply(404, QStringLiteral("没有这个好友请求"));
    m_groups.file(session.uid, uid, tagid);
    return done();
}

HttpResponse FriendGroupService::followAdd(const HttpRequest& request, const Session& session)
{
    const auto target = readTarget(request, session, true);
    if (const auto* refusal = std::get_if<HttpResponse>(&target))
        return *refusal;
    const auto [uid, tagid] = std::get<Target>(target);
    followAndFile(session.uid, uid, tagid);
    return done();
}

void FriendGroupService::followAndFile(quint64 owner, quint64 uid, quint32 tagid)
{
    m_relations.follow(owner, uid, platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    m_groups.file(owner, uid, tagid);
}

HttpResponse FriendGroupService::followDel(const HttpRequest& request, const Session& session)
{
    const auto target = readTarget(request, session, false);
    if (const auto* refusal = std::get_if<HttpResponse>(&target))
        return *refusal;
    m_groups.unfile(session.uid, std::get<Target>(target).uid);
    return done();
}

HttpResponse FriendGroupService::tagOperations(const HttpRequest& request, const Session& session)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body());
    if (!document.isArray())
        return errorReply(400, QStringLiteral("请求体应为 JSON 列表"));
    QList<FriendGroups::TagOperation> operations;
    for (const QJsonValue& value : document.array()) {
        JsonReader reader(value.toObject(), QStringLiteral("第 %1 项操作").arg(operations.size() + 1));
        const QString op = reader.text(QStringLiteral("op"));
        FriendGroups::TagOperation operation;
        operation.tagid = tagidOf(reader);
        if (op == QLatin1String("u"))
            operation.name = groupName(reader, QStringLiteral("tagname"));
        else if (op == QLatin1String("d"))
            operation.kind = FriendGroups::TagOperation::Delete;
        else
            reader.fail(QStringLiteral("op 应为 \"u\" 或 \"d\""));
        if (!value.isObject() || !reader.ok())
            return errorReply(400, value.isObject() ? reader.problem() : QStringLiteral("每项应为 JSON 对象"));
        operations.append(operation);
    }
    return refusalOf(m_groups.apply(session.uid, operations), 407);
}

HttpResponse FriendGroupService::move(const HttpRequest& request, const Session& session)
{
    const auto target = readTarget(request, session, true);
    if (const auto* refusal = std::get_if<HttpResponse>(&target))
        return *refusal;
    const auto [uid, tagid] = std::get<Target>(target);
    m_groups.move(session.uid, uid, tagid);
    return done();
}

} // namespace devserver::detail
