#include "square/core/SquareNetRequest.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Format.h"

#include <QUrl>

#include <mutex>

namespace {

std::mutex& sharedManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<SquareNetRequest>& sharedManager() // guarded by sharedManagerMutex()
{
    static std::shared_ptr<SquareNetRequest> manager;
    return manager;
}

} // namespace

SquareNetRequest::SquareNetRequest(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
}

std::shared_ptr<SquareNetRequest> SquareNetRequest::instance()
{
    std::lock_guard lock(sharedManagerMutex());
    std::shared_ptr<SquareNetRequest>& manager = sharedManager();
    if (manager)
        return manager;
    manager.reset(new SquareNetRequest(QUrl(baseURL())));
    const qint64 timeout = qint64(zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes()));
    if (timeout > 0)
        manager->requestSerializer().setTimeoutInterval(double(timeout));
    return manager;
}

void SquareNetRequest::destoryNetManager()
{
    std::lock_guard lock(sharedManagerMutex());
    if (sharedManager().get() == this)
        sharedManager().reset();
}

QString SquareNetRequest::baseURL()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return BaseHTTPRequestOperationManager::baseURLFromHost(zq_fileConfigKivPortalURL(hosts).toString()).toString();
}

QString SquareNetRequest::getCommunityAvatarWithFkey(const QString& fkey, quint64 communityId)
{
    QString base = baseURL();
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString key = QString::fromLatin1(QUrl::toPercentEncoding(fkey));
    if (communityId == 0)
        return base + platform::format("life/api/community/request/avatars/%@", key);
    return base + platform::format("life/api/communities/%llu/avatar/%@", communityId, key);
}
