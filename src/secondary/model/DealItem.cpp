#include "secondary/model/DealItem.h"

#include "foundation/category/SafeDictionary.h"

using namespace Qt::StringLiterals;

namespace {

// The value stored under the key, none for a missing key or a JSON null.
std::optional<QVariant> field(const QVariantMap& dictionary, const QString& key)
{
    if (!containObject(dictionary, key) || isNullObject(dictionary.value(key)))
        return std::nullopt;
    return dictionary.value(key);
}

void readImage(DealItem& deal, const QVariant& images)
{
    const QVariantList list = images.toList();
    if (list.isEmpty())
        return;
    const QVariantMap first = list.first().toMap();
    if (const auto url = field(first, u"url"_s); url && !url->toString().isEmpty()) {
        deal.imageUrl = url->toString();
        static const QString marker = u"imgid="_s;
        if (const qsizetype at = deal.imageUrl.indexOf(marker); at >= 0)
            deal.imgid = deal.imageUrl.mid(at + marker.size());
    }
    if (const auto id = field(first, u"id"_s))
        deal.imgid = id->toString();
}

} // namespace

DealItem DealItem::initFromDictionary(const QVariant& value)
{
    DealItem deal;
    const QVariantMap dictionary = value.toMap();
    if (const auto v = field(dictionary, u"deal_id"_s))
        deal.dealId = v->toString();
    if (const auto v = field(dictionary, u"uid"_s))
        deal.uid = v->toULongLong();
    if (const auto v = field(dictionary, u"wem_uid"_s))
        deal.wemUid = v->toInt();
    if (const auto v = field(dictionary, u"title"_s))
        deal.title = v->toString();
    if (const auto v = field(dictionary, u"price"_s))
        deal.price = v->toFloat();
    if (const auto v = field(dictionary, u"description"_s))
        deal.descriptionInfo = v->toString();
    if (const auto v = field(dictionary, u"status"_s))
        deal.status = v->toInt();
    if (const auto v = field(dictionary, u"location"_s)) {
        const QVariantMap location = v->toMap();
        deal.locate.longitude = location.value(u"longitude"_s).toDouble();
        deal.locate.latitude = location.value(u"latitude"_s).toDouble();
    }
    if (const auto v = field(dictionary, u"created_at"_s))
        deal.createTime = v->toDouble();
    if (const auto v = field(dictionary, u"image"_s))
        readImage(deal, *v);
    return deal;
}
