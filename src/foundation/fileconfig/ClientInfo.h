#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// The client information sent with logins ("clientinfo"): the product's application id, a
// platform number derived from it, the version, the device and the operating system. A text
// field that is null is absent from dictionary().
class ClientInfo {
public:
    ClientInfo() = default;
    // appid from "appid" read as an integer (0 when missing); every other field as it is.
    explicit ClientInfo(const QVariantMap& dictionary);
    static ClientInfo clientInfoWithDictionary(const QVariantMap& dictionary) { return ClientInfo(dictionary); }

    // "appid" only when it is not 0, every other key only when its field is present.
    QVariantMap dictionary() const;

    std::int64_t appid() const { return m_appid; }
    void setAppid(std::int64_t appid) { m_appid = appid; }
    const QVariant& platform() const { return m_platform; }
    void setPlatform(const QVariant& platform) { m_platform = platform; }
    const QString& platformver() const { return m_platformver; }
    void setPlatformver(const QString& text) { m_platformver = text; }
    const QString& packetid() const { return m_packetid; }
    void setPacketid(const QString& text) { m_packetid = text; }
    const QString& deviceid() const { return m_deviceid; }
    void setDeviceid(const QString& text) { m_deviceid = text; }
    const QString& devicetype() const { return m_devicetype; }
    void setDevicetype(const QString& text) { m_devicetype = text; }
    const QString& systype() const { return m_systype; }
    void setSystype(const QString& text) { m_systype = text; }
    const QString& sysver() const { return m_sysver; }
    void setSysver(const QString& text) { m_sysver = text; }

    // The dictionary for a product configuration section, in the order of its keys.
    static QVariantMap buildDictionary(const QVariantMap& productSection);

private:
    std::int64_t m_appid = 0;
    QVariant m_platform;
    QString m_platformver;
    QString m_packetid;
    QString m_deviceid;
    QString m_devicetype;
    QString m_systype;
    QString m_sysver;
};

// The client information of the process, built once on the first call from the configuration;
// the same dictionary as ZqBaseFileConfigManager::clientInfoDictionary().
const QVariantMap& clientInfoDictionary();
