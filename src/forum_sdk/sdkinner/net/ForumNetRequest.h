#pragma once

#include "forum_sdk/ForumBlocks.h"
#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumNewsModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/model/ForumTeamModels.h"

#include "foundation/category/ReplyLists.h"
#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Every request of the forum: one shared request manager on the configured base URL, the seven
// identity header fields read from the configuration as each request is built, business errors
// (a status-200 object with a non-null "code": code 1) and replies that do not fit their model
// (code 2) in ForumNetErrorDomain, and the reply mapped into its model on the main queue before
// the caller's blocks run there. A cancelled request calls no block.
//
// The asynchronous requests return the running operation, which the caller may keep and cancel.
// The synchronous ones ("sync...") block the calling thread, never the main one, and answer the
// model, or nothing with the error written when an error slot is given.
class ForumNetRequest final : public ZEBHttpRequestOperationManager {
public:
    using Ptr = std::shared_ptr<ForumNetRequest>;
    using OperationPtr = ZEBHttpRequestOperationManager::OperationPtr;
    template<typename Model>
    using Mapper = std::function<platform::Result<Model>(const QVariant& reply)>;
    template<typename Item>
    using PostPage = std::shared_ptr<ForumBasePostList<Item>>;
    template<typename Item>
    using NormalPage = std::shared_ptr<ForumNormalList<Item>>;

    static constexpr double kTimeoutInterval = 60;

    // The shared manager, made on first use from the configuration's base URL of that moment.
    static Ptr instance();
    // Forgets the shared manager; requests in flight keep the old one alive until they end.
    static void destoryNetManager();

    // The business error of a finished operation (code 1 with its record), the mapper's error when
    // the record cannot be read, or nothing.
    static std::optional<platform::Error> decodeBussinessErrorWithOperation(const OperationPtr& operation);
    // A reply that does not fit its model.
    static platform::Error httpResponseDataPraseError();
    // The failure path's hook; the forum's business errors come with status 200, so it leaves the
    // error as it is.
    static void decodeRequestError(platform::Error& error, const OperationPtr& operation);
    // A search keyword for a path or query: ASCII letters, digits, "-", "." and "_" stay, every
    // other UTF-8 byte becomes "%XX".
    static QString escapedKeyword(const QString& keyword);

