#pragma once

// The records of the message boxes (replies, praise, mentions) and their unread counters, and of
// the user's own lists (subscribed posts, own replies).

#include "forum_sdk/model/ForumPostModels.h"

// Which box changed last ("latest_u").
enum ForumLastestUpdateModule : qint64 {
    ForumLastestUpdatePraise = 0,
    ForumLastestUpdateReply = 1,
    ForumLastestUpdateMention = 2,
};

struct ForumUnreadCounter : ForumBaseModel {
    quint64 mentionNum = 0;
    quint64 praiseNum = 0;
    quint64 replyNum = 0;
    qint64 lastestUpdateModule = ForumLastestUpdatePraise;

    static std::vector<ZEBJSONProperty<ForumUnreadCounter>> JSONKeyPathsByPropertyKey();
};

// One item of the replies box: a floor when postInfo is present, else a comment.
struct ForumMyReceiveReply : ForumBaseModel {
    ForumPostInfoPtr toPostInfo;
    ForumPostInfoPtr postInfo;
    std::shared_ptr<ForumReplyInfo> replyInfo;
    std::optional<ForumUserInfo> userInfo;

    static std::vector<ZEBJSONProperty<ForumMyReceiveReply>> JSONKeyPathsByPropertyKey();
};

struct ForumMyReceivePraise : ForumBaseModel {
    ForumPostInfoPtr postInfo;
    std::optional<ForumUserInfo> userInfo;
    QString from;
    quint64 postTime = 0;

    static std::vector<ZEBJSONProperty<ForumMyReceivePraise>> JSONKeyPathsByPropertyKey();
};

// A page of the praise box; the next older page passes minTimestamp.
struct ForumMyReceivePraiseList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    quint64 maxTimestamp = 0;
    quint64 minTimestamp = 0;
    std::optional<QList<std::shared_ptr<ForumMyReceivePraise>>> list;

    static std::vector<ZEBJSONProperty<ForumMyReceivePraiseList>> JSONKeyPathsByPropertyKey();
};

enum ForumMentionType : qint64 {
    ForumMentionInPost = 0,  // "t"
    ForumMentionInReply = 1, // "r"
};

struct ForumMyReceiveMention : ForumBaseModel {
    qint64 type = ForumMentionInPost;
    ForumPostInfoPtr postInfo;
    std::shared_ptr<ForumReplyInfo> replyInfo;
    std::optional<ForumUserInfo> userInfo;
    quint64 postId = 0;
    std::shared_ptr<ForumScopeInfo> scope;

    static std::vector<ZEBJSONProperty<ForumMyReceiveMention>> JSONKeyPathsByPropertyKey();
};

// A post of the subscription feed, paged by its activity stamp.
struct ForumMySubscibePost : ForumBaseModel {
    quint64 active = 0;
    ForumPostInfoPtr postInfo;

    static std::vector<ZEBJSONProperty<ForumMySubscibePost>> JSONKeyPathsByPropertyKey();
};

struct ForumMySubscibePostList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    std::optional<QList<std::shared_ptr<ForumMySubscibePost>>> posts;
    quint64 minActive = 0;
    quint64 maxActive = 0;

    static std::vector<ZEBJSONProperty<ForumMySubscibePostList>> JSONKeyPathsByPropertyKey();
};

enum ForumMyReplyType : qint64 {
    ForumMyReplyComment = 0, // "c"
    ForumMyReplyFloor = 1,   // "r"
};

struct ForumMyReplyPostInfo : ForumBaseModel {
    ForumPostInfoPtr postInfo;
    qint64 replyType = ForumMyReplyComment;
    ForumPostInfoPtr myReplyPostInfo;
    std::shared_ptr<ForumReplyInfo> myReplyInfo;

    static std::vector<ZEBJSONProperty<ForumMyReplyPostInfo>> JSONKeyPathsByPropertyKey();
};
