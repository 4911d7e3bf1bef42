#pragma once

// The square's post and comment records, as the home record, the post table and the square's
// lists hold them once they have left the forum SDK. The posts issue completes them (their
// documents, the other forum constructors and page records).

#include "square/model/SquareScopeRecords.h"

#include "square/core/ReplyUserInfo.h"

#include "forum_sdk/model/ForumPostModels.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

struct ReplyInfo;

// One square post. Its JSON form is what the home record and the post table store.
struct PostInfo : ZqBaseModel {
    quint64 postId = 0;
    std::shared_ptr<SquareUserInfo> user;
    std::shared_ptr<ScopeInfo> scope;
    quint64 praiseNum = 0;
    quint64 commentNum = 0;
    QString article;
    bool isMoreArticle = false;
    QStringList imageURLs;
    quint64 time = 0; // milliseconds since 1970
    bool isPraised = false;

    // From a forum post: the long text when the forum has one, "≪" and "≫" made "《" and "》".
    static std::shared_ptr<PostInfo> initWithForumPost(const ForumPostInfo& post);

    FORUM_KEY_TABLE(PostInfo)
    // "document" is written as an empty text: a document is never stored.
    QVariantMap JSONDictionary() const;
};

// One comment on a post.
struct CommentInfo : ZqBaseModel {
    quint64 commentId = 0;
    qint64 businessType = 0;
    QString businessId; // the post id as decimal text, for a square comment
    quint64 offset = 0; // the floor number
    std::shared_ptr<ReplyUserInfo> user;
    QString content;
    QStringList imageURLs;
    quint64 time = 0;
    QString atUsers;

    FORUM_KEY_TABLE(CommentInfo)
    // "mcFrame" and "document" are written as empty texts.
    QVariantMap JSONDictionary() const;
};

// A post with its newest comments and its place in a paged list.
struct PostWithComment : ZqBaseModel {
    quint64 active = 0;
    std::shared_ptr<PostInfo> postInfo;
    QList<std::shared_ptr<CommentInfo>> comments;
};

// One page of posts.
struct PostList : ZqBaseModel {
    quint64 count = 0;
    quint64 minActive = 0;
    quint64 maxActive = 0;
    quint64 total = 0;
    QList<std::shared_ptr<PostWithComment>> posts;
};

// A comment with its place in a paged list.
struct Comment : ZqBaseModel {
    quint64 active = 0;
    std::shared_ptr<CommentInfo> commentInfo;
};

// A comment with its newest replies.
struct CommentWithRecentReply : Comment {
    quint64 replyTotal = 0;
    QList<std::shared_ptr<ReplyInfo>> replies;
};

// A post of a hot list, with its heat. Its JSON keys are its field names.
struct HotPost : ZqBaseModel {
    double heat = 0;
    std::shared_ptr<PostInfo> post;

    static std::shared_ptr<HotPost> initWithForumPost(const ForumPostInfo& post);

    FORUM_KEY_TABLE(HotPost)
    QVariantMap JSONDictionary() const;
};

// A hot post with its newest comments.
struct HotPostWithComment : HotPost {
    QList<std::shared_ptr<CommentInfo>> comments;
};

namespace square_json {

// A comment's author, which has no key table: "uid", "username", "sysavatar".
std::shared_ptr<ReplyUserInfo> replyUserFromJSON(const QVariantMap& json);
QVariantMap replyUserJSON(const ReplyUserInfo& user);
// The JSON array of the comments, and the comments of a JSON array (elements that do not map
// are left out).
QVariantList commentsJSON(const QList<std::shared_ptr<CommentInfo>>& comments);
QList<std::shared_ptr<CommentInfo>> commentsFromJSON(const QVariant& json);

} // namespace square_json
