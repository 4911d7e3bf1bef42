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

namespace {

// The host a configuration value names: a URL's, or that of "host[:port][/path]"; a bare word
// without a dot ("album", an application code) names none.
QString hostOf(const QString& value)
{
    const QUrl url(value.contains(QStringLiteral("://")) ? value : QStringLiteral("https://") + value);
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty() || (!host.contains(u'.') && host != u"localhost"))
        return {};
    return host.toLower();
}

void collectHosts(const QVariant& value, QStringList& hosts)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant& inner : value.toMap())
            collectHosts(inner, hosts);
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& inner : value.toList())
            collectHosts(inner, hosts);
    } else if (value.typeId() == QMetaType::QString) {
        const QString host = hostOf(value.toString().trimmed());
        if (!host.isEmpty() && !hosts.contains(host))
            hosts << host;
    }
}

} // namespace

ZqWebBridgePolicy ZqWebBridgePolicy::fromConfiguration(const QVariantMap& serverNode, const QVariantMap& localSettings)
{
    QStringList hosts;
    collectHosts(serverNode, hosts);
    return ZqWebBridgePolicy(hosts, localSettings.value(kCampusCardServiceURLKey).toString());
}
