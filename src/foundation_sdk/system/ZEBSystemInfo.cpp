#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "foundation/category/OtherUnit.h"
#include "platform/Bundle.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace {

QString mainInfoText(const QString& key)
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(key).toString();
}

// At least "tel://1": anything shorter has no address.
constexpr qsizetype kShortestLink = 7;

// `prefix` is "<scheme>://".
bool openLink(const QString& prefix, const QString& argument)
{
    if (argument.isEmpty())
        return false;
    const QString link = argument.startsWith(prefix)
        ? argument
        : prefix + QString::fromLatin1(QUrl::toPercentEncoding(argument));
    if (link.size() < kShortestLink)
        return false;
    // A URL's authority cannot hold a telephone number or a mail address, so the system gets
    // the link in its standard form, "tel:10086" for "tel://10086".
    const QString scheme = prefix.chopped(3);
    const QUrl url = QUrl::fromEncoded((scheme + u':' + link.mid(prefix.size())).toUtf8());
    const auto opener = platform::Services::urlOpener();
    return url.isValid() && opener && opener->openURL(url);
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

bool zeb_dialPhone(const QString& number)
{
    return openLink(QStringLiteral("tel://"), number);
}

bool zeb_sendSMS(const QString& number)
{
    return openLink(QStringLiteral("sms://"), number);
}

bool zeb_sendEMail(const QString& address)
{
    return openLink(QStringLiteral("mailto://"), address);
}
