#include "square/model/PostInfo.h"

#include "square/model/ReplyInfo.h"
#include "square/model/detail/ForumRecordMapping.h"
#include "square/model/SquarePostCommentProcessor.h"

#include "shell/image/ImageSaveNetRequest.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;
using square_model_detail::mapItems;
using square_model_detail::replyUserOf;
using square_model_detail::withBookTitleMarks;

namespace {

// A property that holds the document or the text frame: written as an empty text, never read.
template<typename T>
ZEBJSONProperty<T> ignoredOnRead(QString propertyKey)
{
    QString path = propertyKey;
    return {std::move(propertyKey), std::move(path), [](T&, const QVariant&) { return true; }};
}

QStringList imageURLsOf(const ForumPostInfo& post)
{
    QStringList urls;
    if (!post.files)
        return urls;
    for (const auto& file : *post.files) {
        if (file)
            urls << ImageSaveNetRequest::originalImageFullURLWithFileId(QString::number(file->fileId));
    }
    return urls;
}

// The long text when the forum marks one and sends it, else the short one.
QString textOf(const ForumPostInfo& post)
{
    return withBookTitleMarks(post.isMoreContent && !post.article.isNull() ? post.article : post.content);
}

QList<std::shared_ptr<CommentInfo>> commentsOf(const ForumPostInfo& post)
{
    QList<std::shared_ptr<CommentInfo>> comments;
    if (!post.postArr)
        return comments;
    for (const ForumPostInfoPtr& floor : *post.postArr) {
        if (floor)
            comments << CommentInfo::initWithForumPost(*floor);
    }
    return comments;
}

// Heat as an activity cursor: truncated toward zero, never below 0.
quint64 activeOfHeat(double heat)
{
    return heat > 0 ? quint64(heat) : 0;
}

QVariant textList(const QStringList& texts)
{
    QVariantList list;
    for (const QString& text : texts)
        list << text;
    return list;
}

bool readTextList(QStringList& field, const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantList)
        return false;
    field.clear();
    for (const QVariant& element : value.toList())
        field << element.toString();
    return true;
}

} // namespace

std::shared_ptr<PostInfo> PostInfo::initWithForumPost(const ForumPostInfo& post)
{
    auto info = std::make_shared<PostInfo>();
    info->postId = post.postId;
    info->praiseNum = post.praiseNum;
    info->commentNum = post.replyNum;
    info->isPraised = post.isPraised;
    info->time = post.time;
    info->article = textOf(post);
    info->isMoreArticle = post.isMoreContent;
    auto scope = std::make_shared<ScopeInfo>();
    if (post.scope) {
        scope->scopeId = post.scope->scopeId;
        scope->name = post.scope->name;
        scope->avatar = ImageSaveNetRequest::originalImageFullURLWithFileId(QString::number(post.scope->avatarId));
        scope->type = post.scope->type == ForumRegionTeam ? ScopeInfo::TypeTeam : ScopeInfo::TypeCommunity;
        scope->role = post.scope->role;
    }
    info->scope = std::move(scope);
    auto user = std::make_shared<SquareUserInfo>();
    if (post.user) {
        user->nickname = post.user->nickname;
        user->uid = post.user->uid;
        user->sysavatar = post.user->sysavatar;
    }
    info->user = std::move(user);
    info->imageURLs = imageURLsOf(post);
    return info;
}

const STDocumentPtr& SquareTextDocument::documentOf(const QString& text) const
{
    if (!m_document || text != m_text) {
        m_document = std::make_shared<STDocument>(SquarePostCommentProcessor::parsePostComment(text));
        m_text = text;
    }
    return m_document;
}

void SquareTextDocument::set(STDocumentPtr document, const QString& text)
{
    m_document = std::move(document);
    m_text = text;
}

