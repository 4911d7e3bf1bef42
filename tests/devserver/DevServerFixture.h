#pragma once

#include "TestHttpClient.h"

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace devserver_test {

// Seeded people the tests log in as (devserver/seed/demo.json).
namespace seed {
// A teacher who is also a parent, with a pass account.
inline const QString kTeacherJobNumber = QStringLiteral("T2001");
inline const QString kTeacherAccount = QStringLiteral("zhangzihan");
inline const QString kTeacherPassword = QStringLiteral("tv200001");
constexpr quint64 kTeacherUid = 200001;
constexpr quint64 kTeacherAsParentUid = 300101;
constexpr quint64 kTeacherWemUid = 900001;
// A student with a show picture.
inline const QString kStudentNumber = QStringLiteral("2021110101");
inline const QString kStudentAccount = QStringLiteral("zhanglei1");
inline const QString kStudentPassword = QStringLiteral("tv100001");
constexpr quint64 kStudentUid = 100001;
// A student whose account is locked.
inline const QString kLockedNumber = QStringLiteral("2023130110");
inline const QString kLockedAccount = QStringLiteral("wujing30");
inline const QString kLockedPassword = QStringLiteral("tv100030");
// A parent without a bound mobile.
constexpr quint64 kUnboundParentWemUid = 900040;
constexpr quint32 kUnitId = 1001;
inline const QString kUnitCode = QStringLiteral("1001");
} // namespace seed

// A backend started in-process on free ports with a fresh state folder, a client of the
// services that trusts its CA, and a client of its test controls.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Stops the backend and starts another on the same state folder (new ports).
    void restart();

    TestHttpClient& http() { return *m_http; }
    TestHttpClient& controls() { return *m_controls; }
    devserver::DevServer& server() { return *m_server; }

    // POSTs to a control endpoint and expects 200.
    void control(const QString& path, const QJsonObject& body);
    // A job-number password login; the reply's session id, or an empty text.
    QString jobNumberLogin(const QString& jobNumber, const QString& password);
    // A pass-account login through the security centre and the cookie login; the reply.
    HttpResult accountLogin(const QString& account, const QString& password, const QString& blowfish = QStringLiteral("bf-1"));
    // How many requests the site's path has had, by the control's counts.
    int count(const QString& path, const QString& site = QStringLiteral("main"));

    // One kind of scripted reply a client must survive, for a table of prefix scripts.
    struct ScriptedReply {
        const char* what;
        QJsonObject script;  // without "path" and "prefix"
        int status;          // 0: no HTTP answer
        QByteArray contains; // in the answer's body
    };
    // 404 {"msg"}, 500 with a text, a business error (`businessBody` with `businessStatus`), a
    // 50-ms stall answering `stalledBody`, and a reset of the next ten requests.
    static QList<ScriptedReply> scriptedReplies(int businessStatus, const QJsonObject& businessBody,
                                                const QJsonObject& stalledBody);
    // Scripts the reply on every path under `prefix`; times 0 removes the script.
    void scriptPrefix(const QString& prefix, const ScriptedReply& reply);
    void unscriptPrefix(const QString& prefix);
    // POSTs each body to its control path and expects 400 with a message.
    void expectControlRefusals(const QList<std::pair<QString, QJsonObject>>& refusals);
    // A PNG of one colour, for the picture uploads.
    static QByteArray pngPicture(int width, int height, Qt::GlobalColor color = Qt::darkCyan);

    // The seed the backend starts from; empty: the demo seed built in.
    QString m_seedFile;
    // Where the microblog's relative routes answer; empty: the root.
    QString m_microblogPath;
    // The engagement services at the benchmark's size.
    bool m_engagementBenchmarkSeed = false;
    testsupport::TempDir m_state;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<TestHttpClient> m_http;
    std::unique_ptr<TestHttpClient> m_controls;
};

} // namespace devserver_test
