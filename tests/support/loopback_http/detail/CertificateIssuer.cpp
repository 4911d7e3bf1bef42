#include "loopback_http/detail/CertificateIssuer.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace loopback_http::detail {

namespace {

template <typename T, void (*Free)(T*)>
struct OpenSslFree {
    void operator()(T* pointer) const { Free(pointer); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, OpenSslFree<BIO, BIO_free_all>>;
using BigNumberPtr = std::unique_ptr<BIGNUM, OpenSslFree<BIGNUM, BN_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, OpenSslFree<X509_EXTENSION, X509_EXTENSION_free>>;
using StorePtr = std::unique_ptr<X509_STORE, OpenSslFree<X509_STORE, X509_STORE_free>>;
using StoreContextPtr = std::unique_ptr<X509_STORE_CTX, OpenSslFree<X509_STORE_CTX, X509_STORE_CTX_free>>;

constexpr long kValidDays = 3650;
constexpr long kBackdateSeconds = 24 * 60 * 60; // tolerates a clock a little behind

// The reason of the last OpenSSL failure on this thread, with what we were doing; clears the
// thread's error queue so that a later report is not confused by it.
QString openSslError(const char* doing)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    char text[256] = {};
    if (code != 0)
        ERR_error_string_n(code, text, sizeof text);
    return QStringLiteral("%1 failed: %2").arg(QLatin1StringView(doing), code ? QString::fromLatin1(text) : QStringLiteral("unknown error"));
}

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

struct Extension {
    int nid;
    const char* value;
};

// A certificate for `subjectKey` named `commonName`, signed by `issuerKey` as `issuer`
// (itself when null).
std::variant<CertificatePtr, QString> makeCertificate(const char* commonName, EVP_PKEY* subjectKey, X509* issuer,
                                                      EVP_PKEY* issuerKey, std::initializer_list<Extension> extensions)
{
    CertificatePtr certificate(X509_new());
    const BigNumberPtr serial(BN_new());
    if (!certificate || !serial)
        return openSslError("Allocating a certificate");
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    const bool filled = X509_set_version(certificate.get(), X509_VERSION_3) == 1
        && BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
        && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr
        && X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kBackdateSeconds) != nullptr
        && X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * 24 * 60 * 60) != nullptr
        && X509_set_pubkey(certificate.get(), subjectKey) == 1
        && X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>("Tovane loopback test"), -1, -1, 0) == 1
        && X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1
        && X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : subject) == 1;
    if (!filled)
        return openSslError("Filling in a certificate");
    X509* signer = issuer ? issuer : certificate.get();
    for (const Extension& extension : extensions) {
        if (!addExtension(certificate.get(), signer, extension.nid, extension.value))
            return openSslError("Adding a certificate extension");
    }
    if (X509_sign(certificate.get(), issuerKey, EVP_sha256()) <= 0)
        return openSslError("Signing a certificate");
    return certificate;
}

std::variant<QByteArray, QString> toPem(X509* certificate, EVP_PKEY* key)
{
    const BioPtr bio(BIO_new(BIO_s_mem()));
    const bool written = bio
        && (certificate ? PEM_write_bio_X509(bio.get(), certificate)
                        : PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
            == 1;
    if (!written)
        return openSslError("Writing PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

BioPtr readOnlyBio(const QByteArray& pem)
{
    return BioPtr(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
}

} // namespace

std::variant<CertificateSet, QString> issueCertificateSet()
{
    const KeyPtr caKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const KeyPtr serverKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!caKey || !serverKey)
        return openSslError("Making an EC key");

    // Name constraints keep the CA from vouching for anything but loopback names, should a
    // certificate it signed ever leak.
    auto ca = makeCertificate("Tovane loopback test CA", caKey.get(), nullptr, caKey.get(),
                              {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                               {NID_key_usage, "critical,keyCertSign,cRLSign"},
                               {NID_subject_key_identifier, "hash"},
                               {NID_name_constraints,
                                "critical,permitted;IP:127.0.0.0/255.0.0.0,permitted;DNS:localhost"}});
    if (auto* error = std::get_if<QString>(&ca))
        return *error;
    X509* caCertificate = std::get<CertificatePtr>(ca).get();

    auto server = makeCertificate("localhost", serverKey.get(), caCertificate, caKey.get(),
                                  {{NID_basic_constraints, "critical,CA:FALSE"},
                                   {NID_key_usage, "critical,digitalSignature"},
                                   {NID_ext_key_usage, "serverAuth"},
                                   {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                   {NID_subject_key_identifier, "hash"},
                                   {NID_authority_key_identifier, "keyid:always"}});
    if (auto* error = std::get_if<QString>(&server))
        return *error;

    auto caPem = toPem(caCertificate, nullptr);
    auto serverPem = toPem(std::get<CertificatePtr>(server).get(), nullptr);
    auto keyPem = toPem(nullptr, serverKey.get());
    for (const auto* pem : {&caPem, &serverPem, &keyPem}) {
        if (auto* error = std::get_if<QString>(pem))
            return *error;
    }
    return CertificateSet{std::get<QByteArray>(caPem), std::get<QByteArray>(serverPem), std::get<QByteArray>(keyPem)};
}

std::optional<QString> findProblem(const CertificateSet& set)
{
    const BioPtr caBio = readOnlyBio(set.caCertificatePem);
    const BioPtr serverBio = readOnlyBio(set.serverCertificatePem);
    const BioPtr keyBio = readOnlyBio(set.serverKeyPem);
    if (!caBio || !serverBio || !keyBio)
        return openSslError("Reading PEM");
    const CertificatePtr ca(PEM_read_bio_X509(caBio.get(), nullptr, nullptr, nullptr));
    const CertificatePtr server(PEM_read_bio_X509(serverBio.get(), nullptr, nullptr, nullptr));
    // A password callback that gives none: an encrypted key fails to load instead of
    // OpenSSL asking on the terminal.
    const auto noPassword = +[](char*, int, int, void*) -> int { return 0; };
    const KeyPtr key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, noPassword, nullptr));
    if (!ca)
        return openSslError("Reading the CA certificate");
    if (!server)
        return openSslError("Reading the server certificate");
    if (!key)
        return openSslError("Reading the server key");
    if (X509_check_private_key(server.get(), key.get()) != 1)
        return openSslError("Matching the server key to its certificate");

    const StorePtr store(X509_STORE_new());
    const StoreContextPtr context(X509_STORE_CTX_new());
    if (!store || !context || X509_STORE_add_cert(store.get(), ca.get()) != 1
        || X509_STORE_CTX_init(context.get(), store.get(), server.get(), nullptr) != 1)
        return openSslError("Preparing the certificate check");
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, "127.0.0.1") != 1
        || X509_VERIFY_PARAM_set1_host(parameters, "localhost", 0) != 1)
        return openSslError("Preparing the certificate check");
    if (X509_verify_cert(context.get()) != 1) {
        ERR_clear_error();
        return QStringLiteral("The server certificate does not verify against the CA: %1")
            .arg(QString::fromLatin1(X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get()))));
    }
    return std::nullopt;
}

} // namespace loopback_http::detail
