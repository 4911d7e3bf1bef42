#pragma once

#include "devserver/core/ClientConfig.h"
#include "devserver/core/DemoAccount.h"
#include "devserver/core/DevServerOptions.h"

#include "loopback_http/HttpRequest.h"

#include "platform/DispatchQueue.h"
#include "platform/Result.h"

#include <QList>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>
#include <vector>

namespace loopback_http {
class LoopbackHttpServer;
}

namespace devserver::im {
class ImServer;
class LookupServer;
} // namespace devserver::im

namespace devserver {

namespace detail {
class Backend;
struct DemoData;
} // namespace detail

// The local stand-in backend: the firm's servers played on loopback from the demo seed, for
// tests (in-process, on free ports) and for the README's run command (the tovane-devserver
// program). It listens on
// - one HTTPS port for every REST service and the security centre, with a certificate from
//   the test CA it keeps in its state folder;
// - four plain-HTTP ports for the login-failure report servers;
// - one TCP port for the IM server and one for the server lookup that names it
//   (devserver/im);
// - one plain-HTTP port for the test controls.
//
// The object belongs to the thread that started it; requests are served on threads of the
// listeners and answered from the backend's one state queue. Destroying it stops everything.
class DevServer {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.devserver");

    static platform::Result<std::unique_ptr<DevServer>> start(const DevServerOptions& options);
    // Puts the running server back to what a fresh start from `options` would hold, on the
    // ports and with the test CA it has, for a process that serves one client after another:
    // the backend is built again from the seed with the options' settings, the login tickets
    // and the request log are dropped, and every connection to any of its ports is closed, so
    // no client keeps a link into the state before. The ports the options name (0: any) must
    // be the ones it listens on, and its state folder the one it keeps; else nothing changes.
    // Waits for the state queue and the IM servers' queues.
    platform::Status reset(const DevServerOptions& options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    quint16 port() const;
    // The requests the services' port served, in order; empty unless the options kept them.
    QList<loopback_http::HttpRequest> requests() const;
    quint16 controlPort() const;
    QList<quint16> reportPorts() const;
    quint16 imPort() const;
    quint16 lookupPort() const;
    // "https://127.0.0.1:<port>" and "http://127.0.0.1:<control port>".
    QUrl baseUrl() const;
    QUrl controlUrl() const;

    // The test CA's certificate file in the state folder, and a client configuration that
    // trusts it.
    QString caCertificateFile() const { return m_caCertificateFile; }
    const QSslConfiguration& clientSslConfiguration() const { return m_clientSsl; }

    const QList<DemoAccount>& demoAccounts() const { return m_demoAccounts; }

    // The client's configuration for this server (see ClientConfig).
    ClientConfig clientConfig() const;

private:
    DevServer() = default;

    struct BackendSlot;

    platform::Status listen(const DevServerOptions& options);
    platform::Status startIm(const DevServerOptions& options);
    // The options' seed, as the built-in one or read from their file.
    static platform::Result<detail::DemoData> readSeed(const DevServerOptions& options);
    // What the seed makes with the options, the server's own fields set from it.
    platform::Result<std::shared_ptr<detail::Backend>> makeBackend(const DevServerOptions& options, detail::DemoData seed);

    // The backend now serving, read and replaced on m_stateQueue only: a reset puts a new one
    // in while the listeners keep their handlers.
    std::shared_ptr<BackendSlot> m_backend;
    platform::DispatchQueuePtr m_stateQueue;
    std::unique_ptr<loopback_http::LoopbackHttpServer> m_main;
    std::vector<std::unique_ptr<loopback_http::LoopbackHttpServer>> m_reports;
    std::unique_ptr<loopback_http::LoopbackHttpServer> m_control;
    std::unique_ptr<im::ImServer> m_im;
    std::unique_ptr<im::LookupServer> m_lookup;
    QString m_caCertificateFile;
    QSslConfiguration m_clientSsl;
    QSslConfiguration m_serverSsl;
    QList<DemoAccount> m_demoAccounts;
    SecurityCentreSettings m_securityCentre;
    quint32 m_unitId = 0;
    QString m_unitCode;
    QDate m_enrolDate; // the freshman welcome's current intake, as printed
    QString m_microblogPath; // where the microblog's relative routes answer, as printed
    QString m_stateFolder;
};

} // namespace devserver
