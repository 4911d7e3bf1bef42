#include "shell/browser/ZqWebBridgePolicy.h"

ZqWebBridgePolicy::ZqWebBridgePolicy(QStringList trustedHosts, QString campusCardServiceURL)
    : m_trustedHosts(std::move(trustedHosts))
    , m_campusCardServiceURL(campusCardServiceURL.isEmpty() ? kDefaultCampusCardServiceURL : std::move(campusCardServiceURL))
{
}

bool ZqWebBridgePolicy::isTrustedPage(const QUrl& page) const
{
    const QString host = page.host();
    return !host.isEmpty() && m_trustedHosts.contains(host, Qt::CaseInsensitive);
}
