#pragma once

#include "platform/Installable.h"

#include <QStringList>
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

    // Whether the page's host is one of the trusted hosts (letter case aside).
    virtual bool isTrustedPage(const QUrl& page) const;
    const QStringList& trustedHosts() const { return m_trustedHosts; }
    const QString& campusCardServiceURL() const { return m_campusCardServiceURL; }

private:
    QStringList m_trustedHosts;
    QString m_campusCardServiceURL = kDefaultCampusCardServiceURL;
};
