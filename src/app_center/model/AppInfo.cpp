#include "app_center/model/AppInfo.h"

#include "app_center/AppRequestNet.h"
#include "app_center/model/CurModuleAppConfig.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/category/SafeDictionary.h"

#include <limits>

namespace {

// The "40" object of a "cfg" JSON text; empty when the value is not a text or does not parse.
QVariantMap cfgObject(const QVariant& value)
{
    if (value.userType() != QMetaType::QString)
        return {};
    return safeObjectForKey(JSONValueExt(value.toString()).toMap(), QStringLiteral("40")).toMap();
}

// A "cfg" member filling one text field from the "40" object; never a mapping failure.
ZEBJSONProperty<AppInfo> cfgPiece(const QString& propertyKey, const QString& pieceKey, QString AppInfo::*field)
{
    return {propertyKey, QStringLiteral("cfg"), [pieceKey, field](AppInfo& app, const QVariant& value) {
                const QVariant piece = safeObjectForKey(cfgObject(value), pieceKey);
                if (piece.userType() == QMetaType::QString)
                    app.*field = piece.toString();
                return true;
            }};
}

ZEBJSONProperty<AppInfo> unsigned32Property(const QString& propertyKey, const QString& key, quint32 AppInfo::*field)
{
    return {propertyKey, key, [field](AppInfo& app, const QVariant& value) {
                quint64 number = 0;
                if (!zeb::detail::assignJSONValue(number, value) || number > std::numeric_limits<quint32>::max())
                    return false;
                app.*field = static_cast<quint32>(number);
                return true;
            }};
}

// "target" is only carried and stored; platforms send it as text or as a number (kept as its
// decimal text).
ZEBJSONProperty<AppInfo> targetProperty()
{
    return {QStringLiteral("target"), QStringLiteral("target"), [](AppInfo& app, const QVariant& value) {
                qint64 number = 0;
                if (zeb::detail::assignJSONValue(number, value)) {
                    app.target = QString::number(number);
                    return true;
                }
                return zeb::detail::assignJSONValue(app.target, value);
            }};
}

template<typename Member>
ZEBJSONProperty<AppInfo> key(const char* propertyKey, const char* JSONKey, Member AppInfo::*field)
{
    return ZEBJSONProperty<AppInfo>::member(QString::fromLatin1(propertyKey), QString::fromLatin1(JSONKey), field);
}

} // namespace

std::vector<ZEBJSONProperty<AppInfo>> AppInfo::JSONKeyPathsByPropertyKey()
{
    return {unsigned32Property(QStringLiteral("dwAppId"), QStringLiteral("appid"), &AppInfo::dwAppId),
            key("code", "code", &AppInfo::code),
            key("name", "name", &AppInfo::name),
            key("menuType", "menutype", &AppInfo::menuType),
            key("url", "url", &AppInfo::url),
            key("bussUrl", "bussurl", &AppInfo::bussUrl),
            cfgPiece(QStringLiteral("packetName"), QStringLiteral("packet_name"), &AppInfo::packetName),
            cfgPiece(QStringLiteral("productCode"), QStringLiteral("product_code"), &AppInfo::productCode),
            targetProperty(),
            key("display", "display", &AppInfo::display),
            unsigned32Property(QStringLiteral("updateTime"), QStringLiteral("updatetime"), &AppInfo::updateTime)};
}

QUrl AppInfo::iconUrl()
{
    if (m_iconUrl.isEmpty())
        m_iconUrl = QUrl(AppRequestNet::instance()->getAppIcon(dwAppId, code, 1));
    return m_iconUrl;
}

bool AppInfo::isAppVisable() const
{
    if (display < 0)
        return false;
    return !packetName.isEmpty() || !url.isEmpty();
}

QString AppInfo::pieceOfPackageString(const QString& packageString, const QString& pieceName)
{
    QString result;
    if (packageString.isEmpty())
        return result;
    for (const QString& piece : packageString.split(u'&')) {
        const QStringList parts = piece.split(u'=');
        if (parts.size() != 2)
            return result;
        if (parts.first() == pieceName)
            result = parts.last();
    }
    return result;
}

QString AppInfo::getPackageName() const
{
    return pieceOfPackageString(packetName, QStringLiteral("pkg"));
}

QString AppInfo::getFunctionName() const
{
    return pieceOfPackageString(packetName, QStringLiteral("func"));
}

bool AppInfo::appIsInstalled() const
{
    return OtherUnit::isInstalledApplication(getPackageName());
}

bool AppInfo::isWebPageApp() const
{
    return url.startsWith(QStringLiteral("http://")) || url.startsWith(QStringLiteral("https://"));
}

bool AppInfo::isSeparateApp() const
{
    return !packetName.isEmpty() && !CurModuleAppConfig::instance().isExistInCurModeConfig(packetName);
}

qint32 AppInfo::type() const
{
    if (isWebPageApp())
        return TypeWebPage;
    return isSeparateApp() ? TypeSeparate : TypeModule;
}
