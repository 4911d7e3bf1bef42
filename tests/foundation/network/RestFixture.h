#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/TrustedCertificates.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "platform/Bundle.h"

#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

// Waits on the main thread until the condition holds; generous, for loaded machines.
inline bool eventually(const std::function<bool()>& condition)
{
    return testsupport::waitUntil(condition, std::chrono::seconds(60));
}

// An HTTPS server on loopback whose CA the request layer trusts, and a manager whose base URL
// is the server's "/api/" folder. The app's string tables are the source tree's.
class RestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
        ca = std::make_unique<loopback_http::TestCertificateAuthority>(loopback_http::TestCertificateAuthority::create());
        ASSERT_TRUE(ca->isValid()) << ca->errorString().toStdString();
        TrustedCertificates::addCACertificates({ca->caCertificate()});
        // Reading the system's authorities takes a while; it happens here, not inside a wait.
        TrustedCertificates::sslConfiguration();
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = ca->serverConfiguration();
        server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        ASSERT_TRUE(server->listen()) << server->errorString().toStdString();
        manager = std::make_unique<BaseHTTPRequestOperationManager>(server->url(QStringLiteral("/api")));
    }

    void TearDown() override
    {
        manager.reset();
        server.reset();
    }

    // Waits on the main thread until the flag is set.
    static bool waitFor(const std::atomic<bool>& flag) { return eventually([&] { return flag.load(); }); }

    // Runs the block on a global queue and waits for it, as features call the synchronous forms.
    static void offMainThread(const std::function<void()>& block)
    {
        std::atomic<bool> done{false};
        platform::DispatchQueue::global()->async([&] {
            block();
            done = true;
        });
        ASSERT_TRUE(waitFor(done));
    }

    std::unique_ptr<loopback_http::TestCertificateAuthority> ca;
    std::unique_ptr<loopback_http::LoopbackHttpServer> server;
    std::unique_ptr<BaseHTTPRequestOperationManager> manager;
};

// What an asynchronous call delivered to its blocks.
struct Outcome {
    std::atomic<bool> succeeded{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> onMainThread{false};
    QVariant object;
    std::optional<platform::Error> error;
    HTTPRequestOperation::Ptr operation;

    std::atomic<bool>& ended() { return m_ended; }

    BaseHTTPRequestOperationManager::SuccessBlock success()
    {
        return [this](const HTTPRequestOperation::Ptr& op, const QVariant& response) {
            onMainThread = platform::DispatchQueue::main()->isCurrent();
            object = response;
            operation = op;
            succeeded = true;
            m_ended = true;
        };
    }
    BaseHTTPRequestOperationManager::FailureBlock failure()
    {
        return [this](const HTTPRequestOperation::Ptr& op, const platform::Error& e) {
            onMainThread = platform::DispatchQueue::main()->isCurrent();
            error = e;
            operation = op;
            failed = true;
            m_ended = true;
        };
    }

private:
    std::atomic<bool> m_ended{false};
};
