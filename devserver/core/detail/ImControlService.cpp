#include "devserver/core/detail/ImControlService.h"

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ImGroups.h"
#include "devserver/core/detail/ImPushOrders.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/LookupServer.h"

#include <QJsonArray>

#include <functional>
#include <optional>
#include <variant>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

HttpResponse notRunning()
{
    return errorReply(503, QStringLiteral("IM 服务器和服务器查询正在停止"));
}

QJsonObject describe(const im::ImConnectionInfo& info)
{
    return {{QStringLiteral("id"), QString::number(info.id)},
            {QStringLiteral("peer"), info.peer},
            {QStringLiteral("stage"), im::ImConnectionInfo::stageName(info.stage)},
            {QStringLiteral("uid"), QString::number(info.uid)},
            {QStringLiteral("point"), QString::number(info.point)},
            {QStringLiteral("pointDescription"), info.pointDescription},
            {QStringLiteral("status"), info.status},
            {QStringLiteral("pushToken"), info.pushToken},
            {QStringLiteral("connectedAt"), info.connectedAt.toString(Qt::ISODate)}};
}

// Hands the control's JSON body and its unsigned number `key` to `act`; a body that is not an
// object or lacks the number is answered 400.
HttpResponse withUnsigned(const HttpRequest& request, const QString& key,
                          const std::function<HttpResponse(const QJsonObject& body, quint64 number)>& act)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 number = reader.unsignedNumber(key);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    return act(*body, number);
}

// The Boolean member `key` of a control's body; nothing when it is missing or not a Boolean.
std::optional<bool> booleanMember(const QJsonObject& body, const QString& key)
{
    const QJsonValue value = body.value(key);
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

HttpResponse notBoolean(const QString& key)
{
    return errorReply(400, QStringLiteral("%1 应为 true 或 false").arg(key));
}

// The reply to a push handed to the IM server: it is done on the server's queue.
HttpResponse queuedReply(const platform::Status& status)
{
    if (!status)
        return errorReply(400, status.error().localizedDescription());
    return jsonReply(QJsonObject{{QStringLiteral("queued"), true}});
}

// Reads a control's JSON body with `read`; answers the value, or the 400 reply.
template<typename Read>
auto readOrder(const HttpRequest& request, Read read) -> std::variant<decltype(read(std::declval<JsonReader&>())), HttpResponse>
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    auto order = read(reader);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    return order;
}

} // namespace

void ImControlService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/control/im/connections"), [this](const HttpRequest&) { return connections(); });
    router.add("POST", QStringLiteral("/control/im/drop"), [this](const HttpRequest& request) { return drop(request); });
    router.add("POST", QStringLiteral("/control/im/answering"),
               [this](const HttpRequest& request) { return answering(request); });
    router.add("POST", QStringLiteral("/control/im/push"), [this](const HttpRequest& request) { return push(request); });
    router.add("POST", QStringLiteral("/control/im/post"), [this](const HttpRequest& request) { return post(request); });
    router.add("POST", QStringLiteral("/control/im/join-request"),
               [this](const HttpRequest& request) { return joinRequest(request); });
    router.add("POST", QStringLiteral("/control/lookup"), [this](const HttpRequest& request) { return pauseLookup(request); });
    router.add("POST", QStringLiteral("/control/im/answer-next"),
               [this](const HttpRequest& request) { return answerNext(request); });
    router.add("POST", QStringLiteral("/control/im/alive-check"),
               [this](const HttpRequest& request) { return aliveCheck(request); });
    router.add("GET", QStringLiteral("/control/im/alive-checks"), [this](const HttpRequest&) { return aliveCheckEchoes(); });
}

void ImControlService::attach(im::ImServer* im, im::LookupServer* lookup)
{
    m_im = im;
    m_lookup = lookup;
}

HttpResponse ImControlService::connections() const
{
    if (!m_im)
        return notRunning();
    QJsonArray connections;
    for (const auto& info : m_im->connections())
        connections.append(describe(info));
    return jsonReply(QJsonObject{{QStringLiteral("connections"), connections}});
}

HttpResponse ImControlService::drop(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    return withUnsigned(request, QStringLiteral("uid"), [this](const QJsonObject&, quint64 uid) {
        return jsonReply(QJsonObject{{QStringLiteral("dropped"), m_im->dropUser(uid)}});
    });
}

HttpResponse ImControlService::answering(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    return withUnsigned(request, QStringLiteral("command"), [this](const QJsonObject& body, quint64 command) {
        if (command > 0xFFFF)
            return errorReply(400, QStringLiteral("command 应为 0 到 65535 的命令字"));
        const QString answerKey = QStringLiteral("answer");
        const auto answer = booleanMember(body, answerKey);
        if (!answer)
            return notBoolean(answerKey);
        m_im->setAnswering(static_cast<quint16>(command), *answer);
        QJsonArray unanswered;
        for (quint16 each : m_im->unansweredCommands())
            unanswered.append(each);
        return jsonReply(QJsonObject{{QStringLiteral("unanswered"), unanswered}});
    });
}

