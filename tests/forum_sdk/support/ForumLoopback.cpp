#include "support/ForumLoopback.h"

#include "forum_sdk/ForumServiceManager.h"

#include "foundation/network/TrustedCertificates.h"

namespace forumtest {

ForumLoopback::ForumLoopback(bool trusted)
    : m_authority(loopback_http::TestCertificateAuthority::create())
{
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = m_authority.serverConfiguration();
    m_server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
    m_server->listen();
    if (trusted)
        TrustedCertificates::addCACertificates({m_authority.caCertificate()});
    // Reading the system's authorities takes a while; it happens here, not inside a wait.
    TrustedCertificates::sslConfiguration();
    m_server->setFallback([this](const loopback_http::HttpRequest& request) {
        std::lock_guard lock(m_mutex);
        return m_answers.value(request.path(), loopback_http::HttpResponse::json(QJsonObject{}));
    });
}

void ForumLoopback::trust()
{
    TrustedCertificates::addCACertificates({m_authority.caCertificate()});
}

void ForumLoopback::answer(const QString& path, const loopback_http::HttpResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_answers.insert(path, response);
}

void ForumLoopback::answer(const QString& path, const QJsonDocument& reply, int status)
{
    answer(path, loopback_http::HttpResponse::json(reply, status));
}

void ForumLoopback::hold(const QString& path)
{
    m_server->route(QByteArray(), path, [this](const loopback_http::HttpRequest& request, loopback_http::HttpResponder responder) {
        std::lock_guard lock(m_mutex);
        m_held.emplace_back(request, std::move(responder));
    });
}

bool ForumLoopback::release(const loopback_http::HttpResponse& response)
{
    std::unique_lock lock(m_mutex);
    if (m_held.empty())
        return false;
    loopback_http::HttpResponder responder = std::move(m_held.front().second);
    m_held.pop_front();
    lock.unlock();
    return responder.respond(response);
}

bool ForumLoopback::release(const QJsonDocument& reply)
{
    return release(loopback_http::HttpResponse::json(reply));
}

void ForumLoopback::releaseAll(const std::function<loopback_http::HttpResponse(const loopback_http::HttpRequest&)>& reply)
{
    std::deque<std::pair<loopback_http::HttpRequest, loopback_http::HttpResponder>> held;
    {
        std::lock_guard lock(m_mutex);
        held.swap(m_held);
    }
    for (auto& [request, responder] : held)
        responder.respond(reply(request));
}

int ForumLoopback::heldCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_held.size());
}

void configureSdk(const QUrl& baseUrl, const Identity& identity)
{
    ForumSDKConfiguration configuration;
    configuration.setUid(identity.uid);
    configuration.setSessionId(identity.sessionId);
    configuration.setBaseUrl(baseUrl.toString());
    configuration.setTimeout(60);
    configuration.setTagId(identity.tagId);
    configuration.setCloudId(identity.cloudId);
    configuration.setAppId(identity.appId);
    configuration.setApiKey(identity.apiKey);
    ForumServiceManager::currentManager()->setConfiguration(nullptr, configuration);
}

QJsonDocument json(const char* text)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    Q_ASSERT(error.error == QJsonParseError::NoError);
    return document;
}

} // namespace forumtest
