#pragma once

// The records of interactions (praise, trample, favourite) and their counts, and the page of
// the user's favourites.

#include "forum_sdk/model/ForumPostModels.h"

// What an interaction is; on the wire as "p", "c", "f".
enum ForumOperateType : qint64 {
    ForumOperatePraise = 0,
    ForumOperateTrample = 1,
    ForumOperateFavorite = 2,
};

// What the favourites list holds ("otype" "t" and "n").
enum ForumFavoriteListType : qint64 {
    ForumFavoritePosts = 0, // items are ForumPostInfo
    ForumFavoriteNews = 1,  // items are ForumNewsInfo
};

// One interaction, as created or withdrawn.
struct ForumPCFInfo : ForumBaseModel {
    quint64 objectId = 0;
    quint64 fromUid = 0;
    quint64 toUid = 0;
    QString from;
    quint64 postTime = 0;

    FORUM_KEY_TABLE(ForumPCFInfo)
};

struct ForumPCFCountDetailInfo : ForumBaseModel {
    quint64 num = 0;
    bool isDoneByCurUser = false; // "done" 1 or true; anything else false

    FORUM_KEY_TABLE(ForumPCFCountDetailInfo)
};

// The counts of one object: praise, trample, favourite, replies.
struct ForumPCFCountInfo : ForumBaseModel {
    quint64 objectId = 0;
    std::shared_ptr<ForumPCFCountDetailInfo> praiseInfo;
    std::shared_ptr<ForumPCFCountDetailInfo> caiInfo;
    std::shared_ptr<ForumPCFCountDetailInfo> favoriteInfo;
    std::shared_ptr<ForumPCFCountDetailInfo> replyInfo;

    FORUM_KEY_TABLE(ForumPCFCountInfo)
};

// A page of favourites: { total, count, data }; the items are of the class the list type
// names (ForumPostInfo or ForumNewsInfo), to be cast by the caller.
struct ForumMyFavoriteList : ForumBaseModel {
    static inline const QString kItemsKey = QStringLiteral("data");

    quint64 total = 0;
    quint64 count = 0;
    QList<std::shared_ptr<ForumBaseModel>> data;

    FORUM_KEY_TABLE(ForumMyFavoriteList)
};

namespace forum {
// "p", "c", "f"; the empty text for any other type.
QString decodeOperateTypeToString(qint64 operateType);
} // namespace forum
