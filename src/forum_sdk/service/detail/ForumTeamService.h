#pragma once

#include "forum_sdk/service/ForumTeamServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

// Forwards to the team requests and pages through whole lists. The forwarding operations for
// tags, create, edit, details, hot teams, category teams, follow and unfollow are kept for the
// stop; search and approval are not.
class ForumTeamService final : public ForumServiceInner, public ForumTeamServiceProtocol {
public:
    // A whole list never asks for more than this many pages, whatever total the server claims.
    static constexpr quint64 kMaxPageCount = 1000;

    // The number of pages after the first that a total needs: 0 for a page size of 0.
    static quint64 pageCountWithListTotal(quint64 total, quint64 pageSize);

    void getTeamTagList(quint64 page, quint64 pageSize, ForumSuccessBlock<QList<std::shared_ptr<ForumTagInfo>>> success,
                        ForumFailureBlock failure) override;
    void getTeamCategoryList(quint64 firstPage, quint64 pageSize,
                             ForumSuccessBlock<QList<std::shared_ptr<ForumCategoryInfo>>> success,
                             ForumFailureBlock failure) override;
    void createTeamWithInfo(const ForumCreateTeamInfo& team, const QString& avatarUrl, ForumDoneBlock success,
                            ForumFailureBlock failure) override;
    void editTeamWithInfo(const ForumEditTeamInfo& team, const QString& avatarUrl, ForumDoneBlock success,
                          ForumFailureBlock failure) override;
    void getTeamInfoWithId(quint64 teamId, ForumSuccessBlock<std::shared_ptr<ForumTeamDetailInfo>> success,
                           ForumFailureBlock failure) override;
    void getHotTeamList(quint64 page, quint64 pageSize, ForumSuccessBlock<Teams> success, ForumFailureBlock failure) override;
    void getTeamListWithCategory(quint64 categoryId, quint64 page, quint64 pageSize, ForumSuccessBlock<Teams> success,
                                 ForumFailureBlock failure) override;
    void followTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure) override;
    void cancelFollowTeamWithId(quint64 teamId, ForumDoneBlock success, ForumFailureBlock failure) override;
    std::optional<Teams> syncGetMyManageTeamListByPage(quint64 firstPage, quint64 pageSize, platform::Error* error) override;
    std::optional<Teams> syncGetMyFollowTeamListByPage(quint64 firstPage, quint64 pageSize, platform::Error* error) override;
    void getSearchTeamByKeyWord(const QString& keyword, quint64 page, quint64 pageSize,
                                ForumSuccessBlock<std::shared_ptr<ForumNormalList<ForumTeamInfo>>> success,
                                ForumFailureBlock failure) override;
    std::shared_ptr<ForumNormalList<ForumTeamInfo>> syncGetSearchTeamByKeyWord(const QString& keyword, quint64 page,
                                                                              quint64 pageSize,
                                                                              platform::Error* error) override;
    void approCreateTeamWithTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo, ForumDoneBlock success,
                                   ForumFailureBlock failure) override;
    // Every managed team from the first page on; both blocks run on the calling thread.
    void getMyManageTeamListByPage(quint64 firstPage, quint64 pageSize, ForumSuccessBlock<Teams> success,
                                   ForumFailureBlock failure);

    // Fetches the first page, then the pages its total needs, one after another; stops early at
    // an empty page or after kMaxPageCount pages, and fails with the first failing page's error.
    template<typename Item>
    static std::optional<QList<forum::Item<Item>>>
    wholeList(quint64 firstPage, quint64 pageSize,
              const std::function<std::shared_ptr<ForumNormalList<Item>>(quint64 page, platform::Error* error)>& fetch,
              platform::Error* error)
    {
        QList<forum::Item<Item>> items;
        platform::Error failure;
        std::shared_ptr<ForumNormalList<Item>> first = fetch(firstPage, &failure);
        if (!first) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        items += first->list;
        const quint64 following = first->list.isEmpty() ? 0 : std::min(pageCountWithListTotal(first->total, pageSize),
                                                                        kMaxPageCount - 1);
        for (quint64 k = 1; k <= following; ++k) {
            std::shared_ptr<ForumNormalList<Item>> next = fetch(firstPage + k, &failure);
            if (!next) {
                if (error)
                    *error = failure;
                return std::nullopt;
            }
            if (next->list.isEmpty())
                break;
            items += next->list;
        }
        return items;
    }
};
