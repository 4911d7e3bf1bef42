#include "user/model/DetailUserInfoUrls.h"

#include "user/core/DetailUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"

namespace {

QString mainHost()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return hosts.value(QStringLiteral("main")).toString();
}

QUrl platformUrl(const QString& path, const QString& query)
{
    return QUrl(QStringLiteral("https://") + mainHost() + path + QLatin1Char('?') + query);
}

// The built-in avatar's picture among the resources ("SystemAvatar/<n>@2x.png").
QUrl sysAvatarFile(std::uint32_t number)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(
        QString::number(number) + QStringLiteral("@2x"), QStringLiteral("png"), QStringLiteral("SystemAvatar"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace

QUrl DetailUserInfoUrls::getUserAvatarUrlWithUid(std::uint64_t uid, int avatarSpec, std::uint32_t sysAvatar)
{
    if (sysAvatar != 0)
        return sysAvatarFile(sysAvatar);
    return platformUrl(QStringLiteral("/face"), QStringLiteral("uid=%1&size=f%2")
                                                    .arg(uid)
                                                    .arg(DetailUserInfo::getAvatarSizeWithAvatarSpec(avatarSpec)));
}

QUrl DetailUserInfoUrls::getAvatarUrlWithQwUid(std::uint64_t uid, std::uint32_t sysAvatar)
{
    return getUserAvatarUrlWithUid(uid, 1, sysAvatar);
}

std::optional<QUrl> DetailUserInfoUrls::getUserPortraitUrlWithUid(std::uint64_t uid, int portraitType)
{
    if (portraitType != 0 && portraitType != 1)
        return std::nullopt;
    return platformUrl(QStringLiteral("/show"), QStringLiteral("uid=%1&size=f%2").arg(uid).arg(portraitType));
}

QUrl DetailUserInfoUrls::getUserPhotowallUrlWithUid(std::uint64_t uid, int photowallSpec)
{
    return platformUrl(QStringLiteral("/photowall"),
                       QStringLiteral("uid=%1&size=f%2")
                           .arg(uid)
                           .arg(DetailUserInfo::getPhotowallSizeWithPhotowallSpec(photowallSpec)));
}
