#include "foundation/network/TrustedCertificates.h"

#include "foundation/detail/NetworkSession.h"

#include <QFile>

#include <mutex>

namespace {

struct Store {
    std::mutex mutex;
    QList<QSslCertificate> added;                  // guarded by mutex
    std::optional<QSslConfiguration> cached;       // guarded by mutex; rebuilt after a change
    std::optional<QList<QSslCertificate>> system;  // guarded by mutex; read once
    bool defaultsLackAdded = false;                // guarded by mutex
};

Store& store()
{
    static Store s;
    return s;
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
    static constexpr const char* kBundles[] = {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                                               "/etc/ssl/ca-bundle.pem", "/etc/ssl/cert.pem"};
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
}

} // namespace

void TrustedCertificates::addCACertificates(const QList<QSslCertificate>& certificates)
{
    std::lock_guard lock(store().mutex);
    store().added += certificates;
    store().cached.reset();
    store().defaultsLackAdded = true;
}

platform::Status TrustedCertificates::addCACertificatesFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Error::make(kErrorDomain, 1, QStringLiteral("The CA file %1 cannot be read: %2").arg(path, file.errorString()));
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        return platform::Error::make(kErrorDomain, 2, QStringLiteral("The CA file %1 holds no PEM certificate.").arg(path));
    addCACertificates(certificates);
    return {};
}

QSslConfiguration TrustedCertificates::sslConfiguration()
{
    std::lock_guard lock(store().mutex);
    updateDefaults(store());
    if (!store().cached) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!store().added.isEmpty()) {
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
