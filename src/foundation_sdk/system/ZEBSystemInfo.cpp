#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "foundation/category/DeviceExt.h"
#include "foundation/category/OtherUnit.h"
#include "platform/Bundle.h"
#include <QVariantList>
#include <QVariantMap>

namespace {

QString mainInfoText(const QString& key)
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(key).toString();
}

} // namespace

ZEBSystemInfo& ZEBSystemInfo::singleton()
{
    static ZEBSystemInfo info;
    return info;
}

QString ZEBSystemInfo::appVersion()
{
    return zeb_versionString(platform::Bundle::mainBundle());
}

QString ZEBSystemInfo::appShortVersion()
{
    return zeb_shortVersionString(platform::Bundle::mainBundle());
}

QString ZEBSystemInfo::appIdentifier()
{
    static const QString identifier = mainInfoText(QStringLiteral("CFBundleIdentifier"));
    return identifier;
}

std::optional<QString> ZEBSystemInfo::appSchema(const QString& name)
{
    const QVariantList types =
        platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleURLTypes")).toList();
    for (const QVariant& entry : types) {
        const QVariantMap type = entry.toMap();
        if (!name.isEmpty() && type.value(QStringLiteral("CFBundleURLName")).toString() != name)
            continue;
        const QVariantList schemes = type.value(QStringLiteral("CFBundleURLSchemes")).toList();
        if (!schemes.isEmpty() && !schemes.front().toString().isEmpty())
            return schemes.front().toString();
    }
    return std::nullopt;
}

bool ZEBSystemInfo::requiresPhoneOS()
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("LSRequiresIPhoneOS")).toBool();
}

QString zeb_shortVersionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString zeb_versionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
}

std::int64_t zeb_applicationVersionInt(const platform::Bundle& bundle)
{
    const QString version = zeb_shortVersionString(bundle);
    return version.isEmpty() ? 0 : OtherUnit::versionNumber(version);
}

bool zeb_canRecord()
{
    return canRecord();
}

bool zeb_isHeadsetPluggedIn()
{
    return isHeadphone();
}

bool zeb_canAccessCamera()
{
    return canAccessCamera();
}

bool zeb_dialPhone(const QString& number)
{
    return dialPhone(number);
}

bool zeb_sendSMS(const QString& number)
{
    return sendSMS(number);
}

bool zeb_sendEMail(const QString& address)
{
    return sendEMail(address);
}
