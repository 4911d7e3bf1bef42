#pragma once

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumTeamModels.h"
#include "forum_sdk/service/ForumServiceProtocol.h"

// Teams, their tags and categories, following and approval. The whole-list operations fetch
// every page in turn on the calling thread (never the main one) and cannot be cancelled.
class ForumTeamServiceProtocol : public ForumServiceProtocol {
public:
    using Teams = QList<std::shared_ptr<ForumTeamInfo>>;

    virtual void getTeamTagList(quint64 page, quint64 pageSize, ForumSuccessBlock<QList<std::shared_ptr<ForumTagInfo>>> success,
                                ForumFailureBlock failure) = 0;
    // Every category from the first page on; both blocks run on the calling thread.
    virtual void getTeamCategoryList(quint64 firstPage, quint64 pageSize,
                                     ForumSuccessBlock<QList<std::shared_ptr<ForumCategoryInfo>>> success,
                                     ForumFailureBlock failure) = 0;
    // The avatar travels as the file id inside the record; the address is not used.
    virtual void createTeamWithInfo(const ForumCreateTeamInfo& team, const QString& avatarUrl, ForumDoneBlock success,
                                    ForumFailureBlock failure) = 0;
    virtual void editTeamWithInfo(const ForumEditTeamInfo& team, const QString& avatarUrl, ForumDoneBlock success,
                                  ForumFailureBlock failure) = 0;
    // Null when the server could not deliver the team.
    virtual void getTeamInfoWithId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumTeamDetailInfo>> success,
                                   ForumFailureBlock failure) = 0;
    virtual void getHotTeamList(quint64 page, quint64 pageSize, ForumSuccessBlock<Teams> success, ForumFailureBlock failure) = 0;
    virtual void getTeamListWithCategory(quint64 categoryId, quint64 page, quint64 pageSize, ForumSuccessBlock<Teams> success,
                                         ForumFailureBlock failure) = 0;
    virtual void followTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure) = 0;
    virtual void cancelFollowTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure) = 0;
    // Every managed (followed) team from the first page on, or nothing with the error.
    virtual std::optional<Teams> syncGetMyManageTeamListByPage(quint64 firstPage, quint64 pageSize, platform::Error* error) = 0;
    virtual std::optional<Teams> syncGetMyFollowTeamListByPage(quint64 firstPage, quint64 pageSize, platform::Error* error) = 0;
    virtual void getSearchTeamByKeyWord(const QString& keyword, quint64 page, quint64 pageSize,
                                        ForumSuccessBlock<std::shared_ptr<ForumNormalList<ForumTeamInfo>>> success,
                                        ForumFailureBlock failure) = 0;
    virtual std::shared_ptr<ForumNormalList<ForumTeamInfo>> syncGetSearchTeamByKeyWord(const QString& keyword, quint64 page,
                                                                                      quint64 pageSize,
                                                                                      platform::Error* error) = 0;
    virtual void approCreateTeamWithTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo,
                                           ForumDoneBlock success, ForumFailureBlock failure) = 0;
};
