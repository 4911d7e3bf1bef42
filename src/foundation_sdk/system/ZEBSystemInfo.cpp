#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "foundation/category/DeviceExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/DeviceModel.h"
#include "foundation_sdk/category/ZEBDataDigest.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "uikit/UIScreen.h"
#include <QVariantList>
#include <QVariantMap>

namespace {

QString mainInfoText(const QString& key)
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(key).toString();
}

bool isSize(const QSizeF& pixels, double width, double height)
{
    return pixels == QSizeF(width, height) || pixels == QSizeF(height, width);
}

ZEBScreenClasses mainScreenClasses()
{
    return zeb_screenClasses(UIScreen::mainScreen()->currentModeSize(), ZEBSystemInfo::isDevicePad(),
                             ZEBSystemInfo::requiresPhoneOS());
}

std::optional<QString> identifierOf(const QString& source)
{
    if (source.isEmpty())
        return std::nullopt;
    return zeb_md5String(source.toUtf8());
}

QString vendorIdentifier()
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(kVendorIdentifierKey);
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

QString ZEBSystemInfo::OSVersion()
{
    return systemName() + u' ' + systemVersion();
}

QString ZEBSystemInfo::deviceModel()
{
    return deviceModelShortName();
}

bool ZEBSystemInfo::isDevicePhone()
{
    const QString model = deviceModel();
    return model.contains(u"iPhone", Qt::CaseInsensitive) || model.contains(u"iPod", Qt::CaseInsensitive)
        || model.contains(u"iTouch", Qt::CaseInsensitive);
}

bool ZEBSystemInfo::isDevicePad()
{
    return deviceModel().contains(u"iPad", Qt::CaseInsensitive);
}

bool ZEBSystemInfo::isScreenSize(double width, double height)
{
    return isSize(UIScreen::mainScreen()->currentModeSize(), width, height);
}

bool ZEBSystemInfo::isPhone35()
{
    return mainScreenClasses().isPhone35;
}

bool ZEBSystemInfo::isPhoneRetina35()
{
    return mainScreenClasses().isPhoneRetina35;
}

bool ZEBSystemInfo::isPhoneRetina4()
{
    return mainScreenClasses().isPhoneRetina4;
}

bool ZEBSystemInfo::isPad()
{
    return mainScreenClasses().isPad;
}

bool ZEBSystemInfo::isPadRetina()
{
    return mainScreenClasses().isPadRetina;
}

bool ZEBSystemInfo::isPhone()
{
    return mainScreenClasses().isPhone();
}

ZEBScreenClasses zeb_screenClasses(const QSizeF& pixels, bool isDevicePad, bool requiresPhoneOS)
{
    ZEBScreenClasses classes;
    classes.isPad = isSize(pixels, 768, 1024);
    classes.isPadRetina = isSize(pixels, 1536, 2048);
    if (isDevicePad) {
        // A phone application on a pad runs in the phone's layout at the pad's size.
        classes.isPhone35 = requiresPhoneOS && classes.isPad;
        classes.isPhoneRetina35 = requiresPhoneOS && classes.isPadRetina;
    } else {
        classes.isPhone35 = isSize(pixels, 320, 480);
        classes.isPhoneRetina35 = isSize(pixels, 640, 960);
        classes.isPhoneRetina4 = isSize(pixels, 640, 1136);
    }
    return classes;
}

QString zeb_shortVersionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString zeb_versionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
}

QString zeb_displayNameString(const platform::Bundle& bundle)
{
    const QString key = QStringLiteral("CFBundleDisplayName");
    // A key the table lacks comes back as the key itself.
    const QString localized = platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("InfoPlist"));
    if (!localized.isEmpty() && localized != key)
        return localized;
    return bundle.objectForInfoDictionaryKey(key).toString();
}

std::int64_t zeb_applicationVersionInt(const platform::Bundle& bundle)
{
    const QString version = zeb_shortVersionString(bundle);
    return version.isEmpty() ? 0 : OtherUnit::versionNumber(version);
}

std::optional<QString> zeb_uniqueGlobalDeviceIdentifier()
{
    return identifierOf(vendorIdentifier());
}

std::optional<QString> zeb_uniqueDeviceIdentifier()
{
    const QString vendor = vendorIdentifier();
    if (vendor.isEmpty())
        return std::nullopt;
    return identifierOf(vendor + ZEBSystemInfo::appIdentifier());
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
