#pragma once

// What the stand-in backend's benchmarks share: a hand-read HTTPS client and the backend
// started on free ports with its TLS files in a folder of the benchmark's.
#include "devserver/core/DevServer.h"
#include "loopback_http/LoopbackHttpServer.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchbackend {

// One kept-alive HTTPS connection read by hand, the same for both servers: a request out,
// then the status line, the header fields and exactly Content-Length bytes back.
class RawHttpsClient {
public:
    bool connect(quint16 port, const QSslConfiguration& ssl)
    {
        m_socket.setSslConfiguration(ssl);
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        return m_socket.waitForEncrypted(10000);
    }

    // The body of the answer; empty when none came.
    QByteArray request(const QByteArray& head, const QByteArray& body = {})
    {
        m_socket.write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray received;
        qsizetype headerEnd = -1;
        while ((headerEnd = received.indexOf("\r\n\r\n")) < 0) {
            if (!waitForData())
                return {};
            received += m_socket.readAll();
        }
        qsizetype length = 0;
        for (const QByteArray& line : received.first(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        QByteArray answer = received.sliced(headerEnd + 4);
        answer.reserve(length);
        while (answer.size() < length) {
            if (m_socket.bytesAvailable() == 0 && !waitForData())
                return {};
            answer += m_socket.read(length - answer.size());
        }
        return answer;
    }

private:
    bool waitForData() { return m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(10000); }

    QSslSocket m_socket;
};

// Asks each request in turn on the client, once per iteration: `heads[i]` with `bodies[i]` (none
// when `bodies` is shorter). The bytes sent and answered are the processed bytes; the case is
// skipped when an answer comes back empty.
inline void measureRequests(benchmark::State& state, RawHttpsClient& client, const QList<QByteArray>& heads,
                            const QList<QByteArray>& bodies = {})
{
    qint64 bytes = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < heads.size(); ++i) {
            const QByteArray body = bodies.value(i);
            const QByteArray answer = client.request(heads.at(i), body);
            if (answer.isEmpty()) {
                state.SkipWithError("an answer came back empty");
                return;
            }
            bytes += body.size() + answer.size();
        }
    }
    state.SetBytesProcessed(bytes);
}

// measureRequests() on a client of its own against a prepared server (the baseline's side);
// skipped when the client cannot connect.
inline void measurePreparedRequests(benchmark::State& state, const loopback_http::LoopbackHttpServer& prepared,
                                    const QSslConfiguration& clientTls, const QList<QByteArray>& heads,
                                    const QList<QByteArray>& bodies = {})
{
    RawHttpsClient client;
    if (!client.connect(prepared.port(), clientTls)) {
        state.SkipWithError("the client could not connect to the prepared server");
        return;
    }
    measureRequests(state, client, heads, bodies);
}

// The stand-in backend started with `options`; null (the benchmark skipped) when it cannot.
inline std::unique_ptr<devserver::DevServer> startBackend(benchmark::State& state, devserver::DevServerOptions options)
{
    auto started = devserver::DevServer::start(options);
    if (!started) {
        state.SkipWithError("the stand-in backend did not start");
        return nullptr;
    }
    return std::move(started).value();
}

// The stand-in backend on free ports with its state (and its TLS files) in `stateFolder`,
// from `seedFile` (empty: the demo seed), with the forum at the benchmark's size if asked.
inline std::unique_ptr<devserver::DevServer> startBackend(benchmark::State& state, const QTemporaryDir& stateFolder,
                                                          const QString& seedFile = {}, bool forumBenchmarkSeed = false)
{
    devserver::DevServerOptions options;
    options.stateFolder = stateFolder.path();
    options.seedFile = seedFile;
    options.forumBenchmarkSeed = forumBenchmarkSeed;
    return startBackend(state, std::move(options));
}

// The stand-in backend with its engagement features (items, points, the market, the lottery) at
// the benchmark's size, its state in `stateFolder`.
inline std::unique_ptr<devserver::DevServer> startEngagementBackend(benchmark::State& state,
                                                                    const QTemporaryDir& stateFolder)
{
    devserver::DevServerOptions options;
    options.stateFolder = stateFolder.path();
    options.engagementBenchmarkSeed = true;
    return startBackend(state, std::move(options));
}

// Logs a seeded account in through the raw client; its session id, or empty.
inline QByteArray logIn(RawHttpsClient& client, const QByteArray& account, const QByteArray& password)
{
    const QByteArray reply = client.request(
        "POST /passport/login1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n",
        R"({"account":")" + account + R"(","password":")" + password
            + R"(","blowfish":"bench","unitcode":"1001","clientinfo":{}})");
    return QJsonDocument::fromJson(reply).object().value(QStringLiteral("sid")).toString().toLatin1();
}

// 张磊, the seed's first student (uid 100001), and the demo teacher (uid 200001).
inline QByteArray logInStudent(RawHttpsClient& client) { return logIn(client, "2021110101", "tv100001"); }
inline QByteArray logInTeacher(RawHttpsClient& client) { return logIn(client, "T2001", "tv200001"); }

// The forum's seven identity header fields (with the host) of 张磊's session.
inline QByteArray forumIdentityFields(const QByteArray& sid)
{
    return "Host: 127.0.0.1\r\nSID: " + sid
         + "\r\nTAGID: 1\r\nCUID: 100001\r\nCLIENTTYPE: iphone\r\nCLOUDID: 1\r\nAPPID: 1\r\nAPIKEY: forum\r\n";
}

// A set-up shared by every case of a program, made by the first case that asks (`T::start`)
// and kept to the end; every case skips with an error when it could not be made.
template <class T>
T* sharedSetUp(benchmark::State& state)
{
    static T* shared = [&]() -> T* {
        auto* made = new T;
        if (made->start(state))
            return made;
        delete made;
        return nullptr;
    }();
    if (!shared)
        state.SkipWithError("the backend, the login or the set-up failed");
    return shared;
}

// A server configuration with the backend's own certificate (in its state folder), so a
// baseline server speaks the same TLS; nothing when the files cannot be read.
inline std::optional<QSslConfiguration> backendServerTls(const QTemporaryDir& stateFolder)
{
    QFile certificate(stateFolder.filePath(QStringLiteral("tls/server-certificate.pem")));
    QFile key(stateFolder.filePath(QStringLiteral("tls/server-key.pem")));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificate.readAll()));
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    return tls;
}

// A server speaking `tls` that answers each request target with the body recorded for it: the
// baseline that serves the backend's own answers without the backend's work. Null when it
// cannot listen.
inline std::unique_ptr<loopback_http::LoopbackHttpServer> servePrepared(QHash<QByteArray, QByteArray> bodies,
                                                                        const QSslConfiguration& tls)
{
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = tls;
    options.keepRequestLog = false;
    auto server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
    server->setFallback([bodies = std::move(bodies)](const loopback_http::HttpRequest& request) {
        return loopback_http::HttpResponse::bytes(bodies.value(request.target()), "application/json");
    });
    return server->listen() ? std::move(server) : nullptr;
}

// servePrepared() with the backend's own TLS from its state folder; skips the case (and
// answers null) when it cannot start.
inline std::unique_ptr<loopback_http::LoopbackHttpServer> servePreparedOrSkip(benchmark::State& state,
                                                                              const QTemporaryDir& stateFolder,
                                                                              QHash<QByteArray, QByteArray> bodies)
{
    const auto tls = backendServerTls(stateFolder);
    auto prepared = tls ? servePrepared(std::move(bodies), *tls) : nullptr;
    if (!prepared)
        state.SkipWithError("the prepared server did not start");
    return prepared;
}

} // namespace benchbackend
