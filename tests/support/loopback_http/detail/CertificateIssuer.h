#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace loopback_http::detail {

// The PEM texts of a test TLS identity: the CA's certificate and the server's certificate
// and private key. The CA's own key is never kept: it signs the server certificate once and
// is forgotten, so nothing on disk can issue another certificate the client would trust.
struct CertificateSet {
    QByteArray caCertificatePem;
    QByteArray serverCertificatePem;
    QByteArray serverKeyPem;
};

// Makes a new set with OpenSSL: EC P-256 keys; a CA limited to loopback names; a server
// certificate for 127.0.0.1 and localhost. Answers the set, or why it could not be made.
std::variant<CertificateSet, QString> issueCertificateSet();

// Checks a stored set: the server certificate chains to the CA, is valid now for 127.0.0.1
// and localhost, and the key is its key. Answers the first problem found, if any.
std::optional<QString> findProblem(const CertificateSet& set);

} // namespace loopback_http::detail
