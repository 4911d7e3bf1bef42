#include "devserver/core/detail/PublicControlService.h"

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PublicDocuments.h"
#include "devserver/core/detail/Replies.h"

#include "devserver/im/ImServer.h"

#include "platform/Clock.h"
#include "platform/Log.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr quint64 kMostOfflinePerAccount = 1000;
constexpr quint64 kLongestPublicLatencyMs = 60000;

quint32 nowSeconds()
{
    return quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
}

HttpResponse imStopping()
{
    return errorReply(503, QStringLiteral("IM 服务器正在停止"));
}

// Runs `act` with a reader of the control's JSON body; a body that is no object, or whose
// reads failed, is answered 400.
HttpResponse withBody(const HttpRequest& request, const std::function<HttpResponse(JsonReader&)>& act)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    HttpResponse reply = act(reader);
    return reader.ok() ? reply : errorReply(400, reader.problem());
}

HttpResponse queued(const platform::Status& status)
{
    if (!status)
        return errorReply(400, status.error().localizedDescription());
    return jsonReply(QJsonObject{{QStringLiteral("queued"), true}});
}

} // namespace

void PublicControlService::addRoutes(ServiceRouter& router)
{
    const auto route = [this, &router](const QString& path, HttpResponse (PublicControlService::*handler)(const HttpRequest&)) {
        router.add("POST", path, [this, handler](const HttpRequest& request) { return (this->*handler)(request); });
    };
    route(QStringLiteral("/control/psp/push"), &PublicControlService::push);
    route(QStringLiteral("/control/psp/offline"), &PublicControlService::offline);
    route(QStringLiteral("/control/psp/change"), &PublicControlService::change);
    route(QStringLiteral("/control/psp/deregister"), &PublicControlService::deregister);
    route(QStringLiteral("/control/psp/subscription"), &PublicControlService::subscription);
    route(QStringLiteral("/control/psp/platform"), &PublicControlService::platform);
}

void PublicControlService::attach(im::ImServer* im)
{
    m_im = im;
    if (!m_im || m_historiesHanded)
        return;
    m_historiesHanded = true;
    for (const PublicAccount& account : m_platform.accounts()) {
        for (const auto& [time, document] : PublicDocuments::history(account, m_rest.base())) {
            if (auto status = m_im->pushPublicMessage({account.pspid, im::ImPublicMessage::kApplication, 0, time, document});
                !status)
                LOG_ERROR(u"psp: the history of account %@ is not kept: %@", account.pspid,
                          status.error().localizedDescription());
        }
    }
}

HttpResponse PublicControlService::push(const HttpRequest& request)
{
    if (!m_im)
        return imStopping();
    return withBody(request, [this](JsonReader& reader) {
        const QString pspid = reader.text(QStringLiteral("pspid"));
        const qint64 type = reader.integer(QStringLiteral("type"));
        const quint64 uid = reader.optionalUnsigned(QStringLiteral("uid")).value_or(0);
        const quint64 ackKind = reader.optionalUnsigned(QStringLiteral("ackKind"))
                                    .value_or(uid == 0 ? im::ImPublicMessage::kApplication : im::ImPublicMessage::kUser);
        const qint64 part = reader.has(QStringLiteral("part")) ? reader.integer(QStringLiteral("part")) : 1;
        const QString text = reader.optionalText(QStringLiteral("text"));
        const bool several = reader.boolean(QStringLiteral("several"), false);
        if (!reader.ok())
            return HttpResponse();
        if (ackKind > 1 || part < 1 || part > 4)
            return errorReply(400, QStringLiteral("ackKind 应为 0 或 1，part 应为 1 到 4"));
        const PublicAccount* account = m_platform.find(pspid);
        if (!account)
            return errorReply(404, QStringLiteral("没有公众号 %1").arg(pspid));
        if (uid != 0 && !m_directory.findUid(uid))
            return errorReply(404, QStringLiteral("没有用户 %1").arg(uid));
        if (account->isDeregistered())
            return errorReply(409, QStringLiteral("公众号 %1 已注销，不再发送消息").arg(pspid));
        if (uid != 0 && !m_platform.follows(uid, *account))
            return errorReply(409, QStringLiteral("用户 %1 没有关注公众号 %2").arg(uid).arg(pspid));

        const quint32 time = nowSeconds();
        std::optional<QByteArray> document;
        if (type == PublicDocuments::kNotification)
            document = PublicDocuments::notification(time, int(part));
        else if (type == PublicDocuments::kText && !text.isEmpty())
            document = PublicDocuments::text(time, text);
        else
            document = PublicDocuments::sample(int(type), *account, m_rest.base(), time, several);
        if (!document)
            return errorReply(400, QStringLiteral("类型 %1 不是公众号发送的消息类型").arg(type));
        return queued(m_im->pushPublicMessage({pspid, quint8(ackKind), uid, time, *document}));
    });
}

