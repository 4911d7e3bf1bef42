#pragma once

// The records of the square's three message boxes (mentions of me, replies and comments to me,
// praise of my posts), each converted once from the forum's box message and never changed
// afterwards. Main thread: each builds its rich-text documents as it is made.

#include "square/core/ReplyUserInfo.h"

#include "forum_sdk/model/ForumMessageBoxModels.h"

#include "richtext/STDocument.h"

#include "ui_framework/model/ZqBaseModel.h"

#include <QString>

#include <memory>

// The item a box message is about: my post, my reply, or the post I was mentioned in.
struct OriginalInfo : ZqBaseModel {
    // Where the item lies.
    enum SourceType : qint64 { kSourceTeam = 1, kSourceCommunity = 2 };

    QString businessId; // the item's id in decimal
    QString desc;       // the item's text as the server sends it
    bool isDescMore = false;
    QString sourceName;
    qint64 sourceType = 0;
    quint64 sourceId = 0;
    quint64 time = 0; // of the message, milliseconds since 1970
    bool isHaveImage = false;
    STDocumentPtr document; // of `desc`, with the reply box's prefix

    // The forum's region type of a team post gives a team; every other one a community.
    static qint64 sourceTypeOfScopeType(qint64 scopeType);
};

// Someone mentioned me.
struct MyReceiveMention : ZqBaseModel {
    enum MentionType : quint64 { kInPost = 0, kInReplyFloor = 1, kInComment = 2 };
    // The text the post editor stores for a post of pictures only, and what a mention shows.
    static inline const QString kPicturesOnlyText = QStringLiteral("分享图片~");
    static inline const QString kPicturesOnlyDisplay = QStringLiteral("[图片]");

    std::shared_ptr<OriginalInfo> original;
    std::shared_ptr<ReplyUserInfo> user;
    quint64 mentionType = kInPost;
    quint64 floorId = 0; // the floor to open when the mention is not in the post itself

    static std::shared_ptr<MyReceiveMention> initWithForumMention(const ForumMyReceiveMention& message);
};

// Someone replied to my post or commented on my reply.
struct MyReceiveReplyAndComment : ZqBaseModel {
    enum ContentType : qint64 { kReplyToPost = 1, kCommentOnReply = 2 };
    // The item's document: the prefix with the item's text in place of "%@".
    static inline const QString kReplyToPostFormat = QStringLiteral("回复我的帖子:%@");
    static inline const QString kCommentOnReplyFormat = QStringLiteral("评论我的回帖:%@");

    QString content; // the new reply or comment
    bool isContentMore = false;
    qint64 contentType = kReplyToPost;
    quint64 commentId = 0; // the new reply's or comment's id
    std::shared_ptr<OriginalInfo> original;
    std::shared_ptr<ReplyUserInfo> user;
    bool isHaveImage = false; // the new reply has pictures; never for a comment
    quint64 floorId = 0;      // the new reply's floor, or the floor of my reply commented on
    STDocumentPtr document;   // of `content`

    static std::shared_ptr<MyReceiveReplyAndComment> initWithForumReply(const ForumMyReceiveReply& message);
};

// Someone praised my post.
struct MyReceivePraise : ZqBaseModel {
    std::shared_ptr<OriginalInfo> original;
    std::shared_ptr<ReplyUserInfo> user;

    static std::shared_ptr<MyReceivePraise> initWithForumPraise(const ForumMyReceivePraise& message);
};
