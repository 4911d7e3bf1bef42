#pragma once

#include "loopback_http/HttpHandler.h"
#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include "platform/DispatchQueue.h"

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace loopback_http {

namespace detail {
class ServerCore;
struct ServerState;
}

// An HTTP/1.1 server on 127.0.0.1, in the process, for tests and the stand-in backend.
//
// It runs on a serial queue of its own (queue()): the listening socket, the connections and
// every handler live on that thread, never on the caller's, so a test on the main thread may
// use blocking clients against it. Handlers run one at a time, in the order requests arrive;
// an asynchronous handler may answer later from any thread.
//
// Everything else (routes, counters, the log) may be used from any thread while it serves.
class LoopbackHttpServer {
public:
    struct Options {
        // TLS for HTTPS (see TestCertificateAuthority::serverConfiguration()); none: plain HTTP.
        std::optional<QSslConfiguration> tls;
        // A request head larger than this is answered 431, a body larger than this 413, and
        // the connection is closed.
        qsizetype maxHeaderBytes = 64 * 1024;
        qint64 maxBodyBytes = 16 * 1024 * 1024;
        // The most body bytes a request of that method and path may send (at most
        // maxBodyBytes): a request announcing more is answered 413 as soon as its head is read,
        // before any of its body, and a chunked body 413 once it passes the limit. Called on the
        // server's queue. Unset: maxBodyBytes for every request.
        std::function<qint64(const QByteArray& method, const QString& path)> bodyLimit;
        // How the server words its own refusals (400, 413, 431, 501, 505: requests it cannot or
        // will not read) from their status and its English reason. Called on the server's
        // queue. Unset: the reason as plain text.
        std::function<HttpResponse(int status, const QByteArray& reason)> refusal;
        // A request whose head has not all come this long after its first byte, or whose body
        // has not all come this long after its head, is answered 408 and its connection
        // closed, so a peer trickling bytes holds no connection for ever. Zero: no limit.
        std::chrono::milliseconds headTimeout{0};
        std::chrono::milliseconds bodyTimeout{0};
        // The most connections one peer address may hold open; one more is closed as soon as
        // it is accepted. Zero: no limit.
        int maxConnectionsPerAddress = 0;
        // Whether requests() keeps every request; a long-running server turns it off and
        // keeps only the counts.
        bool keepRequestLog = true;
        QString queueLabel = QStringLiteral("loopback_http");
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(Options options);
    // Stops listening and drops the connections; answers still coming are discarded.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free port the system picks, never one a server of
    // this process listened on before). Answers false when the port cannot be had;
    // errorString() says why.
    bool listen(quint16 port = 0);
    // Stops listening and drops the open connections; routes and counts stay.
    void close();
    // Drops the open connections and keeps listening on the same port; routes and counts stay.
    // Answers still coming for a dropped connection are discarded.
    void dropConnections();
    bool isListening() const { return m_port != 0; }
    QString errorString() const { return m_errorString; }

    quint16 port() const { return m_port; }
    bool isSecure() const;
    // "http://127.0.0.1:<port>" or "https://..." for TLS.
    QUrl baseUrl() const;
    // baseUrl() with a path and query appended: url("/api/x?y=1").
    QUrl url(const QString& pathAndQuery) const;

    // Routes. An empty method matches every method. A route for the same method and path
    // replaces the earlier one; an exact path beats a prefix, a longer prefix a shorter one,
    // and a route for the request's own method one for every method.
    void route(QByteArray method, QString path, HttpHandler handler);
    void routePrefix(QByteArray method, QString prefix, HttpHandler handler);
    // Removes the routes (exact and prefix) registered for that method and path.
    void removeRoute(const QByteArray& method, const QString& path);
    // What answers a request no route takes; 404 unless set.
    void setFallback(HttpHandler handler);

    // How many requests for that path (percent-decoded, without the query) have come in.
    int requestCount(const QString& path) const;
    int totalRequestCount() const;
    // Every request received, in order (empty when the options turned the log off).
    QList<HttpRequest> requests() const;
    void clearRequestLog();
    // Whether requests() keeps the requests from now on (the options' keepRequestLog).
    void setKeepRequestLog(bool keep);
    // How many connections the server has accepted, and how many of them are still open.
    quint64 connectionCount() const;
    int openConnectionCount() const;

    const platform::DispatchQueuePtr& queue() const { return m_queue; }

private:
    const platform::DispatchQueuePtr m_queue;
    const std::optional<QSslConfiguration> m_tls;
    const std::shared_ptr<detail::ServerState> m_state;
    std::unique_ptr<detail::ServerCore> m_core; // lives on m_queue's thread; made and destroyed there
    quint16 m_port = 0;
    QString m_errorString;
};

} // namespace loopback_http
