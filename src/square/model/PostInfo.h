#pragma once

// The square's post and comment records, as the home record, the post table and the square's
// lists hold them once they have left the forum SDK, with their forum constructors and the page
// records built from the forum's pages.
//
// A post's (or comment's) rich-text document is parsed from its text on first read and kept
// until the text changes, so records read from the table or a page on a background queue never
// build one, and a text set twice keeps its document.

#include "square/model/SquareScopeRecords.h"

#include "square/core/ReplyUserInfo.h"

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumPostModels.h"

#include "richtext/STDocument.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

struct ReplyInfo;
class STFrame;

// The document of a text, parsed on first read and kept while the text stays the same. A
// document set by hand stays until the text changes.
class SquareTextDocument {
public:
    const STDocumentPtr& documentOf(const QString& text) const;
    void set(STDocumentPtr document, const QString& text);

private:
    mutable STDocumentPtr m_document;
    mutable QString m_text;
};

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

    void setArticle(QString text) { article = std::move(text); }
    // The elements of `article` (never of a stored "document").
    const STDocumentPtr& document() const { return m_document.documentOf(article); }
    void setDocument(STDocumentPtr document) { m_document.set(std::move(document), article); }

    FORUM_KEY_TABLE(PostInfo)
    // "document" is written as an empty text: a document is never stored.
    QVariantMap JSONDictionary() const;

private:
    SquareTextDocument m_document;
};

// One comment on a post.
struct CommentInfo : ZqBaseModel {
    quint64 commentId = 0;
    qint64 businessType = 0;
    QString businessId; // the post id as decimal text, for a square comment
    quint64 offset = 0; // the floor number
    std::shared_ptr<ReplyUserInfo> user;
    QString content;
    // None for a comment made from a forum reply, which has no pictures.
    std::optional<QStringList> imageURLs;
    quint64 time = 0;
    QString atUsers;
    // A laid-out frame display code may keep here; never stored.
    std::shared_ptr<STFrame> mcFrame;

    // A comment as it arrives inside lists: the long text when the forum has one; the floor
    // number as `offset`, the post as `businessId`.
    static std::shared_ptr<CommentInfo> initWithForumPost(const ForumPostInfo& post);
    // A comment fetched on its own; the same record.
    static std::shared_ptr<CommentInfo> initWithForumPostDetail(const ForumPostInfo& post);
    // A forum reply shown as a comment: no pictures, no mentioned users.
    static std::shared_ptr<CommentInfo> initWithForumReplyInfo(const ForumReplyInfo& reply);

    void setContent(QString text) { content = std::move(text); }
    const STDocumentPtr& document() const { return m_document.documentOf(content); }
    void setDocument(STDocumentPtr document) { m_document.set(std::move(document), content); }

    FORUM_KEY_TABLE(CommentInfo)
    // "mcFrame" and "document" are written as empty texts.
    QVariantMap JSONDictionary() const;

private:
    SquareTextDocument m_document;
};

// A post with its newest comments and its place in a paged list.
struct PostWithComment : ZqBaseModel {
    quint64 active = 0;
    std::shared_ptr<PostInfo> postInfo;
    QList<std::shared_ptr<CommentInfo>> comments;

    // A forum post with its newest floors; `active` as given.
    static std::shared_ptr<PostWithComment> initWithForumPost(const ForumPostInfo& post, quint64 active);
};

// One page of posts: the subscribed list (activity cursors) or a community's or team's
// (time-stamp cursors, each post's heat truncated as its `active`).
struct PostList : ZqBaseModel {
    quint64 count = 0;
    quint64 minActive = 0;
    quint64 maxActive = 0;
    quint64 total = 0;
    QList<std::shared_ptr<PostWithComment>> posts;

    static std::shared_ptr<PostList> initWithForumMySubscibePostList(const ForumMySubscibePostList& page);
    static std::shared_ptr<PostList> initWithForumPostList(const ForumPostList& page);
};

// A comment with its place in a paged list.
struct Comment : ZqBaseModel {
    quint64 active = 0;
    std::shared_ptr<CommentInfo> commentInfo;

    FORUM_KEY_TABLE(Comment)
};

// A comment with its newest replies; a reply made on this device goes to the front.
struct CommentWithRecentReply : Comment {
    quint64 replyTotal = 0;
    QList<std::shared_ptr<ReplyInfo>> replies;

    // The comment with the replies the forum sent with it, each told its comment and post.
    static std::shared_ptr<CommentWithRecentReply> initWithForumPostInfo(const ForumPostInfo& post);
    // A forum reply as a comment: no replies, total 0.
    static std::shared_ptr<CommentWithRecentReply> initWithForumReplyInfo(const ForumReplyInfo& reply);

    FORUM_KEY_TABLE(CommentWithRecentReply)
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

    static std::shared_ptr<HotPostWithComment> initWithForumPost(const ForumPostInfo& post);
};

// One page of hot posts; later pages send `ghostVersion` back.
struct HotPostList : ZqBaseModel {
    quint64 count = 0;
    quint64 ghostVersion = 0;
    quint64 latestVersion = 0;
    quint64 total = 0;
    QList<std::shared_ptr<HotPostWithComment>> posts;

    static std::shared_ptr<HotPostList> initWithForumHotPostList(const ForumHotPostList& page);
    // A page without versions (a community's hot posts): both stay 0.
    static std::shared_ptr<HotPostList> initWithForumBasePostList(const ForumBasePostList<ForumPostInfo>& page);
};

// One page of the user's own posts.
struct MyReportPostList : ZqBaseModel {
    quint64 count = 0;
    quint64 total = 0;
    QList<std::shared_ptr<PostWithComment>> posts;

    static std::shared_ptr<MyReportPostList> initWithForumPostList(const ForumBasePostList<ForumPostInfo>& page);
};

// The arguments of the create operations, as plain records.
struct CreatePost : ZqBaseModel {
    quint64 scopeId = 0;
    QString article;
    QStringList imageURLs;
    QList<quint64> mentionIds;
};

struct CreateCommentInfo : ZqBaseModel {
    qint64 businessType = 0;
    QString businessId;
    QString content;
    QStringList imageURLs;
    QList<quint64> mentionIds;
    quint64 businessUserId = 0;
};

struct CreateReplyInfo : ZqBaseModel {
    qint64 businessType = 0;
    QString businessId;
    quint64 commentId = 0;
    QString content;
    QList<quint64> mentionIds;
    quint64 businessUserId = 0;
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
