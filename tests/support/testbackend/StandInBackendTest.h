#pragma once

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace testsupport {

// How long a test waits for the backend: TLS handshakes under the sanitizers, with other test
// processes running beside it, take a while.
constexpr std::chrono::seconds kBackendPatience{60};

// The seeded teacher (devserver/seed/demo.json), whom signInTeacher() signs in.
constexpr quint64 kSeedTeacherUid = 200001;
constexpr quint32 kSeedUnitId = 1001;

// Reads the configuration (trusting the backend's CA), signs the seeded teacher in (a
// job-number login) and makes him the current user (CurUserInfo: id, unit, type, session), so
// the backend's services that want a session answer. Answers the session id; empty, with the
// test failed, when the login failed. For fixtures that derive from another test base.
QString signInSeededTeacher(const devserver::DevServer& server);

// The seeded student 张磊, signed in and made the current user the same way.
constexpr quint64 kSeedStudentUid = 100001;
QString signInSeededStudent(const devserver::DevServer& server);

// The stand-in backend in-process on free ports for one test, the client's configuration
// pointing at it (startStandInBackend), a fresh sandbox and the built resources as the bundle;
// the current user's session fields are put back as the case ends.
// Folders add what their tests share on top (a virtual clock, a signed-in user, a database).
class StandInBackendTest : public ::testing::Test {
public:
    // Runs the block on a thread of its own and waits (the synchronous calls refuse the main
    // thread).
    static void inBackground(const std::function<void()>& block);

protected:
    void SetUp() override;
    void TearDown() override;
    // The options the backend starts with (its seed, its request log); the demo seed by default.
    virtual devserver::DevServerOptions backendOptions() const { return {}; }
    // The options of a backend that keeps every request it served, for a suite that reads them.
    static devserver::DevServerOptions keepingRequests()
    {
        devserver::DevServerOptions options;
        options.keepRequestLog = true;
        return options;
    }

    devserver::DevServer& server() { return *m_server; }
    // POSTs to a control endpoint and expects 200.
    void control(const QString& path, const QJsonObject& body);
    QJsonObject controlGet(const QString& path);
    // Requests the backend's site has had on the path.
    int count(const QString& path, const QString& site = QStringLiteral("main"));

    QString signInTeacher() { return signInSeededTeacher(*m_server); }


    TempSandbox m_sandbox;
    TempDir m_configDir;
    // The process's backend for this case (startStandInBackend): put back to a fresh start as
    // the case begins, and left running for the next case when it ends.
    std::shared_ptr<devserver::DevServer> m_server;

private:
    // What signInTeacher() and the like change of the current user, put back in TearDown.
    struct SignedInUser {
        quint64 uid = 0;
        quint32 unitId = 0;
        qint64 userType = 0;
        QString sid;
    };
    SignedInUser m_userBefore;
};

} // namespace testsupport