std::shared_ptr<CommentInfo> CommentInfo::initWithForumPost(const ForumPostInfo& post)
{
    auto info = std::make_shared<CommentInfo>();
    info->commentId = post.postId;
    info->content = textOf(post);
    info->time = post.time;
    info->businessType = 0;
    info->businessId = QString::number(post.rootId);
    info->offset = post.floorNum;
    info->user = replyUserOf(post.user);
    info->imageURLs = imageURLsOf(post);
    info->atUsers = post.atUserIds;
    return info;
}

std::shared_ptr<CommentInfo> CommentInfo::initWithForumPostDetail(const ForumPostInfo& post)
{
    return initWithForumPost(post);
}

std::shared_ptr<CommentInfo> CommentInfo::initWithForumReplyInfo(const ForumReplyInfo& reply)
{
    auto info = std::make_shared<CommentInfo>();
    info->commentId = reply.replyId;
    info->content = withBookTitleMarks(reply.content);
    info->time = reply.time;
    info->businessType = 0;
    info->businessId = QString::number(reply.toObjectId);
    info->offset = reply.floorId;
    info->user = replyUserOf(reply.user);
    return info;
}

std::shared_ptr<PostWithComment> PostWithComment::initWithForumPost(const ForumPostInfo& post, quint64 active)
{
    auto item = std::make_shared<PostWithComment>();
    item->active = active;
    item->postInfo = PostInfo::initWithForumPost(post);
    item->comments = commentsOf(post);
    return item;
}

std::shared_ptr<PostList> PostList::initWithForumMySubscibePostList(const ForumMySubscibePostList& page)
{
    auto list = std::make_shared<PostList>();
    list->total = page.total;
    list->count = page.count;
    list->minActive = page.minActive;
    list->maxActive = page.maxActive;
    if (page.posts) {
        for (const auto& item : *page.posts) {
            if (item && item->postInfo)
                list->posts << PostWithComment::initWithForumPost(*item->postInfo, item->active);
        }
    }
    return list;
}

std::shared_ptr<PostList> PostList::initWithForumPostList(const ForumPostList& page)
{
    auto list = std::make_shared<PostList>();
    list->total = page.total;
    list->count = page.count;
    list->minActive = page.minTimestamp;
    list->maxActive = page.maxTimestamp;
    if (page.postArr) {
        list->posts = mapItems(*page.postArr, [](const ForumPostInfo& post) {
            return PostWithComment::initWithForumPost(post, activeOfHeat(post.heat));
        });
    }
    return list;
}

std::shared_ptr<CommentWithRecentReply> CommentWithRecentReply::initWithForumPostInfo(const ForumPostInfo& post)
{
    auto comment = std::make_shared<CommentWithRecentReply>();
    comment->commentInfo = CommentInfo::initWithForumPost(post);
    comment->replyTotal = post.replyNum;
    if (post.replyArr) {
        for (const auto& forumReply : *post.replyArr) {
            if (!forumReply)
                continue;
            auto reply = ReplyInfo::initWithForumReplyInfo(*forumReply);
            reply->commentId = post.postId;
            reply->businessId = QString::number(post.rootId);
            comment->replies << std::move(reply);
        }
    }
    return comment;
}

std::shared_ptr<CommentWithRecentReply> CommentWithRecentReply::initWithForumReplyInfo(const ForumReplyInfo& reply)
{
    auto comment = std::make_shared<CommentWithRecentReply>();
    comment->commentInfo = CommentInfo::initWithForumReplyInfo(reply);
    return comment;
}

std::vector<ZEBJSONProperty<Comment>> Comment::makeJSONKeyPaths()
{
    using T = Comment;
    return {key(u"active"_s, u"active"_s, &T::active), nested(u"commentInfo"_s, u"commentInfo"_s, &T::commentInfo)};
}

std::vector<ZEBJSONProperty<CommentWithRecentReply>> CommentWithRecentReply::makeJSONKeyPaths()
{
    using T = CommentWithRecentReply;
    return {key<T, quint64>(u"active"_s, u"active"_s, &T::active),
            nested<T, CommentInfo>(u"commentInfo"_s, u"commentInfo"_s, &T::commentInfo),
            key(u"replyTotal"_s, u"replyTotal"_s, &T::replyTotal),
            forum::nestedArray<ReplyInfo>(u"replies"_s, u"replies"_s, &T::replies)};
}

