#pragma once

#include "square/model/CommunityLists.h"
#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"
#include "square/model/SquareScopeRecords.h"
#include "square/model/TeamRecords.h"

#include "foundation/foundation_framework/ZqBaseService.h"
#include "uikit/UIImage.h"

#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The community and team service behind every community and team screen. Each user (a screen,
// a cell handler, a search component) makes its own with ZqBaseService::create<GroupService>(),
// so its paging counters are its alone; the lists it fills in the square's shared cache are
// shared. Releasing it cancels its community requests (the forum SDK keeps its own team
// requests), so no answer reaches a service that is gone.
//
// Called on the main thread, where every block runs; a block left empty is never called. A
// failure block receives the user text of the error. The blocking operations (uploads, whole
// lists) run on a background queue only. Create, edit, change-avatar, team categories and the
// combined loads queue their work through the counted dispatch, so a logout waits for an upload
// in flight.
class GroupService : public ZqBaseService {
public:
    using ErrorSlot = std::optional<platform::Error>*;
    using DoneBlock = std::function<void()>;
    using FailureTextBlock = std::function<void(const QString& message)>;
    template<typename T>
    using ListBlock = std::function<void(const QList<std::shared_ptr<T>>& list)>;
    template<typename T>
    using PageBlock = std::function<void(const QList<std::shared_ptr<T>>& list, bool hasMore)>;
    using Communities = QList<std::shared_ptr<CommunityInfo>>;
    using Teams = QList<std::shared_ptr<TeamInfo>>;
    using GroupsBlock = std::function<void(const Communities& communities, const Teams& teams)>;

    // Way types of list loads.
    static constexpr qint64 kWayReload = 1;
    static constexpr qint64 kWayMore = 2;
    // A page of this many items or more may have a next one.
    static constexpr quint64 kFullPage = 20;

    static inline const QString kUploadAvatarFailed = QStringLiteral("上传头像失败！");

    // Paging counters, 0 when the service is made; they move only on success (and on a
    // reload). A counter still at 0 asks page 1.
    quint64 tagPage = 0;
    quint64 tagTotalNum = 0;
    quint64 hotCommunityPage = 0;
    quint64 hotCommunityVersion = 0;
    quint64 recommendCommunityPage = 0;
    quint64 searchCommunityPage = 0;
    quint64 searchCommunityByHotWordpage = 0;

    // ---- Pictures (background queue only) ----
    // One picture to the image service: its file id in decimal, or nothing.
    std::optional<QString> uploadImageToServer(const UIImage& image);
    // A community avatar (community 0: one being created): its file key, or nothing.
    std::optional<QString> uploadCommunityImageToServer(const UIImage& image, quint64 communityId);
    // The image service's thumbnail address of a file id, size type 160. No request.
    static QString downImageFromServer(const QString& fileId);

    // ---- Combined loads ----
    // Every community and team the user manages (joined and follows): the communities first,
    // then the teams, on a background queue; the completion with both lists, or only the
    // failure when either half fails. Callers hold themselves weakly in the blocks, which run
    // even after the service is released.
    void getMyManageAllGroupWithBlock(GroupsBlock success, FailureTextBlock failure);
    void getAllGroupWithBlock(GroupsBlock success, FailureTextBlock failure);

