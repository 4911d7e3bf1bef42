#include "photowall/core/AlbumQuery.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace album_query {

QList<QPair<QString, QString>> identity()
{
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const CurUserInfo& user = CurUserInfo::instance();
    return {
        {QStringLiteral("sid"), user.strSid()},
        {QStringLiteral("app"), QString::number(zq_fileConfigProductAppID(configuration.productConfigAttributes()))},
        {QStringLiteral("unitid"), QString::number(user.dwUnitId())},
        {QStringLiteral("appcode"), zq_fileConfigAlbumAppCode(configuration.albumApiAttributes()).toString()},
        {QStringLiteral("apitype"), QStringLiteral("u")},
    };
}

} // namespace album_query
