// Teams, their tags and categories, following and approval.
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "foundation/network/URLErrors.h"
#include "foundation_sdk/category/ZEBDictionaryHelper.h"

#include "platform/DispatchQueue.h"

#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

QVariantMap pageParameters(quint64 page, quint64 size)
{
    return {{u"page"_s, page}, {u"size"_s, size}};
}

// The reply's "msg", unmapped: a null text when it is absent, null or the reply no object.
ForumNetRequest::Mapper<QString> message()
{
    return [](const QVariant& reply) -> platform::Result<QString> {
        if (reply.metaType().id() != QMetaType::QVariantMap)
            return QString();
        const QVariant msg = zeb_safeObjectForKey(reply.toMap(), u"msg"_s);
        return msg.metaType().id() == QMetaType::QString ? msg.toString() : QString();
    };
}

template<typename Item>
ForumNetRequest::Mapper<ForumNetRequest::NormalPage<Item>> normalPage()
{
    return ForumNetRequest::listPage<ForumNormalList<Item>>();
}

// The keyword travels as one path segment, "/", "?" and "#" escaped inside it. An empty keyword
// or one of dots alone ("." or "..") cannot be a segment of its own: an empty one merges two
// segments, and URL resolution takes the dots for a step (QUrl decodes "%2E" first), so the
// request would reach another path. Those are refused.
std::optional<QString> searchPath(const QString& keyword, quint64 page, qint64 size)
{
    const QString segment = ForumNetRequest::escapedKeyword(keyword);
    if (segment.isEmpty() || segment == u"."_s || segment == u".."_s)
        return std::nullopt;
    return platform::format(u"mg/api/aid/team_search/keyword/%@/page/%tu/size/%tu", segment, page, size);
}

platform::Error badKeywordError()
{
    return URLErrors::make(URLErrors::BadURL);
}

} // namespace

