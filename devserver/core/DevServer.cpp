#include "devserver/core/DevServer.h"

#include "devserver/core/detail/Backend.h"
#include "devserver/core/detail/BackendImAccounts.h"
#include "devserver/core/detail/BackendPublicAccounts.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestBodyLimits.h"
#include "devserver/core/detail/SeedReader.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/LookupServer.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <mutex>
#include <optional>

namespace devserver {

struct DevServer::BackendSlot {
    std::shared_ptr<detail::Backend> backend;
};

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;

const QString kBuiltInSeed = QStringLiteral(":/devserver/seed/demo.json");
// The login tickets handed out, kept across restarts in the state folder.
const QString kTicketFile = QStringLiteral("tickets.json");

platform::Error startError(const QString& description)
{
    return platform::Error::make(DevServer::kErrorDomain, 1, description);
}

QString kindsOf(const detail::Person& person)
{
    QStringList kinds;
    for (const auto& identity : person.identities) {
        const QString kind = identity.type == detail::Identity::Student ? QStringLiteral("学生")
                           : identity.type == detail::Identity::Parent  ? QStringLiteral("家长")
                                                                        : QStringLiteral("教职工");
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    return kinds.join(QLatin1Char('/'));
}

QList<DemoAccount> demoAccountsOf(const detail::DemoData& data)
{
    QList<DemoAccount> accounts;
    for (const auto& person : data.people) {
        DemoAccount account{person.name, kindsOf(person), {}, person.passAccount, person.password, person.locked};
        for (const auto& identity : person.identities)
            if (account.jobNumber.isEmpty() && identity.type != detail::Identity::Parent)
                account.jobNumber = identity.jobNumber();
        accounts.append(account);
    }
    return accounts;
}

// Hands every request of one listener to the backend serving then, on its state queue; the
// answer goes back through the responder from there, or waits while a test holds its path on
// `site` (none for the test controls, which are never held).
template<typename Slot>
loopback_http::HttpHandler forwardTo(platform::DispatchQueuePtr stateQueue, std::shared_ptr<Slot> slot, QString site,
                                     std::function<HttpResponse(detail::Backend&, const HttpRequest&)> serve)
{
    return [stateQueue, slot, site, serve](const HttpRequest& request, HttpResponder responder) {
        stateQueue->async([slot, site, serve, request, responder] {
            if (!slot->backend) {
                responder.respond(detail::errorReply(503, QStringLiteral("重置失败后没有可用的后端")));
                return;
            }
            const HttpResponse response = serve(*slot->backend, request);
            if (!site.isEmpty() && slot->backend->keepBack(site, request, responder, response)) {
                LOG_INFO(u"%@ %@ -> held back", QString::fromLatin1(request.method()), request.path());
                return;
            }
            if (response.faultKind() == HttpResponse::Fault::None)
                LOG_INFO(u"%@ %@ -> %d", QString::fromLatin1(request.method()), request.path(), response.status());
            else
                LOG_INFO(u"%@ %@ -> connection dropped as scripted", QString::fromLatin1(request.method()), request.path());
            responder.respond(response);
        });
    };
}

// A server of the services' sites reads as much body as the request's route takes; the test
// controls take seeds and files of any size up to the ceiling. Both refuse as the services do.
enum class Site { Services, Controls };

// A client has this long to send a request's head, and then its body (the largest upload takes
// well under a second on the loopback), and one address holds at most this many connections (a
// client keeps six a host, and a few clients share the loopback's one address), so a peer that
// trickles bytes or opens connections without end holds none of them for long.
constexpr std::chrono::seconds kHeadTimeout{10};
constexpr std::chrono::seconds kBodyTimeout{30};
constexpr int kMostConnectionsPerAddress = 128;

std::unique_ptr<LoopbackHttpServer> makeServer(std::optional<QSslConfiguration> tls, const QString& label, Site site,
                                              bool keepRequestLog = false)
{
    LoopbackHttpServer::Options options;
    options.tls = std::move(tls);
    options.keepRequestLog = keepRequestLog;
    options.queueLabel = label;
    options.maxBodyBytes = detail::kMostUploadBytes;
    if (site == Site::Services)
        options.bodyLimit = &detail::mostBodyBytes;
    options.refusal = &detail::requestRefusal;
    options.headTimeout = kHeadTimeout;
    options.bodyTimeout = kBodyTimeout;
    options.maxConnectionsPerAddress = kMostConnectionsPerAddress;
    return std::make_unique<LoopbackHttpServer>(options);
}

platform::Status listenOn(LoopbackHttpServer& server, quint16 port, const QString& what)
{
    if (server.listen(port))
        return {};
    return startError(QStringLiteral("cannot listen for %1 on 127.0.0.1:%2: %3").arg(what).arg(port).arg(server.errorString()));
}

// The built-in seeds are resources, the same for every backend of a process (a test program
// starts one per case): each is read once, and every backend gets a copy of its own to change.
platform::Result<detail::DemoData> builtInSeed()
{
    static const platform::Result<detail::DemoData> seed = detail::SeedReader::readFile(kBuiltInSeed);
    return seed;
}

// A seed file (a generated university of thousands) is read again only when it is another file
// than the last one read, or that file changed since (its size or modification time): the suites
// on such a seed start a backend from it per case. Only the last is kept, since a benchmark's may
// be tens of megabytes.
platform::Result<detail::DemoData> seedFromFile(const QString& path)
{
    struct Read {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        std::optional<platform::Result<detail::DemoData>> seed;
    };
    static std::mutex mutex;
    static Read last;
    const QFileInfo file(path);
    const qint64 size = file.exists() ? file.size() : -1;
    const QDateTime modified = file.lastModified();
    {
        const std::lock_guard lock(mutex);
        if (last.seed && last.path == path && last.size == size && last.modified == modified)
            return *last.seed;
    }
    auto seed = detail::SeedReader::readFile(path);
    const std::lock_guard lock(mutex);
    last = Read{path, size, modified, seed};
    return seed;
}

platform::Result<std::vector<detail::PublicAccount>> builtInPublicAccounts()
{
    static const platform::Result<std::vector<detail::PublicAccount>> accounts =
        detail::PublicAccountSeed::readFile(detail::PublicAccountSeed::kBuiltIn);
    return accounts;
}

} // namespace

platform::Result<std::unique_ptr<DevServer>> DevServer::start(const DevServerOptions& options)
{
    if (options.address != QLatin1String("127.0.0.1") && options.address != QLatin1String("localhost"))
        return startError(QStringLiteral("the stand-in backend listens on loopback only, not on %1").arg(options.address));
    if (options.reportPort != 0 && options.reportPort > 0xFFFF - 3)
        return startError(QStringLiteral("the four report ports from %1 do not fit").arg(options.reportPort));
    if (options.stateFolder.isEmpty())
        return startError(QStringLiteral("a state folder is needed"));

    const QString tlsFolder = QDir(options.stateFolder).filePath(QStringLiteral("tls"));
    const auto authority = loopback_http::TestCertificateAuthority::loadOrCreate(tlsFolder);
    if (!authority.isValid())
        return startError(QStringLiteral("no test CA in %1: %2").arg(tlsFolder, authority.errorString()));

    std::unique_ptr<DevServer> server(new DevServer);
    server->m_caCertificateFile = QDir(tlsFolder).filePath(loopback_http::TestCertificateAuthority::kCaCertificateFile);
    server->m_clientSsl = authority.clientConfiguration();
    server->m_serverSsl = authority.serverConfiguration();
    server->m_stateFolder = options.stateFolder;
    auto seed = readSeed(options);
    if (!seed)
        return seed.error();
    auto backend = server->makeBackend(options, std::move(seed).value());
    if (!backend)
        return backend.error();
    server->m_backend = std::make_shared<BackendSlot>(BackendSlot{std::move(backend).value()});
    server->m_stateQueue = platform::DispatchQueue::createSerial(QStringLiteral("devserver.state"));
    if (auto status = server->listen(options); !status)
        return status.error();
    if (auto status = server->startIm(options); !status)
        return status.error();
    return server;
}

platform::Result<detail::DemoData> DevServer::readSeed(const DevServerOptions& options)
{
    return options.seedFile.isEmpty() ? builtInSeed() : seedFromFile(options.seedFile);
}

platform::Result<std::shared_ptr<detail::Backend>> DevServer::makeBackend(const DevServerOptions& options,
                                                                          detail::DemoData seed)
{
    auto publicAccounts = builtInPublicAccounts();
    if (!publicAccounts)
        return publicAccounts.error();
    if (options.benchmarkPublicAccounts > 0) {
        QSet<quint64> everyone;
        for (const detail::Person& person : seed.people) {
            for (const detail::Identity& identity : person.identities)
                everyone.insert(identity.uid);
        }
        for (auto& account : detail::PublicAccountSeed::benchmarkAccounts(options.benchmarkPublicAccounts, everyone))
            publicAccounts.value().push_back(std::move(account));
    }

    m_demoAccounts = demoAccountsOf(seed);
    m_securityCentre = options.securityCentre;
    m_unitId = seed.unit.id;
    m_unitCode = seed.unit.code;
    m_enrolDate = options.enrolDate.isValid() ? options.enrolDate
                                              : detail::RegistrationServices::defaultEnrolDate(seed.classes);
    m_microblogPath = options.microblogPath;
    return std::make_shared<detail::Backend>(std::move(seed), options.securityCentre,
                                             QStringLiteral(TOVANE_VERSION),
                                             QDir(options.stateFolder).filePath(kTicketFile),
                                             std::move(publicAccounts).value(),
                                             options.forumBenchmarkSeed, options.benchmarkFileBytes,
                                             detail::RegistrationServices::Settings{m_enrolDate, options.smsTestCode},
                                             detail::MicroblogBackend::Settings{options.microblogPath,
                                                                                options.microblogBenchmarkSeed},
                                             detail::EngagementBackend::Settings{options.engagementBenchmarkSeed});
}

platform::Status DevServer::reset(const DevServerOptions& options)
{
    const auto differs = [](quint16 asked, quint16 listening) { return asked != 0 && asked != listening; };
    if (differs(options.port, port()) || differs(options.controlPort, controlPort())
        || differs(options.reportPort, reportPorts().value(0)) || differs(options.imPort, imPort())
        || differs(options.lookupPort, lookupPort()))
        return startError(QStringLiteral("a reset keeps the ports the server listens on"));
    if (QDir::cleanPath(options.stateFolder) != QDir::cleanPath(m_stateFolder))
        return startError(QStringLiteral("a reset keeps the state folder %1, not %2").arg(m_stateFolder, options.stateFolder));

    // The seed is read first, so a seed that cannot be read leaves the server as it was.
    auto seed = readSeed(options);
    if (!seed)
        return seed.error();

    // No request gets through to the state being replaced, and no client keeps a connection
    // that was served from it.
    m_control->dropConnections();
    for (const auto& report : m_reports)
        report->dropConnections();
    m_main->dropConnections();
    m_main->setKeepRequestLog(options.keepRequestLog);

    const QString ticketFile = QDir(m_stateFolder).filePath(kTicketFile);
    std::optional<platform::Error> failed;
    std::shared_ptr<detail::Backend> fresh;
    const auto slot = m_backend;
    m_stateQueue->sync([&] {
        // The old backend goes here, on its queue, after what it had queued; the tickets it
        // kept go with it.
        slot->backend->attachImServers(nullptr, nullptr);
        slot->backend.reset();
        if (QFileInfo::exists(ticketFile) && !QFile::remove(ticketFile))
            LOG_ERROR(u"devserver: the tickets of %@ could not be removed", ticketFile);
        auto backend = makeBackend(options, std::move(seed).value());
        if (!backend) {
            failed = backend.error();
            return;
        }
        fresh = std::move(backend).value();
        fresh->setMainBaseUrl(m_main->baseUrl());
        slot->backend = fresh;
    });
    if (failed)
        return *failed; // the services answer 503 until a reset succeeds
    m_main->clearRequestLog();

    m_im->reset(std::make_shared<detail::BackendImAccounts>(m_stateQueue, fresh));
    m_im->setPublicAccounts(std::make_shared<detail::BackendPublicAccounts>(m_stateQueue, fresh));
    m_lookup->reset();
    m_stateQueue->sync([fresh, im = m_im.get(), lookup = m_lookup.get()] { fresh->attachImServers(im, lookup); });
    m_im->waitForQueuedWork();
    LOG_INFO(u"devserver: put back to a fresh start on https://127.0.0.1:%u", port());
    return {};
}

platform::Status DevServer::listen(const DevServerOptions& options)
{
    m_main = makeServer(m_serverSsl, QStringLiteral("devserver.https"), Site::Services, options.keepRequestLog);
    m_main->setFallback(forwardTo(m_stateQueue, m_backend, detail::Backend::kMainSite,
                                  [](detail::Backend& backend, const HttpRequest& request) {
        return backend.handleMain(request);
    }));
    if (auto status = listenOn(*m_main, options.port, QStringLiteral("the services")); !status)
        return status;

    for (int server = 1; server <= detail::Backend::kReportServers; ++server) {
        auto report = makeServer(std::nullopt, QStringLiteral("devserver.report%1").arg(server), Site::Services);
        report->setFallback(forwardTo(m_stateQueue, m_backend, detail::Backend::reportSite(server),
                                      [server](detail::Backend& backend, const HttpRequest& request) {
            return backend.handleReport(server, request);
        }));
        const quint16 port = options.reportPort == 0 ? 0 : static_cast<quint16>(options.reportPort + server - 1);
        if (auto status = listenOn(*report, port, QStringLiteral("report server %1").arg(server)); !status)
            return status;
        m_reports.push_back(std::move(report));
    }

    m_control = makeServer(std::nullopt, QStringLiteral("devserver.control"), Site::Controls);
    m_control->setFallback(forwardTo(m_stateQueue, m_backend, QString(), [](detail::Backend& backend, const HttpRequest& request) {
        return backend.handleControl(request);
    }));
    if (auto status = listenOn(*m_control, options.controlPort, QStringLiteral("the test controls")); !status)
        return status;

    const QUrl base = baseUrl();
    const auto slot = m_backend;
    m_stateQueue->sync([slot, base] { slot->backend->setMainBaseUrl(base); });
    return {};
}

platform::Status DevServer::startIm(const DevServerOptions& options)
{
    im::ImServerOptions imOptions;
    imOptions.port = options.imPort;
    auto imServer = im::ImServer::start(imOptions, std::make_shared<detail::BackendImAccounts>(m_stateQueue, m_backend->backend));
    if (!imServer)
        return imServer.error();
    m_im = std::move(imServer).value();
    m_im->setPublicAccounts(std::make_shared<detail::BackendPublicAccounts>(m_stateQueue, m_backend->backend));

    // The lookup names the IM server, and this server's HTTPS port as the shared file server,
    // as the configuration's "sfs" host does.
    im::LookupServerOptions lookupOptions;
    lookupOptions.port = options.lookupPort;
    lookupOptions.imAddress = QStringLiteral("127.0.0.1");
    lookupOptions.imPort = m_im->port();
    lookupOptions.entries = {{QStringLiteral("SFS"), QStringLiteral("127.0.0.1:%1").arg(port())}};
    auto lookup = im::LookupServer::start(lookupOptions);
    if (!lookup)
        return lookup.error();
    m_lookup = std::move(lookup).value();

    const auto slot = m_backend;
    // Attaching hands the seed's waiting messages to the IM server; the start answers once
    // they are kept, so a count or fetch right after it sees every one.
    m_stateQueue->sync([slot, im = m_im.get(), lookup = m_lookup.get()] { slot->backend->attachImServers(im, lookup); });
    m_im->waitForQueuedWork();
    return {};
}

DevServer::~DevServer()
{
    // Listeners first, so nothing new reaches the backend; the state queue then finishes what
    // it holds and the last block lets the backend go.
    m_control.reset();
    m_reports.clear();
    m_main.reset();
    // The controls let go of the IM servers before they stop; the IM server's questions to the
    // backend answer no once it is gone.
    if (m_im || m_lookup) {
        const auto slot = m_backend;
        m_stateQueue->sync([slot] {
            if (slot->backend)
                slot->backend->attachImServers(nullptr, nullptr);
        });
    }
    m_lookup.reset();
    m_im.reset();
}

quint16 DevServer::port() const
{
    return m_main->port();
}

QList<loopback_http::HttpRequest> DevServer::requests() const
{
    return m_main->requests();
}

quint16 DevServer::controlPort() const
{
    return m_control->port();
}

QList<quint16> DevServer::reportPorts() const
{
    QList<quint16> ports;
    for (const auto& report : m_reports)
        ports.append(report->port());
    return ports;
}

quint16 DevServer::imPort() const
{
    return m_im->port();
}

quint16 DevServer::lookupPort() const
{
    return m_lookup->port();
}

QUrl DevServer::baseUrl() const
{
    return m_main->baseUrl();
}

QUrl DevServer::controlUrl() const
{
    return m_control->baseUrl();
}

ClientConfig DevServer::clientConfig() const
{
    return ClientConfig({port(), reportPorts(), m_caCertificateFile, m_unitId, m_unitCode, imPort(), lookupPort(), m_enrolDate,
                         m_microblogPath},
                        m_securityCentre);
}

} // namespace devserver
