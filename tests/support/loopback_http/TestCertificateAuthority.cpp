#include "loopback_http/TestCertificateAuthority.h"

#include "loopback_http/detail/CertificateIssuer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace loopback_http {

namespace {

std::optional<QByteArray> readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// Writes the whole file or nothing, so a crash never leaves half a key behind.
bool writeFile(const QString& path, const QByteArray& data, QFile::Permissions permissions, QString* error)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(permissions)
        && file.write(data) == data.size() && file.commit();
    if (!written && error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return written;
}

constexpr QFile::Permissions kPublicFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TestCertificateAuthority TestCertificateAuthority::invalid(QString errorString)
{
    TestCertificateAuthority authority;
    authority.m_errorString = std::move(errorString);
    return authority;
}

TestCertificateAuthority TestCertificateAuthority::create()
{
    auto issued = detail::issueCertificateSet();
    if (auto* error = std::get_if<QString>(&issued))
        return invalid(*error);
    auto& set = std::get<detail::CertificateSet>(issued);
    TestCertificateAuthority authority;
    authority.m_caCertificatePem = std::move(set.caCertificatePem);
    authority.m_serverCertificatePem = std::move(set.serverCertificatePem);
    authority.m_serverKeyPem = std::move(set.serverKeyPem);
    return authority;
}

TestCertificateAuthority TestCertificateAuthority::load(const QString& folder)
{
    const QDir dir(folder);
    QString error;
    const auto ca = readFile(dir.filePath(kCaCertificateFile), &error);
    const auto server = ca ? readFile(dir.filePath(kServerCertificateFile), &error) : std::nullopt;
    const auto key = server ? readFile(dir.filePath(kServerKeyFile), &error) : std::nullopt;
    if (!key)
        return invalid(error);
    const detail::CertificateSet set{*ca, *server, *key};
    if (const auto problem = detail::findProblem(set))
        return invalid(QStringLiteral("%1: %2").arg(folder, *problem));
    TestCertificateAuthority authority;
    authority.m_caCertificatePem = set.caCertificatePem;
    authority.m_serverCertificatePem = set.serverCertificatePem;
    authority.m_serverKeyPem = set.serverKeyPem;
    return authority;
}

TestCertificateAuthority TestCertificateAuthority::loadOrCreate(const QString& folder)
{
    TestCertificateAuthority loaded = load(folder);
    if (loaded.isValid())
        return loaded;
    TestCertificateAuthority created = create();
    QString error;
    if (created.isValid() && !created.save(folder, &error))
        return invalid(error);
    return created;
}

bool TestCertificateAuthority::save(const QString& folder, QString* error) const
{
    if (!isValid()) {
        if (error)
            *error = QStringLiteral("Nothing to save: %1").arg(m_errorString);
        return false;
    }
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("Cannot make the folder %1").arg(folder);
        return false;
    }
    return writeFile(dir.filePath(kServerKeyFile), m_serverKeyPem, kPrivateFile, error)
        && writeFile(dir.filePath(kServerCertificateFile), m_serverCertificatePem, kPublicFile, error)
        && writeCaCertificate(dir.filePath(kCaCertificateFile), error);
}

bool TestCertificateAuthority::writeCaCertificate(const QString& filePath, QString* error) const
{
    return writeFile(filePath, m_caCertificatePem, kPublicFile, error);
}

QSslCertificate TestCertificateAuthority::caCertificate() const
{
    return QSslCertificate(m_caCertificatePem, QSsl::Pem);
}

QSslCertificate TestCertificateAuthority::serverCertificate() const
{
    return QSslCertificate(m_serverCertificatePem, QSsl::Pem);
}

QSslKey TestCertificateAuthority::serverKey() const
{
    return QSslKey(m_serverKeyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
}

QSslConfiguration TestCertificateAuthority::serverConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain({serverCertificate(), caCertificate()});
    configuration.setPrivateKey(serverKey());
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

QSslConfiguration TestCertificateAuthority::clientConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates({caCertificate()});
    return configuration;
}

} // namespace loopback_http