ForumNetRequest::OperationPtr ForumNetRequest::getTeamTagListByPage(quint64 page, quint64 size,
                                                                    ForumSuccessBlock<NormalPage<ForumTagInfo>> success,
                                                                    ForumFailureBlock failure)
{
    return send(get(u"mg/api/aid/get_team_tags"_s, u"getTeamTagListByPage:size:success:failure:"_s, pageParameters(page, size)),
                normalPage<ForumTagInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::NormalPage<ForumTagInfo> ForumNetRequest::syncGetTeamTagListByPage(quint64 page, quint64 size,
                                                                                    platform::Error* error)
{
    return sendSynchronous(get(u"mg/api/aid/get_team_tags"_s, u"syncGetTeamTagListByPage:size:error:"_s, pageParameters(page, size)),
                           normalPage<ForumTagInfo>(), error);
}

ForumNetRequest::OperationPtr ForumNetRequest::postAddTeamTagByTagInfo(const ForumCreateTagInfo& tag,
                                                                       ForumSuccessBlock<std::shared_ptr<ForumTagInfo>> success,
                                                                       ForumFailureBlock failure)
{
    // The one team path at the server's root.
    return send(Request{u"POST"_s, u"/mg/api/aid/add_team_tags"_s, tag.JSONDictionary(),
                        u"postAddTeamTagByTagInfo:success:failure:"_s},
                object<ForumTagInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::postEditTeamTagByTagInfo(const ForumTagInfo& tag,
                                                                        ForumSuccessBlock<std::shared_ptr<ForumTagInfo>> success,
                                                                        ForumFailureBlock failure)
{
    return send(Request{u"PUT"_s, u"mg/api/aid/modi_team_tags"_s, tag.JSONDictionary(),
                        u"postEditTeamTagByTagInfo:success:failure:"_s},
                object<ForumTagInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deleteTeamTagByTagId(quint64 tagId, ForumSuccessBlock<QString> success,
                                                                    ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s, u"mg/api/aid/del_team_tags"_s, QVariantMap{{u"id"_s, tagId}},
                        u"deleteTeamTagByTagId:success:failure:"_s},
                message(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getTeamCategoryListByPage(quint64 page, quint64 size,
                                                                         ForumSuccessBlock<NormalPage<ForumCategoryInfo>> success,
                                                                         ForumFailureBlock failure)
{
    return send(get(u"mg/api/aid/get_team_category"_s, u"getTeamCategoryListByPage:size:success:failure:"_s, pageParameters(page, size)),
                normalPage<ForumCategoryInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::NormalPage<ForumCategoryInfo> ForumNetRequest::syncGetTeamCategoryListByPage(quint64 page, quint64 size,
                                                                                              platform::Error* error)
{
    return sendSynchronous(get(u"mg/api/aid/get_team_category"_s, u"syncGetTeamCategoryListByPage:size:error:"_s, pageParameters(page, size)),
                           normalPage<ForumCategoryInfo>(), error);
}

ForumNetRequest::OperationPtr
ForumNetRequest::postAddTeamCategoryByCategoryInfo(const ForumCreateCategoryInfo& category,
                                                   ForumSuccessBlock<std::shared_ptr<ForumCategoryInfo>> success,
                                                   ForumFailureBlock failure)
{
    return send(Request{u"POST"_s, u"mg/api/aid/add_team_category"_s, category.JSONDictionary(),
                        u"postAddTeamCategoryByCategoryInfo:success:failure:"_s},
                object<ForumCategoryInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::postEditTeamCategoryByForumCategoryInfo(const ForumCategoryInfo& category,
                                                         ForumSuccessBlock<std::shared_ptr<ForumCategoryInfo>> success,
                                                         ForumFailureBlock failure)
{
    return send(Request{u"PUT"_s, u"mg/api/aid/modi_team_category"_s, category.JSONDictionary(),
                        u"postEditTeamCategoryByForumCategoryInfo:success:failure:"_s},
                object<ForumCategoryInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deleteTeamCatergoryByCategoryId(quint64 categoryId,
                                                                               ForumSuccessBlock<QString> success,
                                                                               ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s, u"mg/api/aid/del_team_category"_s, QVariantMap{{u"id"_s, categoryId}},
                        u"deleteTeamCatergoryByCategoryId:success:failure:"_s},
                message(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::postCreatTeamWithEditTeamInfo(const ForumCreateTeamInfo& team,
                                               ForumSuccessBlock<std::shared_ptr<ForumCreateTeamResult>> success,
                                               ForumFailureBlock failure)
{
    Request request{u"POST"_s, u"mg/api/aid/team_create"_s, team.JSONDictionary(),
                    u"postCreatTeamWithEditTeamInfo:success:failure:"_s};
    request.logFailure = false;
    return send(request, object<ForumCreateTeamResult>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::postEditTeamWithEditTeamInfo(const ForumEditTeamInfo& team,
                                                                            ForumSuccessBlock<QString> success,
                                                                            ForumFailureBlock failure)
{
    return send(Request{u"POST"_s, u"mg/api/aid/team_modify"_s, team.JSONDictionary(),
                        u"postEditTeamWithEditTeamInfo:success:failure:"_s},
                message(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getTeamDetailInfoByTeamId(const QList<quint64>& teamIds,
                                           ForumSuccessBlock<std::shared_ptr<ForumTeamDetailInfoList>> success,
                                           ForumFailureBlock failure)
{
    QStringList ids;
    for (const quint64 id : teamIds)
        ids.append(QString::number(id));
    return send(get(u"mg/api/aid/team_info"_s, u"getTeamDetailInfoByTeamId:success:failure:"_s, QVariantMap{{u"id"_s, ids.join(u',')}}),
                object<ForumTeamDetailInfoList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getTeamFollowersByTeamId(quint64 teamId, quint64 page, quint64 size,
                                                                        ForumSuccessBlock<NormalPage<ForumUserInfo>> success,
                                                                        ForumFailureBlock failure)
{
    QVariantMap parameters = pageParameters(page, size);
    parameters.insert(u"id"_s, teamId);
    return send(get(u"mg/api/aid/team_followers"_s, u"getTeamFollowersByTeamId:page:size:success:failure:"_s, parameters),
                normalPage<ForumUserInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getHotTeamListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size,
                                              ForumSuccessBlock<std::shared_ptr<ForumHotTeamList>> success,
                                              ForumFailureBlock failure)
{
    const QString path = ghostVersion != 0
                             ? platform::format(u"mg/api/aid/team_hots/ghost_v/%tu/page/%tu/size/%tu", ghostVersion, page, size)
                             : platform::format(u"mg/api/aid/team_hots/page/%tu/size/%tu", page, size);
    return send(get(path, u"getHotTeamListByGhostVersion:page:size:success:failure:"_s, QVariant()), object<ForumHotTeamList>(),
                std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getTeamListByCategoryId(quint64 categoryId, quint64 page, quint64 size,
                                                                       ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                                       ForumFailureBlock failure)
{
    QVariantMap parameters = pageParameters(page, size);
    parameters.insert(u"category"_s, categoryId);
    return send(get(u"mg/api/aid/team_kinds"_s, u"getTeamListByCategoryId:page:size:success:failure:"_s, parameters),
                normalPage<ForumTeamInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyFollowTeamListByPage(quint64 page, quint64 size,
                                                                         ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                                         ForumFailureBlock failure)
{
    return send(get(u"mg/api/aid/team_following"_s, u"getMyFollowTeamListByPage:size:success:failure:"_s, pageParameters(page, size)),
                normalPage<ForumTeamInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::NormalPage<ForumTeamInfo> ForumNetRequest::syncGetMyFollowTeamListByPage(quint64 page, quint64 size,
                                                                                          platform::Error* error)
{
    return sendSynchronous(get(u"mg/api/aid/team_following"_s, u"syncGetMyFollowTeamListByPage:size:error:"_s, pageParameters(page, size)),
                           normalPage<ForumTeamInfo>(), error);
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyManageTeamListByPage(quint64 page, quint64 size,
                                                                         ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                                         ForumFailureBlock failure)
{
    return send(get(u"mg/api/aid/team_my"_s, u"getMyManageTeamListByPage:size:success:failure:"_s, pageParameters(page, size)),
                normalPage<ForumTeamInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::NormalPage<ForumTeamInfo> ForumNetRequest::syncGetMyManageTeamListByPage(quint64 page, quint64 size,
                                                                                          platform::Error* error)
{
    return sendSynchronous(get(u"mg/api/aid/team_my"_s, u"syncGetMyManageTeamListByPage:size:error:"_s, pageParameters(page, size)),
                           normalPage<ForumTeamInfo>(), error);
}

ForumNetRequest::OperationPtr
ForumNetRequest::postFollowTeamByTeamId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumFollowTeamResult>> success,
                                        ForumFailureBlock failure)
{
    return send(Request{u"POST"_s, u"mg/api/aid/team_follow"_s, QVariantMap{{u"id"_s, teamId}, {u"follow_action"_s, 1}},
                        u"postFollowTeamByTeamId:success:failure:"_s},
                object<ForumFollowTeamResult>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::postCancelTeamByTeamId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumFollowTeamResult>> success,
                                        ForumFailureBlock failure)
{
    return send(Request{u"POST"_s, u"mg/api/aid/team_follow"_s, QVariantMap{{u"id"_s, teamId}, {u"follow_action"_s, 0}},
                        u"postCancelTeamByTeamId:success:failure:"_s},
                object<ForumFollowTeamResult>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::postApprovalTeamByTeamId(quint64 teamId, bool approvalAction,
                                                                        const QString& approvalInfo, ForumDoneBlock success,
                                                                        ForumFailureBlock failure)
{
    const QVariantMap parameters{
        {u"id"_s, teamId}, {u"approval_action"_s, approvalAction ? 1 : -1}, {u"approval_info"_s, approvalInfo}};
    return send(get(u"mg/api/aid/team_approval"_s, u"postApprovalTeamByTeamId:approvalAction:approvalInfo:success:failure:"_s, parameters),
                [success = std::move(success)](const QVariant&) -> std::optional<platform::Error> {
                    if (success)
                        success();
                    return std::nullopt;
                },
                std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getAllTeamListByStatus(qint64 status, quint64 page, qint64 size,
                                        ForumSuccessBlock<NormalPage<ForumTeamCompleteInfo>> success, ForumFailureBlock failure)
{
    const QVariantMap parameters{{u"status"_s, status}, {u"page"_s, page}, {u"size"_s, size}};
    return send(get(u"mg/api/aid/team_lists"_s, u"getAllTeamListByStatus:page:size:success:failure:"_s, parameters),
                normalPage<ForumTeamCompleteInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getSearchTeamByKeyword(const QString& keyword, quint64 page, qint64 size,
                                                                      ForumSuccessBlock<NormalPage<ForumTeamInfo>> success,
                                                                      ForumFailureBlock failure)
{
    const std::optional<QString> path = searchPath(keyword, page, size);
    if (!path) {
        if (failure)
            platform::DispatchQueue::main()->async([failure = std::move(failure)] { failure(badKeywordError()); });
        return nullptr;
    }
    return send(get(*path, u"getSearchTeamByKeyword:page:size:success:failure:"_s, QVariant()), normalPage<ForumTeamInfo>(),
                std::move(success), std::move(failure));
}

ForumNetRequest::NormalPage<ForumTeamInfo> ForumNetRequest::syncGetSearchTeamByKeyword(const QString& keyword, quint64 page,
                                                                                       qint64 size, platform::Error* error)
{
    const std::optional<QString> path = searchPath(keyword, page, size);
    if (!path) {
        if (error)
            *error = badKeywordError();
        return nullptr;
    }
    return sendSynchronous(get(*path, u"syncGetSearchTeamByKeyword:page:size:error:"_s, QVariant()), normalPage<ForumTeamInfo>(),
                           error);
}
