#include "news/model/SchoolHomePageInfo.h"

#include <algorithm>

namespace {

QString menuText(const QVariantMap& json, const QString& key)
{
    const QVariant value = json.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A number or its decimal text; 0 for anything else.
qint64 menuInteger(const QVariantMap& json, const QString& key)
{
    const QVariant value = json.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toLongLong();
    case QMetaType::QString:
        return value.toString().toLongLong();
    default:
        return 0;
    }
}

} // namespace

std::shared_ptr<SchoolHomePageInfo> SchoolHomePageInfo::fromJson(const QVariantMap& json)
{
    auto info = std::make_shared<SchoolHomePageInfo>();
    info->appID = menuInteger(json, QStringLiteral("appid"));
    info->menuCode = menuText(json, QStringLiteral("code"));
    info->display = menuInteger(json, QStringLiteral("display"));
    info->permissionName = menuText(json, QStringLiteral("name"));
    info->menuType = menuText(json, QStringLiteral("menutype"));
    info->urlString = menuText(json, QStringLiteral("url"));
    info->seq = menuInteger(json, QStringLiteral("seq"));
    return info;
}

std::optional<SchoolHomePageInfoList> SchoolHomePageInfoList::fromJson(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap json = reply.toMap();
    SchoolHomePageInfoList list;
    list.time = quint64(std::max<qint64>(0, menuInteger(json, QStringLiteral("time"))));
    const QVariant data = json.value(QStringLiteral("data"));
    if (!data.isValid() || data.isNull())
        return list;
    if (data.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    for (const QVariant& entry : data.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        list.infoList << SchoolHomePageInfo::fromJson(entry.toMap());
    }
    return list;
}
