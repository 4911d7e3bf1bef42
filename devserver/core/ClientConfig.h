#pragma once

#include "devserver/core/SecurityCentreSettings.h"

#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace devserver {

// The configuration that points the client at a running stand-in backend: a "SysConfig.plist"
// whose selected node sends every host to the backend's HTTPS port on 127.0.0.1, and beside
// it "Settings.plist" with the CA to trust, the four failure-report servers, the App Store's
// address (this server, whose "/lookup" knows the product's App Store id), the
// security-centre constants (docs/security-centre.md) and the microblog form interface's key
// and secret, which the client's --config reads.
class ClientConfig {
public:
    static inline const QString kSettingsFileName = QStringLiteral("Settings.plist");
    static inline const QString kNodeName = QStringLiteral("OUTER_SERVER");
    // The product's id in the App Store that this server plays.
    static inline const QString kAppStoreId = QStringLiteral("1000132");

    struct Endpoints {
        quint16 httpsPort = 0;
        QList<quint16> reportPorts;
        QString caCertificateFile; // absolute
        quint32 unitId = 0;
        QString unitCode;
        quint16 imPort = 0;
        quint16 lookupPort = 0;
        // The freshman welcome's enrolment date; invalid: none printed.
        QDate enrolDate;
        // The path the microblog's relative routes answer under; empty: the root.
        QString microblogPath;
    };

    ClientConfig(Endpoints endpoints, SecurityCentreSettings securityCentre);

    // The root of SysConfig.plist.
    QVariantMap sysConfig() const;
    // The root of Settings.plist, for a SysConfig.plist in `folder` (the CA file is given
    // relative to it).
    QVariantMap settings(const QString& folder) const;

    // Writes `sysConfigPath` and Settings.plist beside it, the settings first, so a reader
    // that waits for the SysConfig.plist finds both.
    platform::Status write(const QString& sysConfigPath) const;

private:
    Endpoints m_endpoints;
    SecurityCentreSettings m_securityCentre;
};

} // namespace devserver
