#include "public_service/model/PublicSrvInfo.h"

#include "foundation/category/SafeDictionary.h"

QString PublicSrvInfo::accountIdOf(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("0");
    bool ok = false;
    const qulonglong id = value.toULongLong(&ok);
    if (ok)
        return QString::number(id);
    // A negative number is the same 64 bits read unsigned.
    return QString::number(static_cast<qulonglong>(value.toLongLong()));
}

PublicSrvInfo PublicSrvInfo::initWithDictionary(const QVariantMap& dictionary)
{
    PublicSrvInfo info;
    const auto read = [&](const char16_t* key) { return safeObjectForKey(dictionary, QString::fromUtf16(key)); };
    const auto text = [&](const char16_t* key, QString& field) {
        if (const QVariant value = read(key); value.isValid())
            field = value.toString();
    };
    const auto number = [&](const char16_t* key, std::int64_t& field) { field = read(key).toLongLong(); };
    const auto date = [&](const char16_t* key, QDateTime& field) {
        if (const QVariant value = read(key); value.isValid())
            field = value.toDateTime();
    };

    text(u"description", info.desc);
    text(u"name", info.name);
    info.pspid = accountIdOf(read(u"pspid"));
    number(u"status", info.status);
    number(u"accountStatus", info.accountStatus);
    number(u"subcount", info.subcount);
    number(u"subway", info.subway);
    number(u"type", info.type);
    date(u"sub_time", info.sub_time);
    date(u"unsub_time", info.unsub_time);
    text(u"qrurl", info.qrurl);
    number(u"mode", info.mode);
    number(u"auth", info.auth);
    text(u"logo", info.logo);
    text(u"url", info.url);
    info.menuUpdateTime = read(u"menuUpdateTime").toDouble();
    text(u"menuJsonStr", info.menuJsonStr);
    number(u"star", info.star);
    info.regtype = read(u"regtype").toULongLong();
    number(u"psp_status", info.psp_status);
    text(u"appmark", info.appmark);
    if (const QVariant receive = read(u"needReceiveMsg"); receive.isValid())
        info.needReceiveMsg = receive.toBool();
    return info;
}

QVariantMap PublicSrvInfo::convertToDictionary() const
{
    QVariantMap dictionary;
    const auto text = [&](const char16_t* key, const QString& value) {
        if (!value.isNull())
            dictionary.insert(QString::fromUtf16(key), value);
    };
    const auto number = [&](const char16_t* key, std::int64_t value) {
        dictionary.insert(QString::fromUtf16(key), QVariant::fromValue<qlonglong>(value));
    };
    const auto date = [&](const char16_t* key, const QDateTime& value) {
        if (value.isValid())
            dictionary.insert(QString::fromUtf16(key), value);
    };

    text(u"description", desc);
    text(u"name", name);
    text(u"pspid", pspid);
    number(u"status", status);
    number(u"accountStatus", accountStatus);
    date(u"sub_time", sub_time);
    date(u"unsub_time", unsub_time);
    number(u"subcount", subcount);
    number(u"subway", subway);
    number(u"type", type);
    text(u"qrurl", qrurl);
    number(u"mode", mode);
    text(u"logo", logo);
    number(u"auth", auth);
    number(u"star", star);
    dictionary.insert(QStringLiteral("regtype"), QVariant::fromValue<qulonglong>(regtype));
    number(u"psp_status", psp_status);
    text(u"appmark", appmark);
    text(u"url", url);
    // Stored as 1 or 0, as the switch has always been kept.
    number(u"needReceiveMsg", needReceiveMsg ? 1 : 0);
    dictionary.insert(QStringLiteral("menuUpdateTime"), menuUpdateTime);
    text(u"menuJsonStr", menuJsonStr);
    return dictionary;
}

std::uint64_t PublicSrvInfo::pspidNumber() const
{
    return pspid.toULongLong();
}

bool PublicSrvInfo::operator==(const PublicSrvInfo& other) const
{
    return static_cast<std::uint32_t>(pspidNumber()) == static_cast<std::uint32_t>(other.pspidNumber())
           && type == other.type;
}

std::size_t qHash(const PublicSrvInfo& info, std::size_t seed) noexcept
{
    return ::qHash(static_cast<std::uint32_t>(info.pspidNumber()), seed);
}
