#include "foundation/fileconfig/ClientInfo.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/DeviceModel.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace {

QString textOf(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    return it == dictionary.constEnd() ? QString() : it->toString();
}

void insertPresent(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace

ClientInfo::ClientInfo(const QVariantMap& dictionary)
    : m_appid(dictionary.value(QStringLiteral("appid")).toLongLong())
    , m_platform(dictionary.value(QStringLiteral("platform")))
    , m_platformver(textOf(dictionary, QStringLiteral("platformver")))
    , m_packetid(textOf(dictionary, QStringLiteral("packetid")))
    , m_deviceid(textOf(dictionary, QStringLiteral("deviceid")))
    , m_devicetype(textOf(dictionary, QStringLiteral("devicetype")))
    , m_systype(textOf(dictionary, QStringLiteral("systype")))
    , m_sysver(textOf(dictionary, QStringLiteral("sysver")))
{
}

QVariantMap ClientInfo::dictionary() const
{
    QVariantMap out;
    if (m_appid != 0)
        out.insert(QStringLiteral("appid"), qlonglong(m_appid));
    if (m_platform.isValid())
        out.insert(QStringLiteral("platform"), m_platform);
    insertPresent(out, QStringLiteral("platformver"), m_platformver);
    insertPresent(out, QStringLiteral("packetid"), m_packetid);
    insertPresent(out, QStringLiteral("deviceid"), m_deviceid);
    insertPresent(out, QStringLiteral("devicetype"), m_devicetype);
    insertPresent(out, QStringLiteral("systype"), m_systype);
    insertPresent(out, QStringLiteral("sysver"), m_sysver);
    return out;
}

QVariantMap ClientInfo::buildDictionary(const QVariantMap& productSection)
{
    const std::uint64_t appId = zq_fileConfigProductAppID(productSection);
    return {
        {QStringLiteral("appid"), qulonglong(appId)},
        {QStringLiteral("platform"), qulonglong(appId % 10 * 10)},
        {QStringLiteral("platformver"), OtherUnit::getLocAppVersion()},
        {QStringLiteral("packetid"), QStringLiteral("")},
        {QStringLiteral("deviceid"), QStringLiteral("")},
        {QStringLiteral("devicetype"), deviceModelShortName()},
        {QStringLiteral("systype"), systemName()},
        {QStringLiteral("sysver"), systemVersion()},
    };
}

const QVariantMap& clientInfoDictionary()
{
    return ZqBaseFileConfigManager::clientInfoDictionary();
}
