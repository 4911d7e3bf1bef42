#include "public_service/model/PublicSrvMenuModel.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// A text field; a missing or null value leaves the text empty.
QString textOf(const QVariantMap& object, const QString& key)
{
    const QVariant value = object.value(key);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<PublicSrvMenuModel> PublicSrvMenuModel::fromJSON(const QVariant& element)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap object = element.toMap();
    PublicSrvMenuModel entry;
    entry.type = textOf(object, QStringLiteral("type"));
    entry.name = textOf(object, QStringLiteral("name"));
    entry.key = textOf(object, QStringLiteral("key"));
    entry.url = textOf(object, QStringLiteral("url"));
    const QVariant sub = object.value(QStringLiteral("sub_button"));
    if (sub.typeId() == QMetaType::QVariantList) {
        for (const QVariant& child : sub.toList()) {
            if (std::optional<PublicSrvMenuModel> mapped = fromJSON(child))
                entry.subButtons.append(std::move(*mapped));
        }
    }
    return entry;
}

// Written out: a defaulted comparison would have Qt's container checks look at this type while
// it is still incomplete (the sub-menu is a list of the same type).
bool PublicSrvMenuModel::operator==(const PublicSrvMenuModel& other) const
{
    return type == other.type && name == other.name && key == other.key && url == other.url
           && subButtons == other.subButtons;
}
