// NSS before Qt: NSS names a member "slots", which Qt's headers define away.
#include <cert.h>
#include <certdb.h>
#include <nss.h>
#include <pk11pub.h>
#include <prerror.h>
#include <secmod.h>

#include "ZqWebEngineTrustStore.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray nssError()
{
    return QByteArray::number(PR_GetError());
}

// What Chromium's own start of NSS does first: the user's database, made if missing, else none.
// Chromium then finds NSS started, and goes on to its empty password and its built-in roots.
bool startNssAsChromiumWould()
{
    if (NSS_IsInitialized())
        return true;
    const QString userDatabase = QDir::homePath() + QStringLiteral("/.pki/nssdb");
    if (QDir().mkpath(userDatabase)
        && NSS_InitReadWrite(QByteArray("sql:" + QFile::encodeName(userDatabase)).constData()) == SECSuccess)
        return true;
    return NSS_NoDB_Init(nullptr) == SECSuccess;
}

} // namespace

ZqWebEngineTrustStore::~ZqWebEngineTrustStore()
{
    if (m_slot)
        PK11_FreeSlot(m_slot);
}

bool ZqWebEngineTrustStore::open()
{
    if (m_slot)
        return true;
    // Tried once: the reason is logged, and the pages' handlers vouch instead.
    if (m_openFailed)
        return false;
    m_openFailed = true;
    if (!m_folder.isValid()) {
        qWarning("web engine: no folder for the program's authorities: %s", qPrintable(m_folder.errorString()));
        return false;
    }
    if (!startNssAsChromiumWould()) {
        qWarning("web engine: NSS does not start (%s); the pages' handlers vouch for the program's authorities",
                 nssError().constData());
        return false;
    }
    const QByteArray spec = "configdir='sql:" + QFile::encodeName(m_folder.path()) + "' tokenDescription='Tovane authorities'";
    m_slot = SECMOD_OpenUserDB(spec.constData());
    if (!m_slot) {
        qWarning("web engine: the database of the program's authorities does not open (%s)", nssError().constData());
        return false;
    }
    // A new database has no password until given one; an empty one asks nobody for it.
    if (PK11_NeedUserInit(m_slot))
        PK11_InitPin(m_slot, nullptr, "");
    m_openFailed = false;
    return true;
}

void ZqWebEngineTrustStore::trust(const QList<QSslCertificate>& authorities)
{
    for (const QSslCertificate& authority : authorities) {
        QByteArray der = authority.toDer();
        if (der.isEmpty() || m_trusted.contains(der) || !open())
            continue;
        SECItem item{siDERCertBuffer, reinterpret_cast<unsigned char*>(der.data()), static_cast<unsigned int>(der.size())};
        CERTCertificate* certificate = CERT_NewTempCertificate(CERT_GetDefaultCertDB(), &item, nullptr, PR_FALSE, PR_TRUE);
        if (!certificate) {
            qWarning("web engine: an authority of the program does not read (%s)", nssError().constData());
            continue;
        }
        // Trusted to issue servers' certificates, and for nothing else.
        CERTCertTrust trust{};
        trust.sslFlags = CERTDB_TRUSTED_CA | CERTDB_VALID_CA;
        const QByteArray nickname = "Tovane authority " + QByteArray::number(m_trusted.size() + 1);
        const bool stored = PK11_ImportCert(m_slot, certificate, CK_INVALID_HANDLE, nickname.constData(), PR_FALSE) == SECSuccess
                            && CERT_ChangeCertTrust(CERT_GetDefaultCertDB(), certificate, &trust) == SECSuccess;
        CERT_DestroyCertificate(certificate);
        if (!stored) {
            qWarning("web engine: an authority of the program is not trusted (%s); the pages' handlers vouch for it",
                     nssError().constData());
            continue;
        }
        m_trusted.insert(der);
    }
}