    // --- Message boxes ---
    static OperationPtr getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>> success,
                                                  ForumFailureBlock failure);
    static OperationPtr getMyReceiveReplyListWithPage(
        quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>> success,
        ForumFailureBlock failure);
    static OperationPtr getMyReceivePraiseListWithSize(quint64 size,
                                                       ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                                       ForumFailureBlock failure);
    static OperationPtr getMyReceivePraiseListWithMaxTimestamp(
        quint64 maxTimestamp, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
        ForumFailureBlock failure);
    static OperationPtr getMyReceiveMentionListWithPage(
        quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveMention>>> success,
        ForumFailureBlock failure);

    // --- Complex search ---
    static OperationPtr getComplexSearchByKeyword(const QString& keyword,
                                                  ForumSuccessBlock<std::shared_ptr<ForumComplexSearchResult>> success,
                                                  ForumFailureBlock failure);

    // --- Praise, favourites and counts ---
    static OperationPtr getPraiseListByPostType(qint64 postType, quint64 postId, quint64 size,
                                                ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure);
    static OperationPtr getPraiseListByPostType(qint64 postType, quint64 postId, quint64 maxTimestamp, quint64 size,
                                                ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure);
    // The body carries "from_string" and "dim" only when they are not blank.
    static OperationPtr postCreatePCFByOperateType(qint64 operateType, qint64 postType, quint64 postId,
                                                   const QString& from, const QString& dimension,
                                                   ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                                   ForumFailureBlock failure);
    static OperationPtr deletePCFByOperateType(qint64 operateType, qint64 postType, quint64 postId,
                                               ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                               ForumFailureBlock failure);
    static OperationPtr getPCFCountInfoByPostType(qint64 postType, const QList<quint64>& postIds,
                                                  ForumSuccessBlock<QList<std::shared_ptr<ForumPCFCountInfo>>> success,
                                                  ForumFailureBlock failure);
    // List types other than posts (0) and news (1) have no items class: they fail with code 2
    // without a request.
    static OperationPtr getMyFavoriteListByListType(qint64 listType, quint64 page, quint64 size,
                                                    ForumSuccessBlock<std::shared_ptr<ForumMyFavoriteList>> success,
                                                    ForumFailureBlock failure);

    // --- Posts ---
    static OperationPtr postPublishPost(const ForumPublishPostInfo& post, ForumSuccessBlock<ForumPostInfoPtr> success,
                                        ForumFailureBlock failure);
    static OperationPtr deletePostWithId(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                         ForumFailureBlock failure);
    static OperationPtr getPostInfoWithId(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                          ForumFailureBlock failure);
    static OperationPtr getPostList(quint64 regionId, qint64 regionType, quint64 size, quint64 replyNum,
                                    ForumSuccessBlock<std::shared_ptr<ForumPostList>> success, ForumFailureBlock failure);
    static OperationPtr getPostList(quint64 regionId, qint64 regionType, quint64 maxTimestamp, quint64 size,
                                    quint64 replyNum, ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                    ForumFailureBlock failure);
    static OperationPtr getHotPostListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size, quint64 replyNum,
                                                     ForumSuccessBlock<std::shared_ptr<ForumHotPostList>> success,
                                                     ForumFailureBlock failure);
    static OperationPtr getSearchPostByKeyWord(const QString& keyword, quint64 page, quint64 size,
                                               ForumSuccessBlock<PostPage<ForumSearchPost>> success,
                                               ForumFailureBlock failure);
    static PostPage<ForumSearchPost> syncGetSearchPostByKeyWord(const QString& keyword, quint64 page, quint64 size,
                                                                platform::Error* error);
    static OperationPtr getMySubscibePostListBySize(quint64 size, quint64 activeLessThenNum, quint64 activeGreaterThenNum,
                                                    quint64 replyNum,
                                                    ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                    ForumFailureBlock failure);
    static OperationPtr getMyReportPostListByPage(quint64 page, quint64 size, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                  ForumFailureBlock failure);
    static OperationPtr getMyReplyPostListByPage(quint64 page, quint64 size,
                                                 ForumSuccessBlock<PostPage<ForumMyReplyPostInfo>> success,
                                                 ForumFailureBlock failure);
    // The city is escaped like a keyword.
    static OperationPtr getSameCityPostListByPage(quint64 page, quint64 size, const QString& city,
                                                  ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                  ForumFailureBlock failure);
    static OperationPtr getGreatPostListByPage(quint64 page, quint64 size, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                               ForumFailureBlock failure);
    static OperationPtr getNewestPostNumWithSuccess(ForumSuccessBlock<quint64> success, ForumFailureBlock failure);
    static OperationPtr getCommunityHotListByCommunityId(quint64 communityId, quint64 page, quint64 size,
                                                         ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                         ForumFailureBlock failure);

    // --- Floors and comments ---
    static OperationPtr postPublishReply(const ForumPublishReplyParam& reply,
                                         ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                         ForumFailureBlock failure);
    static OperationPtr deleteReplyWithId(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                          ForumFailureBlock failure);
    static OperationPtr getReplyListWithRegionId(quint64 regionId, qint64 regionType, quint64 page, quint64 size,
                                                 ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                                 ForumFailureBlock failure);
    static OperationPtr getReplyListWithRegionId(quint64 regionId, qint64 regionType, quint64 size,
                                                 ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                                 ForumFailureBlock failure);
    // Named apart from the paged form, whose arguments have the same kinds.
    static OperationPtr getReplyListWithRegionIdMaxTimestamp(
        quint64 regionId, qint64 regionType, quint64 maxTimestamp, quint64 size,
        ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success, ForumFailureBlock failure);
    static OperationPtr postPublishReplyPost(const ForumPublishReplyPostParam& floor,
                                             ForumSuccessBlock<ForumPostInfoPtr> success, ForumFailureBlock failure);
    static OperationPtr deleteReplyPostWithId(quint64 floorId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                              ForumFailureBlock failure);
    static OperationPtr getReplyPostInfoWithId(quint64 floorId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                               ForumFailureBlock failure);
    static OperationPtr getReplyPostListWithRegionId(quint64 regionId, qint64 regionType, quint64 page, quint64 size,
                                                     qint64 replyNum,
                                                     ForumSuccessBlock<std::shared_ptr<ForumList<ForumPostInfo>>> success,
                                                     ForumFailureBlock failure);

    // --- News ---
    static OperationPtr getNewsHomePageBySize(quint64 size, ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                              ForumFailureBlock failure);
    static OperationPtr getMoreNewsHomePageByMaxTs(quint64 maxTs, quint64 size,
                                                   ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                                   ForumFailureBlock failure);
    static OperationPtr getTopicNewsListWithNewsId(quint64 newsId, quint64 size,
                                                   ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                                   ForumFailureBlock failure);
    static OperationPtr getMoreTopicNewsListWithNewsId(quint64 newsId, quint64 maxTs, quint64 size,
                                                       ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                                       ForumFailureBlock failure);
    static OperationPtr getNewsDetailByNewsType(qint64 newsType, quint64 newsId,
                                                ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                                ForumFailureBlock failure);
    static std::shared_ptr<ForumNewsInfo> syncGetNewsDetailByNewsType(qint64 newsType, quint64 newsId, platform::Error* error);

    // --- Teams ---
    static OperationPtr getTeamTagListByPage(quint64 page, quint64 size, ForumSuccessBlock<NormalPage<ForumTagInfo>> success,
                                             ForumFailureBlock failure);
    static NormalPage<ForumTagInfo> syncGetTeamTagListByPage(quint64 page, quint64 size, platform::Error* error);
    static OperationPtr postAddTeamTagByTagInfo(const ForumCreateTagInfo& tag,
                                                ForumSuccessBlock<std::shared_ptr<ForumTagInfo>> success,
                                                ForumFailureBlock failure);
    static OperationPtr postEditTeamTagByTagInfo(const ForumTagInfo& tag, ForumSuccessBlock<std::shared_ptr<ForumTagInfo>> success,
                                                 ForumFailureBlock failure);
    // The success block gets the reply's "msg" (a null text when there is none).
    static OperationPtr deleteTeamTagByTagId(quint64 tagId, ForumSuccessBlock<QString> success, ForumFailureBlock failure);
    static OperationPtr getTeamCategoryListByPage(quint64 page, quint64 size,
                                                  ForumSuccessBlock<NormalPage<ForumCategoryInfo>> success,
                                                  ForumFailureBlock failure);
    static NormalPage<ForumCategoryInfo> syncGetTeamCategoryListByPage(quint64 page, quint64 size, platform::Error* error);
    static OperationPtr postAddTeamCategoryByCategoryInfo(const ForumCreateCategoryInfo& category,
                                                          ForumSuccessBlock<std::shared_ptr<ForumCategoryInfo>> success,
                                                          ForumFailureBlock failure);
    static OperationPtr postEditTeamCategoryByForumCategoryInfo(const ForumCategoryInfo& category,
                                                                ForumSuccessBlock<std::shared_ptr<ForumCategoryInfo>> success,
                                                                ForumFailureBlock failure);
    static OperationPtr deleteTeamCatergoryByCategoryId(quint64 categoryId, ForumSuccessBlock<QString> success,
                                                        ForumFailureBlock failure);
    // A failed creation writes no failure line.
    static OperationPtr postCreatTeamWithEditTeamInfo(const ForumCreateTeamInfo& team,
                                                      ForumSuccessBlock<std::shared_ptr<ForumCreateTeamResult>> success,
                                                      ForumFailureBlock failure);
    static OperationPtr postEditTeamWithEditTeamInfo(const ForumEditTeamInfo& team, ForumSuccessBlock<QString> success,
                                                     ForumFailureBlock failure);
    static OperationPtr getTeamDetailInfoByTeamId(const QList<quint64>& teamIds,
                                                  ForumSuccessBlock<std::shared_ptr<ForumTeamDetailInfoList>> success,
                                                  ForumFailureBlock failure);
    static OperationPtr getTeamFollowersByTeamId(quint64 teamId, quint64 page, quint64 size,
                                                 ForumSuccessBlock<NormalPage<ForumUserInfo>> success,
                                                 ForumFailureBlock failure);
    static OperationPtr getHotTeamListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size,
                                                     ForumSuccessBlock<std::shared_ptr<ForumHotTeamList>> success,
                                                     ForumFailureBlock failure);
    static OperationPtr getTeamListByCategoryId(quint64 categoryId, quint64 page, quint64 size,
                                                ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                ForumFailureBlock failure);
    static OperationPtr getMyFollowTeamListByPage(quint64 page, quint64 size, ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                  ForumFailureBlock failure);
    static NormalPage<ForumTeamInfo> syncGetMyFollowTeamListByPage(quint64 page, quint64 size, platform::Error* error);
    static OperationPtr getMyManageTeamListByPage(quint64 page, quint64 size, ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                  ForumFailureBlock failure);
    static NormalPage<ForumTeamInfo> syncGetMyManageTeamListByPage(quint64 page, quint64 size, platform::Error* error);
    static OperationPtr postFollowTeamByTeamId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumFollowTeamResult>> success,
                                               ForumFailureBlock failure);
    static OperationPtr postCancelTeamByTeamId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumFollowTeamResult>> success,
                                               ForumFailureBlock failure);
    static OperationPtr postApprovalTeamByTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo,
                                                 ForumDoneBlock success, ForumFailureBlock failure);
    static OperationPtr getAllTeamListByStatus(qint64 status, quint64 page, qint64 size,
                                               ForumSuccessBlock<NormalPage<ForumTeamCompleteInfo>> success,
                                               ForumFailureBlock failure);
    static OperationPtr getSearchTeamByKeyword(const QString& keyword, quint64 page, qint64 size,
                                               ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                               ForumFailureBlock failure);
    static NormalPage<ForumTeamInfo> syncGetSearchTeamByKeyword(const QString& keyword, quint64 page, qint64 size,
                                                                platform::Error* error);

    // --- The frame ---
    struct Request {
        QString method;
        QString path;
        QVariant parameters;
        // The request's name in failure lines ("getUnreadCountWithSuccess:failure:").
        QString selector;
        // Publishing and team creation report their failures without the failure line.
        bool logFailure = true;
    };
    // Hands a parsed reply that passed the business-error rule to the caller; answers the error
    // when the reply does not fit.
    using ReplyHandler = std::function<std::optional<platform::Error>(const QVariant& reply)>;

    static Request get(QString path, QString selector, QVariant parameters = QVariant())
    {
        return {QStringLiteral("GET"), std::move(path), std::move(parameters), std::move(selector)};
    }

    static OperationPtr send(const Request& request, ReplyHandler handleReply, ForumFailureBlock failure);
    template<typename Model>
    static OperationPtr send(const Request& request, Mapper<Model> map, ForumSuccessBlock<Model> success,
                             ForumFailureBlock failure)
    {
        return send(
            request,
            [map = std::move(map), success = std::move(success)](const QVariant& reply) -> std::optional<platform::Error> {
                platform::Result<Model> model = map(reply);
                if (!model)
                    return model.error();
                if (success)
                    success(model.value());
                return std::nullopt;
            },
            std::move(failure));
    }

    // The parsed reply of a status-200 answer without a business error; otherwise nothing, with
    // the error (the HTTP layer's or the business one) in the slot.
    static std::optional<QVariant> sendSynchronous(const Request& request, platform::Error* error);
    template<typename Model>
    static Model sendSynchronous(const Request& request, const Mapper<Model>& map, platform::Error* error)
    {
        const std::optional<QVariant> reply = sendSynchronous(request, error);
        if (!reply)
            return Model{};
        platform::Result<Model> model = map(*reply);
        if (!model) {
            logFailure(request.selector, model.error());
            if (error)
                *error = httpResponseDataPraseError();
            return Model{};
        }
        return std::move(model).value();
    }

    // "mg/api/aid/posts_delete/post_type/<type>/post_id/<id>"
    static QString deletePath(qint64 postType, quint64 postId);

    // "%@ error code = %zd, description = %@"
    static void logFailure(const QString& selector, const platform::Error& error);

    template<typename T>
    static Mapper<forum::Item<T>> object()
    {
        return [](const QVariant& reply) { return forum::mapObject<T>(reply); };
    }
    // A record whose list under `listKey` replaces what its caller stores: the reply fails unless
    // that list is a list of `record`s. Mapped as any record, an entry that is no object is left
    // out, an object that is no record maps to a blank one and a list that is none stays absent,
    // and the empty list would wipe the stored one.
    template<typename T>
    static Mapper<forum::Item<T>> objectWithList(QString listKey, reply_lists::RecordRule record)
    {
        return [listKey = std::move(listKey), record = std::move(record)](const QVariant& reply)
                   -> platform::Result<forum::Item<T>> {
            if (!reply_lists::objectsOf(reply.toMap().value(listKey), record))
                return httpResponseDataPraseError();
            return forum::mapObject<T>(reply);
        };
    }
    template<typename Page>
    static Mapper<std::shared_ptr<Page>> listPage()
    {
        return [](const QVariant& reply) { return forum::initWithListModelClass<Page>(reply); };
    }
    // A page whose items replace what its caller stores: the page fails unless its items are
    // `record`s, so a page of blank entries never stands for the stored ones.
    template<typename Page>
    static Mapper<std::shared_ptr<Page>> recordsPage(reply_lists::RecordRule record)
    {
        return [record = std::move(record)](const QVariant& reply) -> platform::Result<std::shared_ptr<Page>> {
            if (!reply_lists::objectsOf(reply.toMap().value(Page::kItemsKey), record))
                return httpResponseDataPraseError();
            return forum::initWithListModelClass<Page>(reply);
        };
    }

    explicit ForumNetRequest(const QUrl& baseURL);
};
