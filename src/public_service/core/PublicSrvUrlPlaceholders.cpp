#include "public_service/core/PublicSrvUrlPlaceholders.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/OfficePlatformHosts.h"

namespace {

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ? 80 : 443);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

QUrl publicPlatformOrigin()
{
    const QVariantMap platform = ZqBaseFileConfigManager::shareManager().publicPlatformApiAttributes();
    return QUrl(QStringLiteral("https://%1").arg(zq_fileConfigPublicPlatformMainURL(platform).toString()));
}

} // namespace

std::shared_ptr<PublicSrvUrlPlaceholders> PublicSrvUrlPlaceholders::instance()
{
    static const auto placeholders = std::make_shared<PublicSrvUrlPlaceholders>();
    return placeholders;
}

void PublicSrvUrlPlaceholders::setSessionHosts(std::optional<QList<QUrl>> hosts)
{
    std::lock_guard lock(m_mutex);
    m_sessionHosts = std::move(hosts);
}

bool PublicSrvUrlPlaceholders::isSessionHost(const QUrl& url) const
{
    std::optional<QList<QUrl>> hosts;
    {
        std::lock_guard lock(m_mutex);
        hosts = m_sessionHosts;
    }
    if (hosts) {
        for (const QUrl& host : *hosts) {
            if (sameOrigin(host, url))
                return true;
        }
        return false;
    }
    return isOfficePlatformURL(url) || sameOrigin(publicPlatformOrigin(), url);
}

QString PublicSrvUrlPlaceholders::replaceSidAndUidContainsInURL(const QString& url) const
{
    if (url.isNull())
        return {};
    const QUrl address(url);
    if (address.scheme().compare(u"https", Qt::CaseInsensitive) != 0 || !isSessionHost(address))
        return url;
    QString filled = url;
    const CurUserInfo& user = CurUserInfo::instance();
    filled.replace(QStringLiteral("{sid}"), user.strSid(), Qt::CaseInsensitive);
    filled.replace(QStringLiteral("{uid}"), QString::number(user.qwUid()), Qt::CaseInsensitive);
    if (filled.contains(QStringLiteral("{cid}"))) {
        const QVariantMap product = ZqBaseFileConfigManager::shareManager().productConfigAttributes();
        filled.replace(QStringLiteral("{cid}"), zq_fileConfigProductCloudID(product).toString());
    }
    return filled;
}
