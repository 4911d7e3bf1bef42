#include "forum_sdk/service/detail/ForumTeamService.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

quint64 ForumTeamService::pageCountWithListTotal(quint64 total, quint64 pageSize)
{
    if (pageSize == 0 || total <= pageSize)
        return 0;
    const quint64 pages = total / pageSize;
    return total % pageSize == 0 ? pages - 1 : pages;
}

void ForumTeamService::getTeamTagList(quint64 page, quint64 pageSize,
                                      ForumSuccessBlock<QList<std::shared_ptr<ForumTagInfo>>> success,
                                      ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getTeamTagListByPage(
            page, pageSize, [done](const ForumNetRequest::NormalPage<ForumTagInfo>& tags) { done(tags->list); }, failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::getTeamCategoryList(quint64 firstPage, quint64 pageSize,
                                           ForumSuccessBlock<QList<std::shared_ptr<ForumCategoryInfo>>> success,
                                           ForumFailureBlock failure)
{
    platform::Error error;
    const std::optional<QList<std::shared_ptr<ForumCategoryInfo>>> categories = wholeList<ForumCategoryInfo>(
        firstPage, pageSize,
        [pageSize](quint64 page, platform::Error* pageError) {
            return ForumNetRequest::syncGetTeamCategoryListByPage(page, pageSize, pageError);
        },
        &error);
    if (!categories) {
        if (failure)
            failure(error);
        return;
    }
    if (success)
        success(*categories);
}

void ForumTeamService::createTeamWithInfo(const ForumCreateTeamInfo& team, const QString&, ForumDoneBlock success,
                                          ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::postCreatTeamWithEditTeamInfo(
            team, [done](const std::shared_ptr<ForumCreateTeamResult>&) { done(); }, failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::editTeamWithInfo(const ForumEditTeamInfo& team, const QString&, ForumDoneBlock success,
                                        ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::postEditTeamWithEditTeamInfo(team, [done](const QString&) { done(); }, failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::getTeamInfoWithId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumTeamDetailInfo>> success,
                                         ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getTeamDetailInfoByTeamId(
            {teamId},
            [done](const std::shared_ptr<ForumTeamDetailInfoList>& details) {
                const bool any = details->teamDetailArr && !details->teamDetailArr->isEmpty();
                done(any ? details->teamDetailArr->constFirst() : nullptr);
            },
            failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::getHotTeamList(quint64 page, quint64 pageSize, ForumSuccessBlock<Teams> success,
                                      ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getHotTeamListByGhostVersion(
            0, page, pageSize, [done](const std::shared_ptr<ForumHotTeamList>& teams) { done(teams->list.value_or(Teams{})); },
            failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::getTeamListWithCategory(quint64 categoryId, quint64 page, quint64 pageSize,
                                               ForumSuccessBlock<Teams> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getTeamListByCategoryId(
            categoryId, page, pageSize, [done](const ForumNetRequest::NormalPage<ForumTeamInfo>& teams) { done(teams->list); },
            failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::followTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::postFollowTeamByTeamId(teamId, [done](const std::shared_ptr<ForumFollowTeamResult>&) { done(); },
                                                       failed);
    },
         std::move(success), std::move(failure));
}

void ForumTeamService::cancelFollowTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::postCancelTeamByTeamId(teamId, [done](const std::shared_ptr<ForumFollowTeamResult>&) { done(); },
                                                       failed);
    },
         std::move(success), std::move(failure));
}

std::optional<ForumTeamService::Teams> ForumTeamService::syncGetMyManageTeamListByPage(quint64 firstPage, quint64 pageSize,
                                                                                      platform::Error* error)
{
    return wholeList<ForumTeamInfo>(
        firstPage, pageSize,
        [pageSize](quint64 page, platform::Error* pageError) {
            return ForumNetRequest::syncGetMyManageTeamListByPage(page, pageSize, pageError);
        },
        error);
}

std::optional<ForumTeamService::Teams> ForumTeamService::syncGetMyFollowTeamListByPage(quint64 firstPage, quint64 pageSize,
                                                                                      platform::Error* error)
{
    return wholeList<ForumTeamInfo>(
        firstPage, pageSize,
        [pageSize](quint64 page, platform::Error* pageError) {
            return ForumNetRequest::syncGetMyFollowTeamListByPage(page, pageSize, pageError);
        },
        error);
}

void ForumTeamService::getSearchTeamByKeyWord(const QString& keyword, quint64 page, quint64 pageSize,
                                              ForumSuccessBlock<std::shared_ptr<ForumNormalList<ForumTeamInfo>>> success,
                                              ForumFailureBlock failure)
{
    ForumNetRequest::getSearchTeamByKeyword(keyword, page, qint64(pageSize), std::move(success), std::move(failure));
}

std::shared_ptr<ForumNormalList<ForumTeamInfo>> ForumTeamService::syncGetSearchTeamByKeyWord(const QString& keyword,
                                                                                            quint64 page, quint64 pageSize,
                                                                                            platform::Error* error)
{
    return ForumNetRequest::syncGetSearchTeamByKeyword(keyword, page, qint64(pageSize), error);
}

void ForumTeamService::approCreateTeamWithTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo,
                                                 ForumDoneBlock success, ForumFailureBlock failure)
{
    ForumNetRequest::postApprovalTeamByTeamId(teamId, approvalAction, approvalInfo, std::move(success), std::move(failure));
}

void ForumTeamService::getMyManageTeamListByPage(quint64 firstPage, quint64 pageSize, ForumSuccessBlock<Teams> success,
                                                 ForumFailureBlock failure)
{
    platform::Error error;
    const std::optional<Teams> teams = syncGetMyManageTeamListByPage(firstPage, pageSize, &error);
    if (!teams) {
        if (failure)
            failure(error);
        return;
    }
    if (success)
        success(*teams);
}
