// The comment and praise half of NewsService: the item's comments and praises in the cache's
// shared lists, news comments, praise and its withdrawal, and "ReloadNews" after each change.
#include "news/service/NewsService.h"

#include "news/db/NewsCacheManager.h"
#include "news/service/detail/ForumNews.h"

#include "square/model/PostInfo.h"

#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"

#include <QStringList>

#include <any>

using news_service_detail::forumId;
using news_service_detail::forumNews;

namespace {

using CommentPage = std::shared_ptr<ForumList<ForumReplyInfo>>;

void postReloadNews(NewsService::ReloadNewsType type)
{
    platform::NotificationCenter::defaultCenter().post(NewsService::kReloadNewsNotification, std::any(qint64(type)));
}

// The failure block of a request: the user's text, for a service still alive.
ForumFailureBlock failureText(const std::weak_ptr<ZqBaseService>& weak, NewsService::FailureTextBlock failure)
{
    return [weak, failure = std::move(failure)](const platform::Error& error) {
        if (weak.lock() && failure)
            ZqBaseService::handleErrorMessage(error, failure);
    };
}

std::shared_ptr<NewsService> serviceOf(const std::weak_ptr<ZqBaseService>& weak)
{
    return std::static_pointer_cast<NewsService>(weak.lock());
}

// The failure block of a praise or its withdrawal: the item leaves the in-flight set, then the
// user's text, for a service still alive.
ForumFailureBlock praiseFailure(const std::weak_ptr<ZqBaseService>& weak, const QString& newsId,
                                NewsService::FailureTextBlock failure)
{
    return [weak, newsId, failure = std::move(failure)](const platform::Error& error) {
        auto self = serviceOf(weak);
        if (!self)
            return;
        self->praisingNewsIDSet.remove(newsId);
        if (failure)
            ZqBaseService::handleErrorMessage(error, failure);
    };
}

quint64 currentUid()
{
    return CurUserInfo::instance().getCurUid();
}

// The praise flag and count of the main list's record of the item, when it holds one. The count
// never goes below 0.
void setPraisedInNewsList(const QString& newsId, bool praised)
{
    for (const NewsInfoPtr& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
        if (!item || item->newsId != newsId)
            continue;
        item->isPraises = praised;
        if (praised)
            ++item->praises;
        else if (item->praises > 0)
            --item->praises;
        return;
    }
}

template<typename T>
QVariantList variantsOf(const QList<std::shared_ptr<T>>& items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const auto& item : items)
        list << QVariant::fromValue(ZEBModelPtr(item));
    return list;
}

