#include "foundation/network/TrustedCertificates.h"

#include "foundation/detail/NetworkSession.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

namespace {

struct Store {
    std::mutex mutex;
    QList<QSslCertificate> added;                  // guarded by mutex
    QStringList addedFiles;                        // guarded by mutex; the files some of `added` came from
    bool addedInMemory = false;                    // guarded by mutex; some of `added` came from no file
    std::optional<QSslConfiguration> cached;       // guarded by mutex; rebuilt after a change
    std::optional<QList<QSslCertificate>> system;  // guarded by mutex; read once
    bool defaultsLackAdded = false;                // guarded by mutex
    bool defaultsHoldSystem = false;               // guarded by mutex
    // guarded by mutex; the SSL_CERT_FILE last judged, and whether it named the system's bundle
    std::optional<std::pair<QString, bool>> certFileVerdict;
};

Store& store()
{
    static Store s;
    return s;
}

// Where the distributions keep the bundle of all their authorities.
constexpr const char* kBundles[] = {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                                    "/etc/ssl/ca-bundle.pem", "/etc/ssl/cert.pem"};

// Whether SSL_CERT_FILE is unset or names the distribution's own bundle (as a machine's
// environment often does, for programs that read no system folder): either way the system's
// authorities are the distribution's, the ones its certificate folder holds one by one. Asked at
// every request, so the file system is asked again only when the variable changes. The caller
// holds the store's mutex.
bool certFileIsTheSystems(Store& locked)
{
    const QString named = qEnvironmentVariable("SSL_CERT_FILE");
    if (named.isEmpty())
        return true;
    if (!locked.certFileVerdict || locked.certFileVerdict->first != named) {
        const QString canonical = QFileInfo(named).canonicalFilePath();
        const bool systems = !canonical.isEmpty()
                             && std::any_of(std::begin(kBundles), std::end(kBundles), [&canonical](const char* bundle) {
                                    return QFileInfo(QString::fromLatin1(bundle)).canonicalFilePath() == canonical;
                                });
        locked.certFileVerdict = std::pair(named, systems);
    }
    return locked.certFileVerdict->second;
}

// The system's authorities, each parsed once. Qt reads every file of the certificate folder, and
// where the distribution keeps the bundle of all its authorities in that folder beside one file
// per authority (Debian: 144 authorities came back as 288 certificates) each is parsed twice,
// which under the sanitizers is a third of a CPU-second. The bundle alone holds them all; Qt's
// reading remains for a system that has none. Where OpenSSL's own variable SSL_CERT_FILE names a
// bundle, as for OpenSSL's default paths that file is the system's, and only it is read: holding
// no certificate (the tests' /dev/null), it leaves only the added authorities.
QList<QSslCertificate> readSystemAuthorities()
{
    if (const QString named = qEnvironmentVariable("SSL_CERT_FILE"); !named.isEmpty())
        return QSslCertificate::fromPath(named, QSsl::Pem);
    for (const char* path : kBundles) {
        QList<QSslCertificate> certificates = QSslCertificate::fromPath(QString::fromLatin1(path), QSsl::Pem);
        if (!certificates.isEmpty())
            return certificates;
    }
    return QSslConfiguration::systemCaCertificates();
}

// The system's authorities and the added ones; the caller holds the store's mutex. Reading the
// system's costs far more than a request, so it is done once per process: a bundle updated while
// the program runs counts from its next start.
QList<QSslCertificate> systemAndAdded(Store& locked)
{
    if (!locked.system)
        locked.system = readSystemAuthorities();
    return *locked.system + locked.added;
}

// Qt verifies a bare chain against the process's default authorities, so they are the system's
// and the added ones too; brought up to date when first needed after an addition, so that adding
// (at start, on the main thread) reads nothing. The caller holds the store's mutex.
void updateDefaults(Store& locked)
{
    if (!locked.defaultsLackAdded)
        return;
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    defaults.setCaCertificates(systemAndAdded(locked));
    QSslConfiguration::setDefaultConfiguration(defaults);
    locked.defaultsLackAdded = false;
    locked.defaultsHoldSystem = true;
}

// Whether the requests may leave the system's authorities to Qt, which looks each one up in the
// system's certificate folders when a handshake needs it (OpenSSL's hashed names): the 144 of the
// distribution's bundle, parsed and held, cost some 1.4 MB for as long as the process runs.
// Qt keeps that look-up only where every added authority comes from a file (its path form of
// adding them; a list of certificates switches it off), where SSL_CERT_FILE names no bundle but
// the distribution's (Qt's folders would not be another one), and until the process's defaults
// hold the system's list anyway (a check of vouchesFor()'s made them). The caller holds the
// store's mutex.
bool systemsLeftToQt(Store& locked)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return !locked.addedInMemory && !locked.defaultsHoldSystem && certFileIsTheSystems(locked);
#else
    Q_UNUSED(locked);
    return false;
#endif
}

void addLocked(Store& locked, const QList<QSslCertificate>& certificates)
{
    locked.added += certificates;
    locked.cached.reset();
    locked.defaultsLackAdded = true;
}

} // namespace

void TrustedCertificates::addCACertificates(const QList<QSslCertificate>& certificates)
{
    std::lock_guard lock(store().mutex);
    addLocked(store(), certificates);
    store().addedInMemory = true;
}

platform::Status TrustedCertificates::addCACertificatesFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Error::make(kErrorDomain, 1, QStringLiteral("The CA file %1 cannot be read: %2").arg(path, file.errorString()));
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        return platform::Error::make(kErrorDomain, 2, QStringLiteral("The CA file %1 holds no PEM certificate.").arg(path));
    std::lock_guard lock(store().mutex);
    addLocked(store(), certificates);
    store().addedFiles += QFileInfo(path).absoluteFilePath();
    return {};
}

QList<QSslCertificate> TrustedCertificates::addedCACertificates()
{
    std::lock_guard lock(store().mutex);
    return store().added;
}

QSslConfiguration TrustedCertificates::sslConfiguration()
{
    std::lock_guard lock(store().mutex);
    const bool leftToQt = systemsLeftToQt(store());
    if (!leftToQt)
        updateDefaults(store());
    if (!store().cached) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!store().added.isEmpty() && leftToQt) {
            // The files are read again here; Qt goes on looking the system's up by itself.
            for (const QString& file : std::as_const(store().addedFiles)) {
                if (!configuration.addCaCertificates(file, QSsl::Pem))
                    LOG_ERROR(u"the CA file %@ holds no certificate any more: its authorities are not trusted", file);
            }
        } else if (!store().added.isEmpty()) {
            // Setting CAs switches off the on-demand loading of the system's, so both go in.
            configuration.setCaCertificates(systemAndAdded(store()));
        }
        store().cached = configuration;
    }
    return *store().cached;
}

bool TrustedCertificates::vouchesFor(const QList<QSslCertificate>& chain, const QString& hostName)
{
    if (chain.isEmpty() || hostName.isEmpty())
        return false;
    {
        std::lock_guard lock(store().mutex);
        updateDefaults(store());
    }
    return QSslCertificate::verify(chain, hostName).isEmpty();
}

void TrustedCertificates::loadInBackground()
{
    foundation::detail::NetworkSession::shared().queue()->async([] { sslConfiguration(); });
}
