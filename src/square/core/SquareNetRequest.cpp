#include "square/core/SquareNetRequest.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Format.h"

#include <QUrl>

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