QString joinedIds(const QList<quint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (quint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

} // namespace

void NewsService::getNewsPraiseAndCommentInfoByID(const QString& newsId, quint64 pageSize, qint64 forumNewsType,
                                                  bool bDetail, CommentReplyPraiseBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const quint64 id = forumId(newsId);
    forumNews()->getNewsCommentListById(
        id, pageSize,
        [weak, id, forumNewsType, bDetail, success, failure](const CommentPage& page) {
            if (auto self = serviceOf(weak))
                self->comment_min_active = page->minTs;
            auto record = std::make_shared<CommentReplyPraise>();
            const QList<std::shared_ptr<CommentWithRecentReply>> comments = commentsOfPage(*page);
            record->commentList = std::make_shared<CommonList>();
            record->commentList->total = page->total;
            record->commentList->list = variantsOf(comments);
            forumNews()->getLatestNewsPraiseListById(
                id, forumNewsType, kPraisePageSize,
                [weak, bDetail, success, record, comments](const ForumPraiseList& praisePage) {
                    if (auto self = serviceOf(weak))
                        self->newsPraise_min_active = praisePage.minTimestamp;
                    const QList<std::shared_ptr<PraiseInfo>> praises = praisesOfPage(praisePage);
                    record->praiseList = std::make_shared<PraiseList>();
                    record->praiseList->total = praisePage.total;
                    record->praiseList->list = variantsOf(praises);
                    if (bDetail) {
                        NewsCacheManager& cache = NewsCacheManager::instance();
                        cache.newsCommentArray()->renewAllObjectsWithArray(comments);
                        cache.newsPraiseArray()->renewAllObjectsWithArray(praises);
                    }
                    if (weak.lock() && success)
                        success(record);
                },
                failureText(weak, failure));
        },
        failureText(weak, failure));
}

void NewsService::getNewsCommentListByID(const QString& newsId, DoneBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->getNewsCommentListById(
        forumId(newsId), kCommentPageSize,
        [weak, success](const CommentPage& page) {
            if (auto self = serviceOf(weak)) {
                self->totalCommentCount = page->total;
                self->comment_min_active = page->minTs;
            }
            const QList<std::shared_ptr<CommentWithRecentReply>> comments = commentsOfPage(*page);
            // An empty page keeps the comments on screen.
            if (!comments.isEmpty())
                NewsCacheManager::instance().newsCommentArray()->renewAllObjectsWithArray(comments);
            if (weak.lock() && success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void NewsService::getNewsCommentListMoreByID(const QString& newsId, MoreBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->getMoreNewsCommentListById(
        forumId(newsId), comment_min_active, kCommentPageSize,
        [weak, success](const CommentPage& page) {
            if (auto self = serviceOf(weak)) {
                self->comment_min_active = page->minTs;
                self->totalCommentCount = page->total;
            }
            const QList<std::shared_ptr<CommentWithRecentReply>> comments = commentsOfPage(*page);
            NewsCacheManager::instance().newsCommentArray()->addObjectsFromArray(comments);
            if (weak.lock() && success)
                success(quint64(comments.size()) >= kCommentPageSize);
        },
        failureText(weak, std::move(failure)));
}

void NewsService::getNewsPraiseListByID(const QString& newsId, quint64 count, qint64 forumNewsType, DoneBlock success,
                                        FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->getLatestNewsPraiseListById(
        forumId(newsId), forumNewsType, count == 0 ? kPraisePageSize : count,
        [weak, success](const ForumPraiseList& page) {
            if (auto self = serviceOf(weak))
                self->newsPraise_min_active = page.minTimestamp;
            NewsCacheManager::instance().newsPraiseArray()->renewAllObjectsWithArray(praisesOfPage(page));
            if (weak.lock() && success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void NewsService::getNewsPraiseListMoreByID(const QString& newsId, qint64 forumNewsType, DoneBlock success,
                                            FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->getMoreNewsPraiseListById(
        forumId(newsId), forumNewsType, newsPraise_min_active, kPraisePageSize,
        [weak, success](const ForumPraiseList& page) {
            if (auto self = serviceOf(weak))
                self->newsPraise_min_active = page.minTimestamp;
            NewsCacheManager::instance().newsPraiseArray()->addObjectsFromArray(praisesOfPage(page));
            if (weak.lock() && success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void NewsService::deleteNewsComment(quint64 commentId, DoneBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->deleteNewsComment(
        commentId,
        [weak, commentId, success](const ForumPostInfoPtr&) {
            QList<std::shared_ptr<CommentWithRecentReply>>& comments =
                NewsCacheManager::instance().newsCommentArray()->getAllObjects();
            for (qsizetype i = 0; i < comments.size(); ++i) {
                const auto& comment = comments[i];
                if (comment && comment->commentInfo && comment->commentInfo->commentId == commentId) {
                    comments.removeAt(i);
                    break;
                }
            }
            postReloadNews(ReloadNewsCommentDeleted);
            if (weak.lock() && success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void NewsService::CommitNewsPraise(const QString& newsId, qint64 forumNewsType, DoneBlock success, FailureTextBlock failure)
{
    praisingNewsIDSet.insert(newsId);
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->praiseNewsWithId(
        forumId(newsId), forumNewsType,
        [weak, newsId, success](const std::shared_ptr<ForumPCFInfo>&) {
            if (auto self = serviceOf(weak))
                self->praisingNewsIDSet.remove(newsId);
            auto praise = std::make_shared<PraiseInfo>();
            praise->user = std::make_shared<ReplyUserInfo>();
            praise->user->uid = currentUid();
            const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo();
            praise->user->username = profile ? profile->name() : QString();
            NewsCacheManager::instance().newsPraiseArray()->insertObject(praise, 0);
            setPraisedInNewsList(newsId, true);
            postReloadNews(ReloadNewsPraised);
            if (weak.lock() && success)
                success();
        },
        praiseFailure(weak, newsId, std::move(failure)));
}

void NewsService::CancelNewsPraise(const QString& newsId, qint64 forumNewsType, DoneBlock success, FailureTextBlock failure)
{
    praisingNewsIDSet.insert(newsId);
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->cancelNewsPraise(
        forumId(newsId), forumNewsType,
        [weak, newsId, success](const std::shared_ptr<ForumPCFInfo>&) {
            if (auto self = serviceOf(weak))
                self->praisingNewsIDSet.remove(newsId);
            const quint64 uid = currentUid();
            QList<std::shared_ptr<PraiseInfo>>& praises = NewsCacheManager::instance().newsPraiseArray()->getAllObjects();
            for (qsizetype i = 0; i < praises.size(); ++i) {
                if (praises[i] && praises[i]->user && praises[i]->user->uid == uid) {
                    praises.removeAt(i);
                    break;
                }
            }
            setPraisedInNewsList(newsId, false);
            postReloadNews(ReloadNewsPraiseWithdrawn);
            if (weak.lock() && success)
                success();
        },
        praiseFailure(weak, newsId, std::move(failure)));
}

void NewsService::newsCommentCreate(const QString& newsId, const QString& content, const UIImage& /*image*/,
                                    const QList<quint64>& mention, DoneBlock success, FailureTextBlock failure,
                                    std::function<void(qint64, qint64)> /*progress*/)
{
    ForumPublishReplyParam param;
    param.regionId = forumId(newsId);
    param.regionType = ForumRegionNewsComment;
    param.article = content;
    param.atUserIds = joinedIds(mention);
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->commentNews(
        param,
        [weak, success](const std::shared_ptr<ForumReplyInfo>& reply) {
            if (reply)
                NewsCacheManager::instance().newsCommentArray()->insertObject(
                    CommentWithRecentReply::initWithForumReplyInfo(*reply), 0);
            postReloadNews(ReloadNewsCommentPublished);
            if (weak.lock() && success)
                success();
        },
        failureText(weak, std::move(failure)), {});
}

void NewsService::getNewsPraiseStatusByID(const QString& newsId, qint64 forumNewsType, PraiseStatusBlock success,
                                          FailureTextBlock failure)
{
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    forumNews()->getNewsDetailWithNewsId(
        forumId(newsId), forumNewsType,
        [weak, success](const std::shared_ptr<ForumNewsInfo>& item) {
            if (weak.lock() && success && item)
                success(item->isPraised);
        },
        failureText(weak, std::move(failure)));
}
