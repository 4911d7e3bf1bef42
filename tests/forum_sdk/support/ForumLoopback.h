#pragma once

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "testsupport/Wait.h"

#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

namespace forumtest {

// Waits on the main thread, generously: TLS on a loaded machine under the sanitizers.
inline bool eventually(const std::function<bool()>& condition)
{
    return testsupport::waitUntil(condition, std::chrono::seconds(60));
}

// Runs the work on a thread of its own (synchronous requests block their thread and must not
// run on the main one) while the main queue keeps turning; answers the work's result.
template<typename Work>
auto offMainThread(Work work)
{
    auto result = std::async(std::launch::async, std::move(work));
    testsupport::waitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           std::chrono::seconds(60));
    return result.get();
}

// The forum on loopback HTTPS, under "/forum/": it records every request and answers each path
// with the reply set for it ({} when none), or holds the answers of a path until the test
// releases them. The request layer trusts its CA unless told not to.
class ForumLoopback {
public:
    explicit ForumLoopback(bool trusted = true);

    loopback_http::LoopbackHttpServer& server() { return *m_server; }
    // "https://127.0.0.1:<port>/forum/"
    QUrl baseUrl() const { return m_server->url(QStringLiteral("/forum/")); }

    // The reply to every request for that path (percent-decoded, without the query).
    void answer(const QString& path, const loopback_http::HttpResponse& response);
    void answer(const QString& path, const QJsonDocument& reply, int status = 200);
    // Requests for that path wait until released, oldest first.
    void hold(const QString& path);
    bool release(const loopback_http::HttpResponse& response);
    bool release(const QJsonDocument& reply);
    // Answers every held request with what the function makes of it.
    void releaseAll(const std::function<loopback_http::HttpResponse(const loopback_http::HttpRequest&)>& reply);
    int heldCount() const;

    QList<loopback_http::HttpRequest> requests() const { return m_server->requests(); }
    // Adds the CA to the request layer's trusted ones (a server made untrusted).
    void trust();

private:
    loopback_http::TestCertificateAuthority m_authority;
    std::unique_ptr<loopback_http::LoopbackHttpServer> m_server;
    mutable std::mutex m_mutex;
    QHash<QString, loopback_http::HttpResponse> m_answers; // guarded by m_mutex
    std::deque<std::pair<loopback_http::HttpRequest, loopback_http::HttpResponder>> m_held; // guarded by m_mutex
};

// The identity values the tests configure.
struct Identity {
    QString uid = QStringLiteral("10001");
    QString sessionId = QStringLiteral("sid-first");
    QString tagId = QStringLiteral("7");
    QString cloudId = QStringLiteral("cloud-3");
    QString appId = QStringLiteral("12");
    QString apiKey = QStringLiteral("key-abc");
};

// Configures the SDK as the square does after login.
void configureSdk(const QUrl& baseUrl, const Identity& identity = {});

QJsonDocument json(const char* text);

} // namespace forumtest
