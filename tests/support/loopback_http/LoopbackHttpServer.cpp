#include "loopback_http/LoopbackHttpServer.h"

#include "loopback_http/detail/ServerCore.h"
#include "loopback_http/detail/ServerState.h"

#include <mutex>
#include <set>
#include <vector>

namespace loopback_http {

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(Options{}) {}

LoopbackHttpServer::LoopbackHttpServer(Options options)
    : m_queue(platform::DispatchQueue::createSerial(options.queueLabel))
    , m_tls(std::move(options.tls))
    , m_state(std::make_shared<detail::ServerState>(
          detail::HttpRequestParser::Limits{options.maxHeaderBytes, options.maxBodyBytes, std::move(options.bodyLimit)},
          detail::ServerState::PeerLimits{options.headTimeout, options.bodyTimeout, options.maxConnectionsPerAddress},
          std::move(options.refusal), options.keepRequestLog, m_tls.has_value(), m_queue))
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    close();
}

namespace {

// The ports the servers of this process were given by the system. The request layer keeps an
// idle connection to a host and port with the TLS trust it was opened with, so a later server
// given the same port, with a certificate of another test CA, would be reached through it and
// refused; each server of a process takes a port of its own.
bool claimPort(quint16 port)
{
    static std::mutex mutex;
    static std::set<quint16> taken;
    std::lock_guard lock(mutex);
    return taken.insert(port).second;
}

} // namespace

bool LoopbackHttpServer::listen(quint16 port)
{
    close();
    std::optional<QString> error;
    m_queue->sync([&] {
        // Ports already served on stay held here until a new one comes, so it is not given again.
        std::vector<std::unique_ptr<detail::ServerCore>> held;
        for (;;) {
            auto core = std::make_unique<detail::ServerCore>(m_state, m_tls);
            error = core->listen(port);
            if (error)
                return;
            if (claimPort(core->port()) || port != 0) {
                m_port = core->port();
                m_core = std::move(core);
                return;
            }
            held.push_back(std::move(core));
        }
    });
    m_errorString = error.value_or(QString());
    return !error;
}

void LoopbackHttpServer::close()
{
    if (!m_core)
        return;
    m_queue->sync([&] { m_core.reset(); });
    m_port = 0;
}

void LoopbackHttpServer::dropConnections()
{
    if (!m_core)
        return;
    m_queue->sync([&] { m_core->dropConnections(); });
}

bool LoopbackHttpServer::isSecure() const
{
    return m_tls.has_value();
}

QUrl LoopbackHttpServer::baseUrl() const
{
    QUrl url;
    url.setScheme(isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const
{
    return baseUrl().resolved(QUrl(pathAndQuery));
}

void LoopbackHttpServer::route(QByteArray method, QString path, HttpHandler handler)
{
    m_state->router.add(std::move(method), std::move(path), false, std::move(handler));
}

void LoopbackHttpServer::routePrefix(QByteArray method, QString prefix, HttpHandler handler)
{
    m_state->router.add(std::move(method), std::move(prefix), true, std::move(handler));
}

void LoopbackHttpServer::removeRoute(const QByteArray& method, const QString& path)
{
    m_state->router.remove(method, path);
}

void LoopbackHttpServer::setFallback(HttpHandler handler)
{
    m_state->router.setFallback(std::move(handler));
}

int LoopbackHttpServer::requestCount(const QString& path) const
{
    return m_state->log.count(path);
}

int LoopbackHttpServer::totalRequestCount() const
{
    return m_state->log.total();
}

QList<HttpRequest> LoopbackHttpServer::requests() const
{
    return m_state->log.requests();
}

void LoopbackHttpServer::clearRequestLog()
{
    m_state->log.clear();
}

void LoopbackHttpServer::setKeepRequestLog(bool keep)
{
    m_state->log.setKeepRequests(keep);
}

quint64 LoopbackHttpServer::connectionCount() const
{
    return m_state->acceptedConnections.load();
}

int LoopbackHttpServer::openConnectionCount() const
{
    return m_state->openConnections.load();
}

} // namespace loopback_http
