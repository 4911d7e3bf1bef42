#include "lottery/net/LotteryRequestManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

QString pointOf(const QVariant& table)
{
    return table.toMap().value(u"point"_s).toString();
}

} // namespace

LotteryRequestManager::LotteryRequestManager() : BaseHTTPRequestOperationManager(QUrl(hostUrlString()))
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QString LotteryRequestManager::hostFromConfiguration(const QVariantMap& kivApiAttributes)
{
    QString host = pointOf(zq_fileConfigKivCompatibleVersionApiURL(kivApiAttributes));
    if (host.isEmpty())
        host = pointOf(zq_fileConfigKivCurrentVersionApiURL(kivApiAttributes));
    if (!host.startsWith(u"http://"_s) && !host.startsWith(u"https://"_s))
        host.prepend(u"https://"_s);
    return host;
}

QString LotteryRequestManager::hostUrlString()
{
    static std::once_flag once;
    static QString host; // written once, under `once`
    std::call_once(once, [] { host = hostFromConfiguration(ZqBaseFileConfigManager::shareManager().kivApiAttributes()); });
    return host;
}

QString LotteryRequestManager::mainHost()
{
    return zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
        .toMap()
        .value(u"main"_s)
        .toString();
}