std::shared_ptr<HotPostWithComment> HotPostWithComment::initWithForumPost(const ForumPostInfo& post)
{
    auto hot = std::make_shared<HotPostWithComment>();
    hot->heat = post.heat;
    hot->post = PostInfo::initWithForumPost(post);
    hot->comments = commentsOf(post);
    return hot;
}

std::shared_ptr<HotPostList> HotPostList::initWithForumHotPostList(const ForumHotPostList& page)
{
    auto list = std::make_shared<HotPostList>();
    list->count = page.count;
    list->total = page.total;
    list->ghostVersion = page.ghostVersion;
    list->latestVersion = page.latestVersion;
    if (page.posts)
        list->posts = mapItems(*page.posts, HotPostWithComment::initWithForumPost);
    return list;
}

std::shared_ptr<HotPostList> HotPostList::initWithForumBasePostList(const ForumBasePostList<ForumPostInfo>& page)
{
    auto list = std::make_shared<HotPostList>();
    list->count = page.count;
    list->total = page.total;
    list->posts = mapItems(page.posts, HotPostWithComment::initWithForumPost);
    return list;
}

std::shared_ptr<MyReportPostList> MyReportPostList::initWithForumPostList(const ForumBasePostList<ForumPostInfo>& page)
{
    auto list = std::make_shared<MyReportPostList>();
    list->count = page.count;
    list->total = page.total;
    list->posts = mapItems(page.posts, [](const ForumPostInfo& post) {
        return PostWithComment::initWithForumPost(post, activeOfHeat(post.heat));
    });
    return list;
}

std::vector<ZEBJSONProperty<PostInfo>> PostInfo::makeJSONKeyPaths()
{
    using T = PostInfo;
    return {key(u"postId"_s, u"postId"_s, &T::postId),
            nested(u"user"_s, u"user"_s, &T::user),
            nested(u"scope"_s, u"scope"_s, &T::scope),
            key(u"praiseNum"_s, u"praiseNum"_s, &T::praiseNum),
            key(u"commentNum"_s, u"commentNum"_s, &T::commentNum),
            key(u"article"_s, u"article"_s, &T::article),
            key(u"isMoreArticle"_s, u"isMoreArticle"_s, &T::isMoreArticle),
            {u"imageURLs"_s, u"imageURLs"_s, [](T& model, const QVariant& value) { return readTextList(model.imageURLs, value); }},
            key(u"time"_s, u"time"_s, &T::time),
            key(u"isPraised"_s, u"isPraised"_s, &T::isPraised),
            ignoredOnRead<T>(u"document"_s)};
}

QVariantMap PostInfo::JSONDictionary() const
{
    return {{u"postId"_s, square_json::unsignedValue(postId)},
            {u"user"_s, user ? QVariant(user->JSONDictionary()) : forum::jsonNull()},
            {u"scope"_s, scope ? QVariant(scope->JSONDictionary()) : forum::jsonNull()},
            {u"praiseNum"_s, square_json::unsignedValue(praiseNum)},
            {u"commentNum"_s, square_json::unsignedValue(commentNum)},
            {u"article"_s, forum::jsonText(article)},
            {u"isMoreArticle"_s, isMoreArticle},
            {u"imageURLs"_s, textList(imageURLs)},
            {u"time"_s, square_json::unsignedValue(time)},
            {u"isPraised"_s, isPraised},
            {u"document"_s, u""_s}};
}