    // ---- Communities ----
    // A page of tags cycling through ⌈total ÷ size⌉ pages; the way type is not used.
    void getCommunityTagList(quint64 pageSize, qint64 wayType, ListBlock<TagInfo> success, FailureTextBlock failure);
    void getCommunityCategoryListWithPageSize(quint64 pageSize, ListBlock<CategoryInfo> success, FailureTextBlock failure);
    // The avatar first (when given), its key into the form, then the request.
    void createCommunity(EditCommunityInfo info, std::optional<UIImage> avatar, DoneBlock success, FailureTextBlock failure);
    void editCommunity(EditCommunityInfo info, std::optional<UIImage> avatar, DoneBlock success, FailureTextBlock failure);
    // Uploads the avatar of the community, then posts "CommunityAvatarChange" {"id",
    // "avatarString"}; without an image it fails with "上传头像失败！".
    void changeCommunityAvatarWithCommunityId(quint64 communityId, std::optional<UIImage> avatar, DoneBlock success,
                                              FailureTextBlock failure);
    void getCommunityWithID(quint64 communityId, std::function<void(const std::shared_ptr<CommunityDetailInfo>&)> success,
                            FailureTextBlock failure);
    // Every member cached so far. A reload (or another community) starts over from page 1.
    void getCommunityMembersWithID(quint64 communityId, qint64 wayType, quint64 pageSize, ListBlock<SquareUserInfo> success,
                                   FailureTextBlock failure);
    void getHotCommunityListWithWayTpye(qint64 wayType, PageBlock<CommunityInfo> success, FailureTextBlock failure);
    void getRecommendCommunityListWithWayType(qint64 wayType, PageBlock<RecommendCommunityInfo> success,
                                              FailureTextBlock failure);
    // Every community of the category cached so far; a caller starting over empties the cache.
    void getCommunityListWithCategory(quint64 categoryId, quint64 pageSize, ListBlock<CommunityInfo> success,
                                      FailureTextBlock failure);
    // The number of pages after the first.
    static quint64 getPageWithTotal(quint64 total, quint64 size);
    // Whole lists, blocking (background queue only): every page in order, or nothing with the
    // error set when any page fails.
    std::optional<Communities> getMyManageAllCommunityList(ErrorSlot error);
    std::optional<Communities> getMyJoinedCommunityList(ErrorSlot error);
    // A null message sends none.
    void joinCommunityWithId(quint64 communityId, const QString& verifyMessage, DoneBlock success, FailureTextBlock failure);
    void quitCommunityWithId(quint64 communityId, DoneBlock success, FailureTextBlock failure);
    // The failure receives the request's error itself, so its business code can be read.
    void approvalJoinCommunityWithId(quint64 communityId, quint64 memberId, bool isApprovaled, const QString& verifyMessage,
                                     DoneBlock success, std::function<void(const platform::Error&)> failure);
    void changeMembershipPrivilege(quint64 communityId, quint64 uid, qint64 powerType, DoneBlock success,
                                   FailureTextBlock failure);
    void getHotWordListWithBlock(ListBlock<HotWordInfo> success, FailureTextBlock failure);
    void getSearchCommunityByFilter(const QString& filter, const QString& value, ListBlock<CommunityDetailInfo> success,
                                    FailureTextBlock failure);
    void getSearchCommunityWithCategoryId(quint64 categoryId, qint64 wayType, PageBlock<CommunityDetailInfo> success,
                                          FailureTextBlock failure);
    void getSearchCommunityWithHotWord(
        const QString& hotWord, qint64 wayType,
        std::function<void(const QStringList& words, const QList<std::shared_ptr<CommunityDetailInfo>>& list, bool hasMore)> success,
        FailureTextBlock failure);
    void patchCreateCommunityWithCommunityId(quint64 communityId, DoneBlock success, FailureTextBlock failure);

    // ---- Teams (over the forum SDK) ----
    // Appends a page to the cache's teamTagArray (a reload starts it over from page 1).
    void getTeamTagList(quint64 pageSize, qint64 wayType, DoneBlock success, FailureTextBlock failure);
    void getTeamCategoryListWithBlock(ListBlock<CategoryInfo> success, FailureTextBlock failure);
    // The picture (when given) to the image service first; without one the team's known file
    // id (from its thumbnail address, else `avatarId`).
    void createTeamWithInfo(EditTeamInfo info, std::optional<UIImage> avatar, DoneBlock success, FailureTextBlock failure);
    void approCreateTeamWithTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo, DoneBlock success,
                                   FailureTextBlock failure);
    // After the success block, a new picture posts "TeamAvatarChange" {"id", "avatarString"}.
    void editTeamWithInfo(EditTeamInfo info, std::optional<UIImage> avatar, DoneBlock success, FailureTextBlock failure);
    void getTeamWithId(quint64 teamId, std::function<void(const std::shared_ptr<TeamDetailInfo>&)> success,
                       FailureTextBlock failure);
    void getHotTeamListWithPage(quint64 page, quint64 pageSize, ListBlock<TeamInfo> success, FailureTextBlock failure);
    // Appends a page to the cache's teamClassifyByCategoryArray (a reload empties it first).
    void getTeamListWithCategory(quint64 categoryId, quint64 pageSize, qint64 wayType, std::function<void(bool hasMore)> success,
                                 FailureTextBlock failure);
    std::optional<Teams> getMyFollowAllTeamList(ErrorSlot error);
    std::optional<Teams> getMyManageAllTeamList(ErrorSlot error);
    void followTeamWithId(quint64 teamId, DoneBlock success, FailureTextBlock failure);
    void cancelFollowTeamWithId(quint64 teamId, DoneBlock success, FailureTextBlock failure);
    // The number of pages of 10 after the first.
    static quint64 getPageWithTotal(quint64 total);

    // The square's records of the forum's teams: the intro as sent, role 0 for a role outside
    // 0 to 3, the thumbnail address only for a file id that is not 0.
    static std::shared_ptr<TeamInfo> teamInfoFromForumTeam(const ForumTeamInfo& team);
    static std::shared_ptr<TeamDetailInfo> teamDetailFromForumTeam(const ForumTeamDetailInfo& team);
    // The file id between the last "fid/" and the last "/size" of a thumbnail address; 0 when
    // there is none.
    static quint64 avatarFileIdOfURL(const QString& url);

protected:
    friend class ZqBaseService;
    GroupService() = default;

private:
    std::optional<Communities> wholeCommunityList(bool managed, ErrorSlot error);
    void combinedLoad(bool managed, GroupsBlock success, FailureTextBlock failure);
};