HttpResponse ImControlService::push(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    auto order = readOrder(request, ImPushOrders::readPush);
    if (auto* refusal = std::get_if<HttpResponse>(&order))
        return *refusal;
    auto& push = std::get<ImPushOrders::Push>(order);
    if (!m_directory.findUid(push.uid))
        return errorReply(404, QStringLiteral("没有用户 %1").arg(push.uid));
    if (auto* message = std::get_if<im::ImServerMessage>(&push.packet))
        return queuedReply(m_im->pushServerMessage(push.uid, std::move(*message)));
    return queuedReply(m_im->pushGroupPacket(push.uid, std::get<im::ImGroupPacket>(std::move(push.packet))));
}

HttpResponse ImControlService::post(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    auto order = readOrder(request, ImPushOrders::readPost);
    if (auto* refusal = std::get_if<HttpResponse>(&order))
        return *refusal;
    auto& message = std::get<im::ImGroupMessage>(order);
    if (!m_directory.findUid(message.sender))
        return errorReply(404, QStringLiteral("没有用户 %1").arg(message.sender));
    if (!ImGroups::members(m_directory, message.gid, message.groupType))
        return errorReply(404, QStringLiteral("没有类型 %2 的群 %1").arg(message.gid).arg(message.groupType));
    return queuedReply(m_im->postGroupMessage(std::move(message)));
}

HttpResponse ImControlService::joinRequest(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    auto order = readOrder(request, ImPushOrders::readJoinRequest);
    if (auto* refusal = std::get_if<HttpResponse>(&order))
        return *refusal;
    auto& join = std::get<im::ImJoinRequest>(order);
    if (!m_directory.findUid(join.applicant))
        return errorReply(404, QStringLiteral("没有用户 %1").arg(join.applicant));
    const auto members = ImGroups::members(m_directory, join.gid, join.groupType);
    if (!members)
        return errorReply(404, QStringLiteral("没有类型为 %2 的群 %1").arg(join.gid).arg(join.groupType));
    if (!ImGroups::owner(m_directory, join.gid, join.groupType))
        return errorReply(409, QStringLiteral("群 %1 没有可以询问的群主").arg(join.gid));
    if (members->contains(join.applicant))
        return errorReply(409, QStringLiteral("用户 %1 已在群 %2 中").arg(join.applicant).arg(join.gid));
    return queuedReply(m_im->requestToJoin(std::move(join)));
}

HttpResponse ImControlService::pauseLookup(const HttpRequest& request)
{
    if (!m_lookup)
        return notRunning();
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const QString pausedKey = QStringLiteral("paused");
    const auto paused = booleanMember(*body, pausedKey);
    if (!paused)
        return notBoolean(pausedKey);
    m_lookup->setPaused(*paused);
    return jsonReply(QJsonObject{{pausedKey, *paused}});
}

HttpResponse ImControlService::answerNext(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    struct Order {
        quint64 command = 0;
        quint64 status = 0;
        quint64 times = 0;
    };
    auto order = readOrder(request, [](JsonReader& reader) {
        return Order{reader.unsignedNumber(QStringLiteral("command")), reader.unsignedNumber(QStringLiteral("status")),
                     reader.optionalUnsigned(QStringLiteral("times")).value_or(1)};
    });
    if (auto* refusal = std::get_if<HttpResponse>(&order))
        return *refusal;
    const auto& answer = std::get<Order>(order);
    if (answer.command > 0xFFFF || answer.status > 0xFFFF || answer.times > 1000000)
        return errorReply(400, QStringLiteral("command 和 status 应为 0 到 65535，times 至多 1000000"));
    m_im->scriptStatus(quint16(answer.command), quint16(answer.status), int(answer.times));
    return jsonReply(QJsonObject{{QStringLiteral("scripted"), true}});
}

HttpResponse ImControlService::aliveCheck(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    struct Order {
        quint64 uid = 0;
        QString gid;
        quint64 groupType = 0;
    };
    auto order = readOrder(request, [](JsonReader& reader) {
        return Order{reader.unsignedNumber(QStringLiteral("uid")), reader.text(QStringLiteral("gid")),
                     reader.optionalUnsigned(QStringLiteral("groupType")).value_or(0)};
    });
    if (auto* refusal = std::get_if<HttpResponse>(&order))
        return *refusal;
    auto& check = std::get<Order>(order);
    if (check.groupType > 0xFFFF)
        return errorReply(400, QStringLiteral("groupType 应为 0 到 65535"));
    if (!m_directory.findUid(check.uid))
        return errorReply(404, QStringLiteral("没有用户 %1").arg(check.uid));
    return queuedReply(m_im->sendAliveCheck(check.uid, check.gid, quint16(check.groupType)));
}

HttpResponse ImControlService::aliveCheckEchoes() const
{
    if (!m_im)
        return notRunning();
    QJsonArray echoes;
    for (const auto& echo : m_im->aliveCheckEchoes()) {
        echoes.append(QJsonObject{{QStringLiteral("uid"), QString::number(echo.uid)},
                                  {QStringLiteral("point"), QString::number(echo.point)},
                                  {QStringLiteral("gid"), echo.gid},
                                  {QStringLiteral("groupType"), echo.groupType},
                                  {QStringLiteral("at"), echo.at.toString(Qt::ISODateWithMs)}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("echoes"), echoes}});
}

} // namespace devserver::detail
