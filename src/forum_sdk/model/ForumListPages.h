#pragma once

// The list pages built with an item model named by the request: the page's own numbers from the
// reply object, then every element of its items array as one record. A page whose items array
// is missing, null, no array, or holds an element that cannot be mapped is no page.

#include "forum_sdk/model/ForumBaseModel.h"

#include "platform/Bundle.h"

#include <exception>

// { total, list }
template<typename Item>
struct ForumNormalList : ForumBaseModel {
    using ItemType = Item;
    static inline const QString kItemsKey = QStringLiteral("list");

    quint64 total = 0;
    QList<forum::Item<Item>> list;

    QList<forum::Item<Item>>& items() { return list; }
    static std::vector<ZEBJSONProperty<ForumNormalList>> JSONKeyPathsByPropertyKey()
    {
        return {forum::key(QStringLiteral("total"), QStringLiteral("total"), &ForumNormalList::total)};
    }
};

// { total, count, list }: the replies and mentions boxes.
template<typename Item>
struct ForumMsgBoxCommonList : ForumBaseModel {
    using ItemType = Item;
    static inline const QString kItemsKey = QStringLiteral("list");

    quint64 total = 0;
    quint64 count = 0;
    QList<forum::Item<Item>> list;

    QList<forum::Item<Item>>& items() { return list; }
    static std::vector<ZEBJSONProperty<ForumMsgBoxCommonList>> JSONKeyPathsByPropertyKey()
    {
        return {forum::key(QStringLiteral("total"), QStringLiteral("total"), &ForumMsgBoxCommonList::total),
                forum::key(QStringLiteral("count"), QStringLiteral("count"), &ForumMsgBoxCommonList::count)};
    }
};

// { total, count, max_ts, min_ts, data }: floors, comments and news.
template<typename Item>
struct ForumList : ForumBaseModel {
    using ItemType = Item;
    static inline const QString kItemsKey = QStringLiteral("data");

    quint64 total = 0;
    quint64 count = 0;
    quint64 maxTs = 0; // newest time stamp of the page, milliseconds
    quint64 minTs = 0; // oldest: the next older page's "max_ts"
    QList<forum::Item<Item>> data;

    QList<forum::Item<Item>>& items() { return data; }
    static std::vector<ZEBJSONProperty<ForumList>> JSONKeyPathsByPropertyKey()
    {
        return {forum::key(QStringLiteral("total"), QStringLiteral("total"), &ForumList::total),
                forum::key(QStringLiteral("count"), QStringLiteral("count"), &ForumList::count),
                forum::key(QStringLiteral("maxTs"), QStringLiteral("max_ts"), &ForumList::maxTs),
                forum::key(QStringLiteral("minTs"), QStringLiteral("min_ts"), &ForumList::minTs)};
    }
};

// { total, count, posts }: search, own posts and replies, same city, choice, community hot.
template<typename Item>
struct ForumBasePostList : ForumBaseModel {
    using ItemType = Item;
    static inline const QString kItemsKey = QStringLiteral("posts");

    quint64 total = 0;
    quint64 count = 0;
    QList<forum::Item<Item>> posts;

    QList<forum::Item<Item>>& items() { return posts; }
    static std::vector<ZEBJSONProperty<ForumBasePostList>> JSONKeyPathsByPropertyKey()
    {
        return {forum::key(QStringLiteral("total"), QStringLiteral("total"), &ForumBasePostList::total),
                forum::key(QStringLiteral("count"), QStringLiteral("count"), &ForumBasePostList::count)};
    }
};

namespace forum {

// Builds a page of the given class from a reply. Guarded: a failure inside gives the mapper's
// error (code 3) instead of ending the process.
template<typename Page>
platform::Result<std::shared_ptr<Page>> initWithListModelClass(const QVariant& reply)
{
    try {
        platform::Result<std::shared_ptr<Page>> page = mapObject<Page>(reply);
        if (!page)
            return page;
        platform::Result<QList<Item<typename Page::ItemType>>> items =
            mapArray<typename Page::ItemType>(reply.toMap().value(Page::kItemsKey));
        if (!items)
            return items.error();
        page.value()->items() = std::move(items).value();
        return page;
    } catch (const std::exception&) {
        return platform::Error::make(ZEBJSONAdapter::kErrorDomain, ZEBJSONAdapter::ErrorInvalidJSONDictionary,
                                     platform::localizedString(QStringLiteral("modelsOfClass:fromJSONArray:error:发生错误")));
    }
}

} // namespace forum
