#include "public_service/core/PublicSrvManager.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

std::shared_ptr<PublicSrvManager> PublicSrvManager::instance()
{
    static const auto manager = std::make_shared<PublicSrvManager>();
    return manager;
}

QString PublicSrvManager::replaceSidAndUidContainsInURL(const QString& url) const
{
    if (url.isNull())
        return {};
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
