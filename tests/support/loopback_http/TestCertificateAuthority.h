#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

namespace loopback_http {

// A certificate authority made at run time for loopback TLS: its certificate, which a client
// adds to its trusted CAs, and a server certificate it signed for 127.0.0.1 and localhost with
// the server's key, which LoopbackHttpServer presents.
//
// The CA's private key exists only while create() signs the server certificate, so neither
// the process nor its saved folder can issue more certificates. The CA may only vouch for
// loopback names.
//
// Failures leave an invalid object (isValid() false) whose errorString() says what went wrong.
class TestCertificateAuthority {
public:
    // File names inside a folder written by save().
    static inline const QString kCaCertificateFile = QStringLiteral("test-ca.pem");
    static inline const QString kServerCertificateFile = QStringLiteral("server-certificate.pem");
    static inline const QString kServerKeyFile = QStringLiteral("server-key.pem");

    // Makes a new CA and server certificate (EC P-256, valid for ten years).
    static TestCertificateAuthority create();
    // Loads what save() wrote into the folder, and checks that it still holds together (the
    // server certificate chains to the CA, names 127.0.0.1, is valid now, matches its key).
    static TestCertificateAuthority load(const QString& folder);
    // Loads the folder's set when it is usable, else makes a new one and saves it there: what
    // a server that keeps its CA across starts calls.
    static TestCertificateAuthority loadOrCreate(const QString& folder);

    bool isValid() const { return m_errorString.isEmpty(); }
    const QString& errorString() const { return m_errorString; }

    // Writes the three files into the folder (made when missing). The key file is readable
    // by its owner only. Answers false with *error set when a file cannot be written.
    bool save(const QString& folder, QString* error = nullptr) const;
    // Writes the CA certificate alone, for a client (or a person) to trust.
    bool writeCaCertificate(const QString& filePath, QString* error = nullptr) const;

    QSslCertificate caCertificate() const;
    const QByteArray& caCertificatePem() const { return m_caCertificatePem; }
    QSslCertificate serverCertificate() const;
    QSslKey serverKey() const;

    // What a TLS server presents: the server certificate and key, the CA in the chain.
    QSslConfiguration serverConfiguration() const;
    // The default client configuration with this CA added to the trusted ones.
    QSslConfiguration clientConfiguration() const;

private:
    TestCertificateAuthority() = default;
    static TestCertificateAuthority invalid(QString errorString);

    QByteArray m_caCertificatePem;
    QByteArray m_serverCertificatePem;
    QByteArray m_serverKeyPem;
    QString m_errorString;
};

} // namespace loopback_http
