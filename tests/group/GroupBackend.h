#pragma once

#include "devserver/core/DevServer.h"
#include "testsupport/TempDir.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

class ImClientProcess;

// The stand-in backend with the generated 2,000-student university, in-process on free ports for
// one test, the client's configuration pointing at it (the group tests' shared backend).
class GroupBackend {
public:
    // Starts the backend; `server()` is empty (and the test failed) when it did not start.
    explicit GroupBackend(bool keepRequestLog = false);
    ~GroupBackend();

    devserver::DevServer& server() { return *m_server; }
    const devserver::DevServer& server() const { return *m_server; }
    bool started() const { return static_cast<bool>(m_server); }
    // The client configuration written for it (SysConfig.plist), for a second client's process.
    QString configFile() const { return m_configDir.filePath(QStringLiteral("config/SysConfig.plist")); }

    // Signs the account in and makes it the current user (id, unit, type, session); false (and
    // the test failed) when the login failed.
    bool signIn(const QString& account, const QString& password, quint64 uid);
    // The seeded teacher, owner of the large group.
    bool signInOwner();

    // Another user's headless client in a process of its own, signed in with the account, its
    // stores under `dataDir`, online over this backend's IM server; null (and the test failed)
    // when it could not sign in or come online.
    std::unique_ptr<ImClientProcess> startOnlineClient(const QString& account, const QString& password, quint64 uid,
                                                       const QString& dataDir);

    // The next `times` requests of the path are answered with the status and body (or the fault).
    void script(const QString& path, int status, const QJsonValue& body, int times = 1, const QString& fault = {});

private:
    testsupport::TempDir m_configDir;
    std::shared_ptr<devserver::DevServer> m_server;
};
