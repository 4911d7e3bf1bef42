#pragma once

#include "platform/Installable.h"

#include <QStringList>
#include <QVariantMap>
#include <QUrl>

// Which pages the script bridge's payment calls answer. Chats, news and the microblog open
// links from anyone in the browser, so the campus-card calls ("CampusCardPay",
// "CampusCardGetSdkInfo") answer only pages whose host is trusted: the platform's own hosts,
// which the shell installs at start from the configuration. Until then no page is trusted.
// Any thread for reading; install at start.
class ZqWebBridgePolicy : public platform::Installable<ZqWebBridgePolicy> {
public:
    // The campus-card service's page that "CampusCardGetSdkInfo" names unless configured.
    static inline const QString kDefaultCampusCardServiceURL =
        QStringLiteral("https://ecard.tovane.edu.cn/ecardh5/ecard/test/index.html");

    ZqWebBridgePolicy() = default;
    ZqWebBridgePolicy(QStringList trustedHosts, QString campusCardServiceURL);
    virtual ~ZqWebBridgePolicy() = default;

    // The key of the deployment's settings (Settings.plist) naming the campus-card service's page.
    static inline const QString kCampusCardServiceURLKey = QStringLiteral("CampusCardServiceURL");

    // The policy of a deployment: every host that its server node's sections name (in a URL, or
    // as "host[:port]"), and the service page of its settings or the default.
    static ZqWebBridgePolicy fromConfiguration(const QVariantMap& serverNode, const QVariantMap& localSettings);

    // Whether the page's host is one of the trusted hosts (letter case aside).
    virtual bool isTrustedPage(const QUrl& page) const;
    const QStringList& trustedHosts() const { return m_trustedHosts; }
    const QString& campusCardServiceURL() const { return m_campusCardServiceURL; }

private:
    QStringList m_trustedHosts;
    QString m_campusCardServiceURL = kDefaultCampusCardServiceURL;
};
