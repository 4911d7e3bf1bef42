#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QSet>
#include <QSslCertificate>
#include <QTemporaryDir>

struct PK11SlotInfoStr;

// The program's own certificate authorities as trust anchors of the engine's own verification,
// for this process alone. Chromium verifies with NSS, which holds no authority a deployment adds:
// without this, every new connection to such a server first failed its handshake (Chromium
// logging the failed verification) and went on only once a page's certificate handler had
// vouched for it. A certificate database of the process's own, in a temporary folder and opened
// beside whatever NSS has open, holds the authorities, trusted to issue servers' certificates
// and for nothing else; the user's own database is never written. Main thread.
class ZqWebEngineTrustStore {
public:
    ZqWebEngineTrustStore() = default;
    ~ZqWebEngineTrustStore();
    ZqWebEngineTrustStore(const ZqWebEngineTrustStore&) = delete;
    ZqWebEngineTrustStore& operator=(const ZqWebEngineTrustStore&) = delete;

    // Trusts those of the authorities not yet trusted. Must first be called before the engine
    // makes its first profile: NSS is then made ready as Chromium would make it, the user's
    // database (or none), so that Chromium, finding it ready, keeps what it would have had.
    // What NSS refuses is logged and left to the pages' certificate handlers.
    void trust(const QList<QSslCertificate>& authorities);

private:
    bool open();

    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/tovane-webengine-trust-XXXXXX")};
    PK11SlotInfoStr* m_slot = nullptr; // the database's slot, referenced until the end
    bool m_openFailed = false;
    QSet<QByteArray> m_trusted; // DER of the authorities in the database
};
