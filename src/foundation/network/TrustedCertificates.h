#pragma once

#include "platform/Result.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// The certificates that the request layer trusts: the system's (the bundle OpenSSL's SSL_CERT_FILE
// names, where it is set), and the extra certificate authorities that a deployment adds (the
// stand-in backend's own CA, given with --config).
// Every request verifies its server's certificate against them. Thread-safe.
class TrustedCertificates {
public:
    // Reads nothing: the system's authorities are read once, when a request's configuration or
    // a check first needs them.
    static void addCACertificates(const QList<QSslCertificate>& certificates);
    // Adds every PEM certificate of the file; fails when the file holds none.
    static platform::Status addCACertificatesFromFile(const QString& path);

    // The added authorities alone, in the order they were added: for a client, such as the web
    // engine, that holds the system's on its own.
    static QList<QSslCertificate> addedCACertificates();

    // The TLS configuration of every request: peer verification on, system and added CAs. Where
    // every added CA came from a file, and SSL_CERT_FILE is unset or names the distribution's
    // bundle, it holds the added CAs alone and Qt looks the system's up in their folder when a
    // handshake needs one; otherwise it lists the system's and the added ones.
    static QSslConfiguration sslConfiguration();
    // Whether a server's certificate chain (leaf first) is valid for the host and leads to a
    // system or added CA: for a client, such as the web engine, that verifies on its own.
    static bool vouchesFor(const QList<QSslCertificate>& chain, const QString& hostName);
    // Makes the requests' configuration on the network thread now (reading the system's
    // authorities where it lists them), so that the first request does not wait for it.
    static void loadInBackground();

    static inline const QString kErrorDomain = QStringLiteral("tovane.network.certificates");
};
