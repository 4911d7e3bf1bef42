#include "support/LoopbackForumServer.h"

#include "foundation/network/TrustedCertificates.h"

namespace sdktest {

LoopbackForumServer::LoopbackForumServer()
    : m_authority(loopback_http::TestCertificateAuthority::create())
{
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = m_authority.serverConfiguration();
    m_server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
    m_server->listen();
    TrustedCertificates::addCACertificates({m_authority.caCertificate()});
    // Reading the system's authorities takes a while; it happens here, not inside a wait.
    TrustedCertificates::sslConfiguration();
}

void LoopbackForumServer::holdAnswers(const QString& path)
{
    m_server->route(QByteArray(), path, [this](const loopback_http::HttpRequest&, loopback_http::HttpResponder responder) {
        std::lock_guard lock(m_mutex);
        m_held.push_back(std::move(responder));
    });
}

bool LoopbackForumServer::release(const loopback_http::HttpResponse& response)
{
    return releaseAt(false, response);
}

bool LoopbackForumServer::releaseNewest(const loopback_http::HttpResponse& response)
{
    return releaseAt(true, response);
}

bool LoopbackForumServer::releaseAt(bool newest, const loopback_http::HttpResponse& response)
{
    std::unique_lock lock(m_mutex);
    if (m_held.empty())
        return false;
    loopback_http::HttpResponder responder = newest ? std::move(m_held.back()) : std::move(m_held.front());
    newest ? m_held.pop_back() : m_held.pop_front();
    lock.unlock();
    return responder.respond(response);
}

int LoopbackForumServer::heldCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_held.size());
}

} // namespace sdktest
