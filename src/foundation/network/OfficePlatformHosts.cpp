#include "foundation/network/OfficePlatformHosts.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QVariantMap>

namespace {

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ? 80 : 443);
}

} // namespace

bool isOfficePlatformURL(const QUrl& url)
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    for (const QVariant& host : hosts) {
        const QUrl platform = BaseHTTPRequestOperationManager::baseURLFromHost(host.toString());
        if (platform.isValid() && !platform.host().isEmpty()
            && platform.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
            && platform.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && effectivePort(platform) == effectivePort(url))
            return true;
    }
    return false;
}
