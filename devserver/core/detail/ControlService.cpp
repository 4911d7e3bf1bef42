#include "devserver/core/detail/ControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"


namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kUserSwitchesPrefix = QStringLiteral("/control/users/");
constexpr int kLongestStallMs = 10 * 60 * 1000;

std::optional<QList<std::uint16_t>> returnCodes(const QJsonValue& value)
{
    QList<std::uint16_t> codes;
    if (value.isUndefined())
        return codes;
    if (!value.isArray())
        return std::nullopt;
    for (const auto& code : value.toArray()) {
        const auto number = JsonReader::toUnsigned(code);
        if (!number || *number > 0xFFFF)
            return std::nullopt;
        codes.append(static_cast<std::uint16_t>(*number));
    }
    return codes;
}

// The path of a site ("server", the main one unless named) that a script or hold is for.
struct ScriptedPath {
    QString site;
    QString path;

    explicit ScriptedPath(JsonReader& reader)
        : site(reader.optionalText(QStringLiteral("server"), QStringLiteral("main")))
        , path(reader.text(QStringLiteral("path")))
    {
    }
    bool isValid() const
    {
        static const QStringList sites{QStringLiteral("main"), QStringLiteral("report1"), QStringLiteral("report2"),
                                       QStringLiteral("report3"), QStringLiteral("report4")};
        return sites.contains(site) && path.startsWith(QLatin1Char('/'));
    }
};

} // namespace

void ControlService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/control/endpoints"),
               [this](const HttpRequest&) { return jsonReply(m_parts.describeEndpoints()); });
    router.add("GET", QStringLiteral("/control/counts"),
               [this](const HttpRequest&) { return jsonReply(m_parts.traffic.counts()); });
    router.add("POST", QStringLiteral("/control/script"), [this](const HttpRequest& request) { return script(request); });
    router.add("POST", QStringLiteral("/control/hold"), [this](const HttpRequest& request) { return hold(request); });
    router.add("POST", QStringLiteral("/control/securitycentre"),
               [this](const HttpRequest& request) { return securityCentre(request); });
    router.add("GET", QStringLiteral("/control/captchas"), [this](const HttpRequest&) { return captchas(); });
    router.add("POST", QStringLiteral("/control/release"), [this](const HttpRequest& request) { return release(request); });
    router.add("POST", QStringLiteral("/control/sessions/expire"),
               [this](const HttpRequest& request) { return expireSessions(request); });
    router.add("GET", QStringLiteral("/control/reports"), [this](const HttpRequest&) {
        return jsonReply(QJsonObject{{QStringLiteral("reports"), m_parts.reports.received()}});
    });
    router.addPrefix("POST", kUserSwitchesPrefix, [this](const HttpRequest& request) { return userSwitches(request); });
}

HttpResponse ControlService::script(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const ScriptedPath target(reader);
    const auto times = reader.optionalUnsigned(QStringLiteral("times")).value_or(1);
    const auto status = reader.optionalUnsigned(QStringLiteral("status")).value_or(200);
    const auto stallMs = reader.optionalUnsigned(QStringLiteral("stallMs")).value_or(0);
    const QString fault = reader.optionalText(QStringLiteral("fault"));
    const bool chunked = reader.boolean(QStringLiteral("chunked"), false);
    const bool prefix = reader.boolean(QStringLiteral("prefix"), false);
    const QString contentType = reader.optionalText(QStringLiteral("contentType"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!target.isValid() || status < 100 || status > 599
        || stallMs > kLongestStallMs || times > 1000000)
        return errorReply(400, QStringLiteral("server、path、status、stallMs 或 times 超出范围"));

    auto scripted = replyWithBody(static_cast<int>(status), body->value(QStringLiteral("body")));
    if (!scripted)
        return errorReply(400, QStringLiteral("body 应为对象、列表或文本"));
    HttpResponse& reply = *scripted;
    // A body a real service would label JSON but that is none (cut short, empty) needs its
    // label: under text/plain a client refuses it before reading it.
    if (!contentType.isEmpty())
        reply.setHeader(QByteArrayLiteral("Content-Type"), contentType.toUtf8());
    if (fault == QLatin1String("reset"))
        reply.setFault(HttpResponse::Fault::ResetConnection);
    else if (fault == QLatin1String("close"))
        reply.setFault(HttpResponse::Fault::CloseWithoutReply);
    else if (!fault.isEmpty())
        return errorReply(400, QStringLiteral("fault 应为 \"reset\" 或 \"close\""));
    reply.setChunked(chunked);
    reply.setDelay(std::chrono::milliseconds(stallMs));
    m_parts.traffic.script(target.site, target.path, reply, static_cast<int>(times), prefix);
    return jsonReply(QJsonObject{});
}

HttpResponse ControlService::hold(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const ScriptedPath target(reader);
    const bool held = reader.boolean(QStringLiteral("held"), true);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!target.isValid())
        return errorReply(400, QStringLiteral("server 或 path 超出范围"));
    if (held) {
        m_parts.traffic.hold(target.site, target.path);
        return jsonReply(QJsonObject{{QStringLiteral("waiting"), m_parts.traffic.heldCount(target.site, target.path)}});
    }
    const QList<TrafficControls::HeldAnswer> answers = m_parts.traffic.letGo(target.site, target.path);
    for (const TrafficControls::HeldAnswer& waiting : answers)
        waiting.responder.respond(waiting.answer);
    return jsonReply(QJsonObject{{QStringLiteral("released"), answers.size()}});
}

