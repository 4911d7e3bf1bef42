// The comment and praise pages of a news item as the comment and praise screens list them.
#include "news/service/NewsService.h"

#include "square/core/PraiseInfo.h"
#include "square/model/PostInfo.h"

QList<std::shared_ptr<CommentWithRecentReply>> NewsService::commentsOfPage(const ForumList<ForumReplyInfo>& page)
{
    QList<std::shared_ptr<CommentWithRecentReply>> comments;
    comments.reserve(page.data.size());
    for (const auto& reply : page.data) {
        if (reply)
            comments << CommentWithRecentReply::initWithForumReplyInfo(*reply);
    }
    return comments;
}

QList<std::shared_ptr<PraiseInfo>> NewsService::praisesOfPage(const ForumPraiseList& page)
{
    QList<std::shared_ptr<PraiseInfo>> praises;
    const std::shared_ptr<CommonList> list = CommonList::initWithForumPraiseList(page);
    for (const QVariant& item : list->list.value_or(QVariantList{})) {
        if (auto praise = zeb_modelCast<PraiseInfo>(item))
            praises << std::move(praise);
    }
    return praises;
}