std::vector<ZEBJSONProperty<CommentInfo>> CommentInfo::makeJSONKeyPaths()
{
    using T = CommentInfo;
    return {key(u"commentId"_s, u"commentId"_s, &T::commentId),
            key(u"businessType"_s, u"businessType"_s, &T::businessType),
            key(u"businessId"_s, u"businessId"_s, &T::businessId),
            key(u"offset"_s, u"offset"_s, &T::offset),
            square_model_detail::replyUserProperty(&T::user),
            key(u"content"_s, u"content"_s, &T::content),
            {u"imageURLs"_s, u"imageURLs"_s,
             [](T& model, const QVariant& value) {
                 QStringList urls;
                 if (!readTextList(urls, value))
                     return false;
                 model.imageURLs = std::move(urls);
                 return true;
             }},
            key(u"time"_s, u"time"_s, &T::time),
            key(u"atUsers"_s, u"atUsers"_s, &T::atUsers),
            ignoredOnRead<T>(u"mcFrame"_s),
            ignoredOnRead<T>(u"document"_s)};
}

QVariantMap CommentInfo::JSONDictionary() const
{
    return {{u"commentId"_s, square_json::unsignedValue(commentId)},
            {u"businessType"_s, businessType},
            {u"businessId"_s, forum::jsonText(businessId)},
            {u"offset"_s, square_json::unsignedValue(offset)},
            {u"user"_s, user ? QVariant(square_json::replyUserJSON(*user)) : forum::jsonNull()},
            {u"content"_s, forum::jsonText(content)},
            {u"imageURLs"_s, imageURLs ? textList(*imageURLs) : forum::jsonNull()},
            {u"time"_s, square_json::unsignedValue(time)},
            {u"atUsers"_s, forum::jsonText(atUsers)},
            {u"mcFrame"_s, u""_s},
            {u"document"_s, u""_s}};
}

std::shared_ptr<HotPost> HotPost::initWithForumPost(const ForumPostInfo& post)
{
    auto hot = std::make_shared<HotPost>();
    hot->heat = post.heat;
    hot->post = PostInfo::initWithForumPost(post);
    return hot;
}

std::vector<ZEBJSONProperty<HotPost>> HotPost::makeJSONKeyPaths()
{
    using T = HotPost;
    return {key(u"heat"_s, u"heat"_s, &T::heat), nested(u"post"_s, u"post"_s, &T::post)};
}

QVariantMap HotPost::JSONDictionary() const
{
    return {{u"heat"_s, heat}, {u"post"_s, post ? QVariant(post->JSONDictionary()) : forum::jsonNull()}};
}

namespace square_json {

std::shared_ptr<ReplyUserInfo> replyUserFromJSON(const QVariantMap& json)
{
    auto user = std::make_shared<ReplyUserInfo>();
    const auto read = [&json](auto& field, const QString& name) {
        const QVariant value = json.value(name);
        if (value.isValid() && !zeb::detail::isJSONNull(value))
            (void)zeb::detail::assignJSONValue(field, value);
    };
    read(user->uid, u"uid"_s);
    read(user->username, u"username"_s);
    read(user->sysavatar, u"sysavatar"_s);
    return user;
}

QVariantMap replyUserJSON(const ReplyUserInfo& user)
{
    return {{u"uid"_s, square_json::unsignedValue(user.uid)}, {u"username"_s, forum::jsonText(user.username)},
            {u"sysavatar"_s, square_json::unsignedValue(user.sysavatar)}};
}

QVariantList commentsJSON(const QList<std::shared_ptr<CommentInfo>>& comments)
{
    QVariantList list;
    for (const auto& comment : comments) {
        if (comment)
            list << comment->JSONDictionary();
    }
    return list;
}

QList<std::shared_ptr<CommentInfo>> commentsFromJSON(const QVariant& json)
{
    QList<std::shared_ptr<CommentInfo>> comments;
    if (json.metaType().id() != QMetaType::QVariantList)
        return comments;
    for (const QVariant& element : json.toList()) {
        if (auto comment = forum::mapObject<CommentInfo>(element))
            comments << std::move(comment).value();
    }
    return comments;
}

} // namespace square_json
