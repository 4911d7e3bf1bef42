#pragma once

#include "RawImClient.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"
#include "devserver/im/LookupServer.h"

#include "im/service/IMService.h"

#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/VirtualClockTest.h"

#include <memory>

// The IM service of one test process against the stand-in backend's IM server and server
// lookup, on the virtual clock: the user ALICE is the current user (with a live session), BOB
// a second user the test plays with a raw client. The client's configuration names the lookup
// server; whether it also names the IM server itself is the test's choice (configure()).
class ImServiceFixture : public testsupport::VirtualClockTest {
protected:
    static constexpr quint64 kAlice = 1001;
    static constexpr quint64 kBob = 1002;
    static constexpr quint32 kUnit = 5001;
    static inline const QString kAliceSid = QStringLiteral("sid-alice");
    static inline const QString kBobSid = QStringLiteral("sid-bob");

    enum class Address { Configured, LookedUp };

    void SetUp() override;
    void TearDown() override;

    // Writes the configuration and makes the service. Call once, before anything uses either.
    // `imPort` overrides the IM port that the configuration or the lookup names.
    void configure(Address address, std::optional<quint16> imPort = std::nullopt,
                   devserver::im::ImServerOptions options = {});
    // Alice logged in with her session; connecting allowed; onLogin.
    void logInAlice();
    // Waits (real time) for the service to reach the state.
    [[nodiscard]] bool waitForStatus(quint8 status);
    // Runs an empty block on the service queue, so what it had queued has run.
    void drainServiceQueue();
    // The IM server's open connections of the user.
    QList<devserver::im::ImConnectionInfo> connectionsOf(quint64 uid) const;
    // A raw client logged in as Bob.
    std::unique_ptr<RawImClient> connectBob(const QString& pointDescription = QStringLiteral("113|test|1|1|bob"));
    // How many log lines so far contain the text.
    int logCount(const QString& text) const;

    // The configuration's microblog section ("enable"), as configure() writes it.
    bool m_microblogEnabled = false;
    testsupport::FakeServices m_services;
    testsupport::TempDir m_folder;
    testsupport::LogRecorder m_log;
    std::shared_ptr<devserver::im::InMemoryImAccounts> m_accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    std::unique_ptr<devserver::im::ImServer> m_imServer;
    std::unique_ptr<devserver::im::LookupServer> m_lookup;
    std::shared_ptr<im::IMService> m_service;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedLoopbackPort();
