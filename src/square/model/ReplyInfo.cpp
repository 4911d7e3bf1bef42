#include "square/model/ReplyInfo.h"

#include "square/model/RelativeTimeText.h"
#include "square/model/SquarePostCommentProcessor.h"
#include "square/model/detail/ForumRecordMapping.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;
using square_model_detail::copyPageCounts;
using square_model_detail::mapItems;

namespace {

// The reply's time in light grey, spaced as the mentions are.
STElementPtr timeElement(quint64 time)
{
    auto element = STWeiboTextElement::elementWithText(relativeTimeText(double(time)));
    auto attribute = std::make_shared<STElementAttribute>();
    attribute->textColor = QColor(ReplyInfo::kTimeColor);
    attribute->maximunLineSpacing = SquarePostCommentProcessor::kLineSpacing;
    attribute->minimunLineSpacing = SquarePostCommentProcessor::kLineSpacing;
    attribute->range = NSRange{0, element->text().size()};
    element->addSubElementAttribute(std::move(attribute));
    return element;
}

} // namespace

std::shared_ptr<ReplyInfo> ReplyInfo::initWithForumReplyInfo(const ForumReplyInfo& forumReply)
{
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyId = forumReply.replyId;
    reply->time = forumReply.time;
    reply->content = square_model_detail::withBookTitleMarks(forumReply.content);
    reply->commentId = forumReply.toObjectId;
    reply->user = square_model_detail::replyUserOf(forumReply.user);
    const QString display = kDisplayFormat.arg(QString::number(reply->user->uid), reply->user->username, reply->content);
    QList<STElementPtr> elements = SquarePostCommentProcessor::parsePostComment(display);
    elements << timeElement(reply->time);
    reply->document = std::make_shared<STDocument>(std::move(elements));
    return reply;
}

std::vector<ZEBJSONProperty<ReplyInfo>> ReplyInfo::makeJSONKeyPaths()
{
    using T = ReplyInfo;
    return {key(u"replyId"_s, u"replyId"_s, &T::replyId),
            key(u"businessType"_s, u"businessType"_s, &T::businessType),
            key(u"businessId"_s, u"businessId"_s, &T::businessId),
            key(u"commentId"_s, u"commentId"_s, &T::commentId),
            square_model_detail::replyUserProperty(&T::user),
            key(u"content"_s, u"content"_s, &T::content),
            key(u"time"_s, u"time"_s, &T::time)};
}

std::shared_ptr<Reply> Reply::initWithForumReplyInfo(const ForumReplyInfo& reply)
{
    auto item = std::make_shared<Reply>();
    item->replyInfo = ReplyInfo::initWithForumReplyInfo(reply);
    return item;
}

std::shared_ptr<ReplyList> ReplyList::initWithForumList(const ForumList<ForumReplyInfo>& page)
{
    auto list = std::make_shared<ReplyList>();
    copyPageCounts(*list, page);
    QVariantList replies;
    for (const auto& reply : page.data) {
        if (reply)
            replies << QVariant::fromValue(ZEBModelPtr(Reply::initWithForumReplyInfo(*reply)));
    }
    list->list = std::move(replies);
    return list;
}

QList<std::shared_ptr<Reply>> ReplyList::replies() const
{
    QList<std::shared_ptr<Reply>> replies;
    if (!list)
        return replies;
    for (const QVariant& item : *list) {
        if (auto reply = zeb_modelCast<Reply>(item))
            replies << std::move(reply);
    }
    return replies;
}

std::shared_ptr<CommentList> CommentList::initWithForumList(const ForumList<ForumPostInfo>& page)
{
    auto list = std::make_shared<CommentList>();
    copyPageCounts(*list, page);
    list->comments = mapItems(page.data, CommentWithRecentReply::initWithForumPostInfo);
    return list;
}

std::shared_ptr<CommentList> CommentList::initWithForumList(const ForumList<ForumReplyInfo>& page)
{
    auto list = std::make_shared<CommentList>();
    copyPageCounts(*list, page);
    list->comments = mapItems(page.data, CommentWithRecentReply::initWithForumReplyInfo);
    return list;
}

std::vector<ZEBJSONProperty<CommentList>> CommentList::makeJSONKeyPaths()
{
    using T = CommentList;
    return {key(u"count"_s, u"count"_s, &T::count), key(u"minActive"_s, u"minActive"_s, &T::minActive),
            key(u"maxActive"_s, u"maxActive"_s, &T::maxActive), key(u"total"_s, u"total"_s, &T::total),
            forum::nestedArray<CommentWithRecentReply>(u"comments"_s, u"comments"_s, &T::comments)};
}

std::vector<ZEBJSONProperty<MyReplyPostList>> MyReplyPostList::makeJSONKeyPaths()
{
    using T = MyReplyPostList;
    return {key(u"count"_s, u"count"_s, &T::count), key(u"total"_s, u"total"_s, &T::total),
            key(u"posts"_s, u"posts"_s, &T::posts)};
}