HttpResponse PublicControlService::offline(const HttpRequest& request)
{
    if (!m_im)
        return imStopping();
    return withBody(request, [this](JsonReader& reader) {
        const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
        const quint64 accounts = reader.unsignedNumber(QStringLiteral("accounts"));
        const quint64 count = reader.unsignedNumber(QStringLiteral("count"));
        if (!reader.ok())
            return HttpResponse();
        if (accounts == 0 || count == 0 || count > kMostOfflinePerAccount)
            return errorReply(400, QStringLiteral("accounts 至少为 1，count 应为 1 到 %1").arg(kMostOfflinePerAccount));
        if (!m_directory.findUid(uid))
            return errorReply(404, QStringLiteral("没有用户 %1").arg(uid));
        QList<const PublicAccount*> followed;
        for (const PublicAccount& account : m_platform.accounts()) {
            if (m_platform.follows(uid, account) && !account.isDeregistered() && quint64(followed.size()) < accounts)
                followed.append(&account);
        }
        if (quint64(followed.size()) < accounts)
            return errorReply(409, QStringLiteral("用户 %1 关注了 %2 个服务中的公众号").arg(uid).arg(followed.size()));

        // Application and user messages in turn, so that both kinds come.
        const quint32 time = nowSeconds();
        QJsonArray ids;
        for (const PublicAccount* account : followed) {
            for (quint64 i = 0; i < count; ++i) {
                const QByteArray document =
                    PublicDocuments::text(time, QStringLiteral("%1 的离线消息 %2/%3").arg(account->name).arg(i + 1).arg(count));
                const quint8 kind = i % 2 == 0 ? im::ImPublicMessage::kApplication : im::ImPublicMessage::kUser;
                if (auto status = m_im->pushPublicMessage({account->pspid, kind, uid, time, document}); !status)
                    return queued(status);
            }
            ids.append(account->pspid);
        }
        return jsonReply(QJsonObject{{QStringLiteral("accounts"), ids}, {QStringLiteral("stored"), qint64(accounts * count)}});
    });
}

HttpResponse PublicControlService::change(const HttpRequest& request)
{
    if (!m_im)
        return imStopping();
    return withBody(request, [this](JsonReader& reader) {
        const QString pspid = reader.text(QStringLiteral("pspid"));
        const QString part = reader.text(QStringLiteral("part"));
        if (!reader.ok())
            return HttpResponse();
        PublicAccount* account = m_platform.find(pspid);
        if (!account)
            return errorReply(404, QStringLiteral("没有公众号 %1").arg(pspid));
        if (part == QLatin1String("data")) {
            const QString name = reader.optionalText(QStringLiteral("name"), account->name);
            const QString description = reader.optionalText(QStringLiteral("description"), account->description);
            if (!reader.ok() || name.isEmpty())
                return errorReply(400, reader.ok() ? QStringLiteral("公众号需要名称") : reader.problem());
            account->name = name;
            account->description = description;
            return queued(notifyFollowers(*account, PublicDocuments::kDataChanged));
        }
        if (part == QLatin1String("logo")) {
            ++account->logoVersion;
            return queued(notifyFollowers(*account, PublicDocuments::kLogoChanged));
        }
        if (part == QLatin1String("menu")) {
            const QJsonArray menu = reader.array(QStringLiteral("menu"));
            QSet<QString> keys;
            const QString problem = reader.ok() ? PublicAccountSeed::checkMenu(menu, &keys) : QString();
            if (!reader.ok() || !problem.isEmpty())
                return errorReply(400, problem.isEmpty() ? reader.problem() : problem);
            account->menu = menu;
            return queued(notifyFollowers(*account, PublicDocuments::kMenuChanged));
        }
        return errorReply(400, QStringLiteral("part 应为 \"data\"、\"logo\" 或 \"menu\""));
    });
}

