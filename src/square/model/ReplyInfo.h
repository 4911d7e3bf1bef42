#pragma once

// Replies to comments and the comment and reply pages built from the forum's list pages.

#include "square/model/PostInfo.h"

#include "ui_framework/model/CommonList.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include "platform/Error.h"

#include <optional>

// One reply to a comment (the forum calls it a comment of a floor). Its document is what the
// reply row shows: the author's name as a mention, a colon, the text and the grey time.
struct ReplyInfo : ZqBaseModel {
    // The reply row's text before the time: the author as a mention (no at sign), the text.
    static inline const QString kDisplayFormat = QStringLiteral("<M %1>%2</M>:%3  ");
    static inline const QString kTimeColor = QStringLiteral("#999999");

    quint64 replyId = 0;
    qint64 businessType = 0;
    QString businessId; // the root post, as decimal text; set by the comment that owns the reply
    quint64 commentId = 0;
    std::shared_ptr<ReplyUserInfo> user;
    QString content;
    quint64 time = 0; // milliseconds since 1970
    std::shared_ptr<STFrame> mcFrame;
    STDocumentPtr document;

    static std::shared_ptr<ReplyInfo> initWithForumReplyInfo(const ForumReplyInfo& reply);

    FORUM_KEY_TABLE(ReplyInfo)
};

// A reply with its place in a paged list (the forum constructor leaves it 0).
struct Reply : ZqBaseModel {
    quint64 active = 0;
    std::shared_ptr<ReplyInfo> replyInfo;

    static std::shared_ptr<Reply> initWithForumReplyInfo(const ForumReplyInfo& reply);
};

// One page of replies: `list` holds Reply records (as ZEBModelPtr).
class ReplyList : public CommonList {
public:
    quint64 count = 0;
    quint64 minActive = 0;
    quint64 maxActive = 0;

    static std::shared_ptr<ReplyList> initWithForumList(const ForumList<ForumReplyInfo>& page);
    // The page's replies, in order.
    QList<std::shared_ptr<Reply>> replies() const;
};

// One page of comments: floors (forum posts) and replies shown as comments.
struct CommentList : ZqBaseModel {
    // The class `comments` was read as; set only by the JSON form.
    std::optional<ZEBModelClass> modelClassForComments;
    quint64 count = 0; // as the server reports it, items left out or not
    quint64 minActive = 0;
    quint64 maxActive = 0;
    quint64 total = 0;
    QList<std::shared_ptr<CommentWithRecentReply>> comments;

    // Posts give CommentWithRecentReply.initWithForumPostInfo, replies initWithForumReplyInfo;
    // any other item is left out.
    static std::shared_ptr<CommentList> initWithForumList(const ForumList<ForumPostInfo>& page);
    static std::shared_ptr<CommentList> initWithForumList(const ForumList<ForumReplyInfo>& page);
    // A page read from JSON with its comments as `T` records; nothing, with the error filled,
    // when the mapper refuses the dictionary.
    template<typename T = CommentWithRecentReply>
    static std::shared_ptr<CommentList> initWithCommentsModelClass(const QVariantMap& dictionary, platform::Error* error);

    FORUM_KEY_TABLE(CommentList)
};

// A page of the posts the user replied to.
struct MyReplyPostList : ZqBaseModel {
    quint64 count = 0;
    quint64 total = 0;
    QVariantList posts;

    FORUM_KEY_TABLE(MyReplyPostList)
};

template<typename T>
std::shared_ptr<CommentList> CommentList::initWithCommentsModelClass(const QVariantMap& dictionary, platform::Error* error)
{
    static_assert(std::is_base_of_v<CommentWithRecentReply, T>);
    platform::Result<std::shared_ptr<CommentList>> page = forum::mapObject<CommentList>(dictionary);
    if (!page) {
        if (error)
            *error = page.error();
        return nullptr;
    }
    std::shared_ptr<CommentList> list = std::move(page).value();
    list->modelClassForComments = ZEBModelClass::of<T>();
    list->comments.clear();
    const QVariant comments = dictionary.value(QStringLiteral("comments"));
    if (comments.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& element : comments.toList()) {
            if (platform::Result<std::shared_ptr<T>> comment = forum::mapObject<T>(element))
                list->comments.append(std::move(comment).value());
        }
    }
    return list;
}