HttpResponse ControlService::securityCentre(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const bool captchaOnInit = reader.boolean(QStringLiteral("captchaOnInit"), false);
    const QJsonObject next = reader.has(QStringLiteral("next")) ? reader.childObject(QStringLiteral("next")) : QJsonObject();
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const std::pair<const char*, std::uint16_t> exchanges[] = {{"init", SecurityCentreRequest::kInit},
                                                               {"captcha", SecurityCentreRequest::kCaptcha},
                                                               {"login", SecurityCentreRequest::kLogin}};
    QList<QList<std::uint16_t>> queued;
    for (const auto& [name, type] : exchanges) {
        const auto codes = returnCodes(next.value(QLatin1String(name)));
        if (!codes)
            return errorReply(400, QStringLiteral("next.%1 应为返回码的列表").arg(QLatin1String(name)));
        queued.append(*codes);
    }
    if (body->contains(QStringLiteral("captchaOnInit")))
        m_parts.securityCentre.setCaptchaOnInit(captchaOnInit);
    for (qsizetype i = 0; i < queued.size(); ++i)
        m_parts.securityCentre.queueReturnCodes(exchanges[i].second, queued.at(i));
    return jsonReply(QJsonObject{});
}

HttpResponse ControlService::captchas() const
{
    QJsonObject checkcodes;
    const auto& pending = m_parts.sessions.checkcodes();
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        checkcodes.insert(it.key(), it.value());
    return jsonReply(QJsonObject{{QStringLiteral("securitycentre"), m_parts.securityCentre.captchas()},
                                 {QStringLiteral("checkcode"), checkcodes}});
}

HttpResponse ControlService::release(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const bool backToDefault = reader.boolean(QStringLiteral("default"), false);
    const auto status = reader.optionalUnsigned(QStringLiteral("status")).value_or(200);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (status < 100 || status > 599)
        return errorReply(400, QStringLiteral("status 超出范围"));
    if (backToDefault) {
        m_parts.release.setReply(std::nullopt);
    } else {
        auto reply = replyWithBody(static_cast<int>(status), body->value(QStringLiteral("body")));
        if (!reply || !body->contains(QStringLiteral("body")))
            return errorReply(400, QStringLiteral("body 应为对象、列表或文本"));
        m_parts.release.setReply(std::move(*reply));
    }
    return jsonReply(QJsonObject{});
}

HttpResponse ControlService::expireSessions(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString sid = reader.optionalText(QStringLiteral("sid"));
    const bool tickets = reader.boolean(QStringLiteral("tickets"), false);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const int expired = m_parts.sessions.expire(sid);
    const int revoked = tickets ? m_parts.sessions.revokeTickets() : 0;
    return jsonReply(QJsonObject{{QStringLiteral("expired"), expired}, {QStringLiteral("revokedTickets"), revoked}});
}

HttpResponse ControlService::userSwitches(const HttpRequest& request)
{
    const auto uid = JsonReader::toUnsigned(request.path().mid(kUserSwitchesPrefix.size()));
    const auto body = jsonObjectBody(request);
    if (!uid)
        return errorReply(400, QStringLiteral("路径应以用户编号结尾：/control/users/<uid>"));
    if (!body)
        return notAnObjectReply();
    const Directory::Member member = m_parts.directory.findUid(*uid);
    if (!member)
        return errorReply(404, QStringLiteral("没有用户 %1").arg(*uid));
    JsonReader reader(*body);
    const bool guided = reader.boolean(QStringLiteral("guided"), member.identity->guided);
    const bool boundMobile = reader.boolean(QStringLiteral("boundMobile"), member.person->boundMobile);
    const bool locked = reader.boolean(QStringLiteral("locked"), member.person->locked);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    member.identity->guided = guided;
    member.person->boundMobile = boundMobile;
    member.person->locked = locked;
    return jsonReply(QJsonObject{});
}

} // namespace devserver::detail
