#pragma once

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <memory>

namespace login_test {

// Seeded people (devserver/seed/demo.json).
inline const QString kTeacherJobNumber = QStringLiteral("T2001");
inline const QString kTeacherAccount = QStringLiteral("zhangzihan");
inline const QString kTeacherPassword = QStringLiteral("tv200001");
constexpr quint64 kTeacherUid = 200001;
constexpr quint64 kTeacherWemUid = 900001;
constexpr quint32 kUnitId = 1001;

// How long a test waits for the backend: TLS handshakes under the sanitizers, with other test
// processes running beside it, take a while.
constexpr std::chrono::seconds kPatience{60};

// Requests the backend's site has had on the path.
int backendRequestCount(devserver::DevServer& server, const QString& path, const QString& site = QStringLiteral("main"));

// A stand-in backend on free ports and the client configured for it (its SysConfig.plist and
// Settings.plist, so the client trusts the backend's CA and knows its report servers), with a
// fresh sandbox, the built resources and a virtual clock.
class LoginBackendTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    devserver::DevServer& server() { return *m_server; }
    // POSTs to a control endpoint and expects 200.
    void control(const QString& path, const QJsonObject& body);
    QJsonObject controlGet(const QString& path);
    // Requests the backend's site has had on the path.
    int count(const QString& path, const QString& site = QStringLiteral("main"));

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::unique_ptr<devserver::DevServer> m_server;
};

} // namespace login_test
