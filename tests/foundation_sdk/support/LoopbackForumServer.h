#pragma once

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace sdktest {

// Waits on the main thread until the condition holds; generous, for TLS on a loaded machine
// under the sanitizers.
inline bool eventually(const std::function<bool()>& condition)
{
    return testsupport::waitUntil(condition, std::chrono::seconds(60));
}

// An HTTPS loopback server whose certificate authority the request layer trusts, with routes
// whose answers a test holds back until it releases them (so requests are still running while
// the test issues more).
class LoopbackForumServer {
public:
    LoopbackForumServer();

    loopback_http::LoopbackHttpServer& server() { return *m_server; }
    QUrl baseUrl() const { return m_server->url(QStringLiteral("/api/")); }

    // Requests to the path (any method) wait until release() answers them, oldest first.
    void holdAnswers(const QString& path);
    // Answers the oldest (or the newest) held request; false when none is held yet.
    bool release(const loopback_http::HttpResponse& response);
    bool releaseNewest(const loopback_http::HttpResponse& response);
    int heldCount() const;

private:
    bool releaseAt(bool newest, const loopback_http::HttpResponse& response);

    loopback_http::TestCertificateAuthority m_authority;
    std::unique_ptr<loopback_http::LoopbackHttpServer> m_server;
    mutable std::mutex m_mutex;
    std::deque<loopback_http::HttpResponder> m_held; // guarded by m_mutex
};

} // namespace sdktest
