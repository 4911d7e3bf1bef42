#include "square/model/MessageBoxRecords.h"

#include "square/model/SquarePostCommentProcessor.h"
#include "square/model/detail/ForumRecordMapping.h"

namespace {

// The forum's region type of a team post.
constexpr qint64 kTeamPostScopeType = 8;

STDocumentPtr boxDocumentOf(const QString& text)
{
    return std::make_shared<STDocument>(SquarePostCommentProcessor::parsePostComment(text));
}

bool hasBoxPictures(const ForumPostInfoPtr& post)
{
    return post && post->files && !post->files->isEmpty();
}

void fillBoxSource(OriginalInfo& item, const std::shared_ptr<ForumScopeInfo>& scope)
{
    if (!scope) {
        item.sourceType = OriginalInfo::sourceTypeOfScopeType(0);
        return;
    }
    item.sourceName = scope->name;
    item.sourceId = scope->scopeId;
    item.sourceType = OriginalInfo::sourceTypeOfScopeType(scope->type);
}

// The post's id, text and its more flag; nothing for a missing post.
void fillBoxItemFromPost(OriginalInfo& item, const ForumPostInfoPtr& post)
{
    if (!post)
        return;
    item.businessId = QString::number(post->postId);
    item.desc = post->content;
    item.isDescMore = post->isMoreContent;
}

} // namespace

qint64 OriginalInfo::sourceTypeOfScopeType(qint64 scopeType)
{
    return scopeType == kTeamPostScopeType ? kSourceTeam : kSourceCommunity;
}

std::shared_ptr<MyReceiveMention> MyReceiveMention::initWithForumMention(const ForumMyReceiveMention& message)
{
    auto record = std::make_shared<MyReceiveMention>();
    auto item = std::make_shared<OriginalInfo>();
    if (message.type == ForumMentionInReply && message.replyInfo) {
        const ForumReplyInfo& comment = *message.replyInfo;
        item->businessId = QString::number(comment.toObjectId);
        item->desc = comment.content;
        item->time = comment.time;
        record->mentionType = kInComment;
        record->floorId = comment.toFloorId;
    } else if (message.type == ForumMentionInPost && message.postInfo) {
        const ForumPostInfo& post = *message.postInfo;
        fillBoxItemFromPost(*item, message.postInfo);
        item->time = post.time;
        record->mentionType = message.postId == post.postId ? kInPost : kInReplyFloor;
        record->floorId = post.floorNum;
    }
    fillBoxSource(*item, message.scope);
    if (item->desc == kPicturesOnlyText)
        item->desc = kPicturesOnlyDisplay;
    item->document = boxDocumentOf(item->desc);
    record->original = std::move(item);
    record->user = square_model_detail::replyUserOf(message.userInfo);
    return record;
}

std::shared_ptr<MyReceiveReplyAndComment> MyReceiveReplyAndComment::initWithForumReply(const ForumMyReceiveReply& message)
{
    auto record = std::make_shared<MyReceiveReplyAndComment>();
    auto item = std::make_shared<OriginalInfo>();
    if (message.postInfo) {
        const ForumPostInfo& reply = *message.postInfo;
        record->content = reply.content;
        record->isContentMore = reply.isMoreContent;
        record->contentType = kReplyToPost;
        record->commentId = reply.postId;
        fillBoxSource(*item, reply.scope);
        item->time = reply.time;
        record->floorId = reply.floorNum;
        record->isHaveImage = hasBoxPictures(message.postInfo);
    } else {
        record->contentType = kCommentOnReply;
        if (message.replyInfo) {
            record->content = message.replyInfo->content;
            record->commentId = message.replyInfo->replyId;
            item->time = message.replyInfo->time;
        }
        fillBoxSource(*item, message.toPostInfo ? message.toPostInfo->scope : nullptr);
        if (message.toPostInfo)
            record->floorId = message.toPostInfo->floorNum;
    }
    fillBoxItemFromPost(*item, message.toPostInfo);
    item->isHaveImage = hasBoxPictures(message.toPostInfo);
    const QString& format = record->contentType == kReplyToPost ? kReplyToPostFormat : kCommentOnReplyFormat;
    item->document = boxDocumentOf(QString(format).replace(QStringLiteral("%@"), item->desc));
    record->document = boxDocumentOf(record->content);
    record->original = std::move(item);
    record->user = square_model_detail::replyUserOf(message.userInfo);
    return record;
}

std::shared_ptr<MyReceivePraise> MyReceivePraise::initWithForumPraise(const ForumMyReceivePraise& message)
{
    auto record = std::make_shared<MyReceivePraise>();
    auto item = std::make_shared<OriginalInfo>();
    fillBoxItemFromPost(*item, message.postInfo);
    fillBoxSource(*item, message.postInfo ? message.postInfo->scope : nullptr);
    item->time = message.postTime;
    item->isHaveImage = hasBoxPictures(message.postInfo);
    item->document = boxDocumentOf(item->desc);
    record->original = std::move(item);
    record->user = square_model_detail::replyUserOf(message.userInfo);
    return record;
}
