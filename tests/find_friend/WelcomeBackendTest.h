#pragma once

#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempDir.h"

#include <QJsonValue>
#include <QString>

// The stand-in backend with its request log, the configuration pointing at it, and a seeded
// student signed in as the current user (id, unit, session) for the welcome-new calls; the
// user's databases when a test opens them.
class WelcomeBackendTest : public testsupport::StandInBackendTest {
protected:
    // 林小雨, a junior of the seed's current intake who has asked nobody, and 张磊, the busy tutor
    // (3 juniors, 12 requests).
    static constexpr quint64 kJunior = 100031;
    static constexpr quint64 kTutor = 100001;
    static constexpr quint32 kUnit = 1001;

    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Signs the student in by student number (password "tv<uid>") and makes them the current user.
    void signIn(quint64 uid, const QString& studentNumber);
    // The last request the backend had on the path.
    loopback_http::HttpRequest lastRequest(const QString& path);
    // The next `times` replies on the path (a prefix when asked) are this status and body, held
    // back `stallMs` when asked.
    void script(const QString& path, int status, const QJsonValue& body, bool prefix = false, int times = 1,
                int stallMs = 0);

    // The current user's databases, set up from the built templates as at a login; closed again.
    void openDatabasesOf(quint64 uid);
    void closeDatabases();
    // Waits until the counted background work has run.
    static bool countedWorkDone();

    QString m_sid;
    testsupport::TempDir m_cache;
    bool m_databasesOpen = false;
};
