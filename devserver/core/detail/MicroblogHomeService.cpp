#include "devserver/core/detail/MicroblogHomeService.h"

#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/RelationJson.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include "platform/Clock.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kTallyPrefix = QStringLiteral("/user_api/tally/");

// The form interface's clients read a refusal's text from "result"; "msg" says it as every
// other route does.
HttpResponse formRefusal(int status, const QString& text)
{
    return jsonReply(QJsonObject{{QStringLiteral("result"), text}, {QStringLiteral("msg"), text}}, status);
}

} // namespace

void MicroblogHomeService::addRoutes(MicroblogRoutes& routes)
{
    routes.addPrefix("GET", kTallyPrefix, [this](const HttpRequest& request, Session& session) { return tally(request, session); });
    routes.add("POST", QStringLiteral("/user_api/homevistor/"), [this](const HttpRequest& request, Session& session) { return visit(request, session); });
    routes.addOpen("POST", QStringLiteral("/api.php"), [this](const HttpRequest& request) { return signIn(request); });
}

HttpResponse MicroblogHomeService::tally(const HttpRequest& request, const Session& session) const
{
    ForumPath path(request, kTallyPrefix);
    const quint64 uid = path.number(QStringLiteral("uid"));
    if (!path.ok())
        return path.refusal();
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    qint64 topics = 0;
    quint64 latest = 0;
    for (const MicroblogTopic* topic : m_model.topics()) {
        if (topic->uid == uid) {
            ++topics;
            latest = topic->tid;
        }
    }
    return jsonReply(QJsonObject{{QStringLiteral("uid"), qint64(uid)},
                                 {QStringLiteral("nickname"), m_wire.nickname(uid)},
                                 {QStringLiteral("topics"), topics},
                                 {QStringLiteral("latest_tid"), qint64(latest)},
                                 {QStringLiteral("top_tid"), 0},
                                 {QStringLiteral("idols"), qint64(m_relations.idols(uid).size())},
                                 {QStringLiteral("fans"), qint64(m_relations.fans(uid).size())},
                                 {QStringLiteral("favs"), 0},
                                 {QStringLiteral("is_following"), m_relations.isFollowing(session.uid, uid) ? 1 : 0}});
}

HttpResponse MicroblogHomeService::visit(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto visited = RelationJson::idOf(form.field(QStringLiteral("fid")).value_or(QString()));
    if (!visited)
        return errorReply(400, QStringLiteral("fid 应为用户编号"));
    if (!m_directory.findUid(*visited))
        return errorReply(404, QStringLiteral("用户不存在"));
    if (*visited != session.uid)
        m_model.visit(session.uid, *visited);
    return jsonReply(QJsonObject{});
}

HttpResponse MicroblogHomeService::signIn(const HttpRequest& request)
{
    if (request.query().queryItemValue(QStringLiteral("mod")) != QLatin1String("alumnus_money")
        || request.query().queryItemValue(QStringLiteral("code")) != QLatin1String("sign"))
        return formRefusal(400, QStringLiteral("mod 或 code 不受支持"));
    if (!request.header("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"))
        return formRefusal(400, QStringLiteral("请求体应为 x-www-form-urlencoded 表单"));
    const RequestForm form = RequestForm::read(request);
    const auto field = [&form](const char* name) { return form.field(QLatin1String(name)).value_or(QString()); };
    if (!form.ok() || field("mode") != QLatin1String("alumnus_money") || field("code") != QLatin1String("sign"))
        return formRefusal(400, QStringLiteral("表单应有 mode=alumnus_money 和 code=sign"));
    if (field("__API__[app_key]") != kFormApiKey || field("__API__[app_secret]") != kFormApiSecret)
        return formRefusal(403, QStringLiteral("应用密钥不正确"));
    const auto uid = RelationJson::idOf(field("__API__[uid]"));
    const QString sid = field("__API__[sid]");
    if (!uid || sid.isEmpty() || !m_sessions.isLiveSessionOf(sid, *uid))
        return formRefusal(401, QStringLiteral("未登录或登录已过期"));
    const QDate today = platform::Clock::shared().now().date().addDays(m_dayOffset);
    const auto signedIn = m_model.signIn(*uid, today);
    if (!signedIn)
        return formRefusal(400, QStringLiteral("今天已经签过到了"));
    return jsonReply(QJsonObject{{QStringLiteral("result"), QJsonObject{{QStringLiteral("addcoin"), signedIn->added},
                                                                        {QStringLiteral("alumnus_coin"), signedIn->balance}}}});
}

} // namespace devserver::detail
