#include "backpack/core/BpItemTypeList.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/SafeDictionary.h"

using namespace backpack_detail;

namespace {

QStringList textsOf(const QVariantList& list)
{
    QStringList texts;
    for (const QVariant& element : list)
        texts.append(element.toString());
    return texts;
}

} // namespace

QList<BpItemTypeList> BpItemTypeList::deCodeJsonOfDict(const QVariant& data)
{
    QList<BpItemTypeList> records;
    for (const QVariantMap& entry : recordsOf(data.toList(), kItemTypeEntry)) {
        BpItemTypeList record;
        record.itemtype = int64Field(entry, QStringLiteral("itemtype"));
        record.monopoly = int64Field(entry, QStringLiteral("monopoly"));
        record.save_time = int64Field(entry, QStringLiteral("save_time"));
        record.icontime = uint64Field(entry, QStringLiteral("icontime"));
        record.updatetime = uint64Field(entry, QStringLiteral("updatetime"));
        record.iconurl = textField(entry, QStringLiteral("iconurl")).replace(QStringLiteral("ICONSIZE"), QStringLiteral("2"));
        record.title = textField(entry, QStringLiteral("title"));
        record.desc = textField(entry, QStringLiteral("desc"));
        record.givemsg = textField(entry, QStringLiteral("givemsg"));
        const QVariant thanks = safeObjectForKey(entry, QStringLiteral("thankmsg"));
        if (thanks.typeId() == QMetaType::QVariantList) {
            record.jsonstr = JSONRepresentationExt(thanks);
            record.thankmsgArr = textsOf(thanks.toList());
        }
        records.append(record);
    }
    return records;
}

QStringList BpItemTypeList::thankMessagesOfJson(const QString& jsonstr)
{
    if (jsonstr.isEmpty())
        return {};
    const QVariant parsed = JSONValueExt(jsonstr);
    return parsed.typeId() == QMetaType::QVariantList ? textsOf(parsed.toList()) : QStringList();
}
