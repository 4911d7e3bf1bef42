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

    FORUM_KEY_TABLE(ForumUnreadCounter)
};

// One item of the replies box: a floor when postInfo is present, else a comment.
struct ForumMyReceiveReply : ForumBaseModel {
    ForumPostInfoPtr toPostInfo;
    ForumPostInfoPtr postInfo;
    std::shared_ptr<ForumReplyInfo> replyInfo;
    std::optional<ForumUserInfo> userInfo;

    FORUM_KEY_TABLE(ForumMyReceiveReply)
};

struct ForumMyReceivePraise : ForumBaseModel {
    ForumPostInfoPtr postInfo;
    std::optional<ForumUserInfo> userInfo;
    QString from;
    quint64 postTime = 0;

    FORUM_KEY_TABLE(ForumMyReceivePraise)
};

// A page of the praise box; the next older page passes minTimestamp.
struct ForumMyReceivePraiseList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    quint64 maxTimestamp = 0;
    quint64 minTimestamp = 0;
    std::optional<QList<std::shared_ptr<ForumMyReceivePraise>>> list;

    FORUM_KEY_TABLE(ForumMyReceivePraiseList)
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

    FORUM_KEY_TABLE(ForumMyReceiveMention)
};

// A post of the subscription feed, paged by its activity stamp.
struct ForumMySubscibePost : ForumBaseModel {
    quint64 active = 0;
    ForumPostInfoPtr postInfo;

    FORUM_KEY_TABLE(ForumMySubscibePost)
};

struct ForumMySubscibePostList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    std::optional<QList<std::shared_ptr<ForumMySubscibePost>>> posts;
    quint64 minActive = 0;
    quint64 maxActive = 0;

    FORUM_KEY_TABLE(ForumMySubscibePostList)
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

    FORUM_KEY_TABLE(ForumMyReplyPostInfo)
};