HttpResponse PublicControlService::deregister(const HttpRequest& request)
{
    if (!m_im)
        return imStopping();
    return withBody(request, [this](JsonReader& reader) {
        const QString pspid = reader.text(QStringLiteral("pspid"));
        if (!reader.ok())
            return HttpResponse();
        PublicAccount* account = m_platform.find(pspid);
        if (!account)
            return errorReply(404, QStringLiteral("没有公众号 %1").arg(pspid));
        if (account->isDeregistered())
            return errorReply(409, QStringLiteral("公众号 %1 已经注销").arg(pspid));
        account->status = PublicAccount::kDeregistered;
        return queued(notifyFollowers(*account, PublicDocuments::kWithdrawn));
    });
}

HttpResponse PublicControlService::subscription(const HttpRequest& request)
{
    if (!m_im)
        return imStopping();
    return withBody(request, [this](JsonReader& reader) {
        const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
        const QString pspid = reader.text(QStringLiteral("pspid"));
        if (!reader.has(QStringLiteral("subscribed")))
            reader.fail(QStringLiteral("subscribed 应为 true 或 false"));
        const bool subscribed = reader.boolean(QStringLiteral("subscribed"), false);
        if (!reader.ok())
            return HttpResponse();
        if (!m_directory.findUid(uid))
            return errorReply(404, QStringLiteral("没有用户 %1").arg(uid));
        const quint16 status = subscribed ? m_platform.subscribe(uid, pspid) : m_platform.unsubscribe(uid, pspid);
        if (status == 404)
            return errorReply(404, QStringLiteral("没有公众号 %1").arg(pspid));
        if (status != 200)
            return errorReply(409, subscribed ? QStringLiteral("公众号 %1 已注销").arg(pspid)
                                              : QStringLiteral("公众号 %1 是必须关注的").arg(pspid));
        m_im->notifyPublicSubscription(uid, pspid, subscribed);
        return jsonReply(QJsonObject{{QStringLiteral("subscribed"), subscribed}});
    });
}

HttpResponse PublicControlService::platform(const HttpRequest& request)
{
    return withBody(request, [this](JsonReader& reader) {
        const QByteArray contentType = reader.optionalText(QStringLiteral("contentType"), QString::fromLatin1(m_rest.contentType())).toLatin1();
        const QString pspidForm = reader.optionalText(QStringLiteral("pspid"), m_rest.pspidAsNumber() ? QStringLiteral("number") : QStringLiteral("text"));
        const quint64 latency = reader.optionalUnsigned(QStringLiteral("latencyMs")).value_or(quint64(m_rest.latency().count()));
        if (!reader.ok())
            return HttpResponse();
        if (!PublicPlatformService::kContentTypes.contains(contentType) || latency > kLongestPublicLatencyMs
            || (pspidForm != QLatin1String("number") && pspidForm != QLatin1String("text")))
            return errorReply(400, QStringLiteral("contentType must be application/json, text/json, text/javascript or "
                                                  "text/plain, pspid \"number\" or \"text\", latencyMs 0 to %1")
                                       .arg(kLongestPublicLatencyMs));
        m_rest.setContentType(contentType);
        m_rest.setPspidAsNumber(pspidForm == QLatin1String("number"));
        m_rest.setLatency(std::chrono::milliseconds(latency));
        return jsonReply(QJsonObject{{QStringLiteral("contentType"), QString::fromLatin1(contentType)},
                                     {QStringLiteral("pspid"), pspidForm},
                                     {QStringLiteral("latencyMs"), qint64(latency)}});
    });
}

platform::Status PublicControlService::notifyFollowers(const PublicAccount& account, int part)
{
    const quint32 time = nowSeconds();
    return m_im->pushPublicMessage({account.pspid, im::ImPublicMessage::kApplication, 0, time,
                             PublicDocuments::notification(time, part)});
}

} // namespace devserver::detail
