#include "square/model/CommunityRecords.h"

#include "square/model/SearchRecords.h"
#include "square/model/SquareScopeRecords.h"

using namespace Qt::StringLiterals;
using forum::key;

namespace {

// A list of ids from a JSON array of whole numbers; anything else fails the record.
template<typename T>
ZEBJSONProperty<T> idList(QString propertyKey, QString JSONKeyPath, std::optional<QList<quint64>> T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                QVariantList items;
                if (!zeb::detail::assignJSONValue(items, value))
                    return false;
                QList<quint64> ids;
                for (const QVariant& item : std::as_const(items)) {
                    quint64 id = 0;
                    if (!zeb::detail::assignJSONValue(id, item))
                        return false;
                    ids.append(id);
                }
                model.*field = std::move(ids);
                return true;
            }};
}

QVariantList jsonIds(const QList<quint64>& ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (quint64 id : ids)
        list.append(square_json::unsignedValue(id));
    return list;
}

} // namespace

std::vector<ZEBJSONProperty<CategoryInfo>> CategoryInfo::makeJSONKeyPaths()
{
    using T = CategoryInfo;
    return {key(u"categoryId"_s, u"id"_s, &T::categoryId), key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro), key(u"avatar"_s, u"avatar"_s, &T::avatar)};
}

std::vector<ZEBJSONProperty<TagInfo>> TagInfo::makeJSONKeyPaths()
{
    using T = TagInfo;
    return {key(u"tagId"_s, u"id"_s, &T::tagId), key(u"name"_s, u"name"_s, &T::name)};
}

std::vector<ZEBJSONProperty<CommunityDetailInfo>> CommunityDetailInfo::makeJSONKeyPaths()
{
    using T = CommunityDetailInfo;
    std::vector<ZEBJSONProperty<T>> keys = communityKeys<T>();
    keys.push_back(forum::nestedArray<CategoryInfo>(u"categorys"_s, u"category"_s, &T::categorys));
    keys.push_back(forum::nestedArray<TagInfo>(u"tags"_s, u"tags"_s, &T::tags));
    return keys;
}

std::vector<ZEBJSONProperty<EditCommunityInfo>> EditCommunityInfo::makeJSONKeyPaths()
{
    using T = EditCommunityInfo;
    return {key(u"communityId"_s, u"id"_s, &T::communityId), key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro),          key(u"avatar"_s, u"avatar"_s, &T::avatar),
            idList(u"categoryIds"_s, u"category"_s, &T::categoryIds), idList(u"tagIds"_s, u"tags"_s, &T::tagIds)};
}

QVariantMap EditCommunityInfo::getJSONDiactionaryWithoutEmptyProperty() const
{
    QVariantMap body;
    if (communityId != 0)
        body.insert(u"id"_s, square_json::unsignedValue(communityId));
    if (!name.isNull())
        body.insert(u"name"_s, name);
    if (!intro.isNull())
        body.insert(u"intro"_s, intro);
    if (!avatar.isNull())
        body.insert(u"avatar"_s, avatar);
    if (categoryIds)
        body.insert(u"category"_s, jsonIds(*categoryIds));
    if (tagIds)
        body.insert(u"tags"_s, jsonIds(*tagIds));
    return body;
}

std::vector<ZEBJSONProperty<CommunityAvatarInfo>> CommunityAvatarInfo::makeJSONKeyPaths()
{
    using T = CommunityAvatarInfo;
    return {key(u"imageId"_s, u"imageId"_s, &T::imageId), key(u"flag"_s, u"flag"_s, &T::flag),
            key(u"md5"_s, u"md5"_s, &T::md5),                key(u"offset"_s, u"offset"_s, &T::offset),
            key(u"fileSize"_s, u"fileSize"_s, &T::fileSize), key(u"ticket"_s, u"ticket"_s, &T::ticket),
            key(u"fileName"_s, u"fileName"_s, &T::fileName)};
}

QVariantMap CommunityAvatarInfo::dictionaryValue() const
{
    QVariantMap dictionary;
    if (flag == 1)
        dictionary.insert(u"flag"_s, flag);
    if (!md5.isEmpty())
        dictionary.insert(u"md5"_s, md5);
    if (offset != 0)
        dictionary.insert(u"offset"_s, square_json::unsignedValue(offset));
    if (fileSize != 0)
        dictionary.insert(u"filesize"_s, square_json::unsignedValue(fileSize));
    if (!ticket.isEmpty())
        dictionary.insert(u"ticket"_s, ticket);
    if (!imageBlockData.isNull())
        dictionary.insert(u"photo"_s, imageBlockData);
    return dictionary;
}

std::vector<ZEBJSONProperty<CommunityAvatarResult>> CommunityAvatarResult::makeJSONKeyPaths()
{
    using T = CommunityAvatarResult;
    return {key(u"respondeCode"_s, u"code"_s, &T::respondeCode), key(u"respondeString"_s, u"msg"_s, &T::respondeString),
            key(u"ticket"_s, u"ticket"_s, &T::ticket),            key(u"fileKey"_s, u"fkey"_s, &T::fileKey),
            key(u"fSize"_s, u"post_max_size"_s, &T::fSize)};
}

std::vector<ZEBJSONProperty<HotWordInfo>> HotWordInfo::makeJSONKeyPaths()
{
    using T = HotWordInfo;
    return {key(u"keyWord"_s, u"keywords"_s, &T::keyWord), key(u"hit"_s, u"hits"_s, &T::hit)};
}

std::vector<ZEBJSONProperty<SearchCommunityList>> SearchCommunityList::JSONKeyPathsByPropertyKey()
{
    using T = SearchCommunityList;
    std::vector<ZEBJSONProperty<T>> keys = listPropertiesOf<T>();
    keys.push_back({u"words"_s, u"words"_s, [](T& model, const QVariant& value) {
                        QVariantList items;
                        if (!zeb::detail::assignJSONValue(items, value))
                            return false;
                        QStringList words;
                        for (const QVariant& item : std::as_const(items)) {
                            QString word;
                            if (!zeb::detail::assignJSONValue(word, item))
                                return false;
                            words.append(word);
                        }
                        model.words = std::move(words);
                        return true;
                    }});
    return keys;
}
