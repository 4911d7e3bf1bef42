#pragma once

#include "square/model/CommunityInfo.h"
#include "square/model/CommunityRecords.h"
#include "square/model/SquareScopeRecords.h"
#include "square/model/PostInfo.h"

#include "square/core/PraiseInfo.h"

#include "foundation/dispatch/ZqMainThreadArray.h"
#include "foundation/foundation_framework/ZqBaseManager.h"

#include <memory>

// Records of the boxes and searches, which their own issues build.
struct MyReceiveMention;
struct MyReceivePraise;
struct MyReceiveReplyAndComment;
struct Reply;

template<typename T>
using SquareCacheList = ZqMainThreadArray<std::shared_ptr<T>>;
template<typename T>
using SquareCacheListPtr = std::shared_ptr<SquareCacheList<T>>;

// The square's shared in-memory lists: services fill them, screens hold the same list objects,
// so a reload shows at the screen's next table reload. Each list is made empty on first read;
// writing one replaces it (writing null drops it). Logout drops every list, so nothing of one
// account (its boxes, searches or posts) reaches the next; a screen still holding a dropped list
// keeps its records. Main thread only; only the instance's creation is guarded.
class SquareCacheManager : public ZqBaseManager {
public:
    static SquareCacheManager& instance();

    // Nothing: the lists are made on first read.
    void initAllObjects() override;
    // Drops all 22 lists.
    void clearAllObjects() override;

#define SQUARE_CACHE_LIST(Type, name, setter)                                                       \
    SquareCacheListPtr<Type> name() { return listOf(m_##name); }                                    \
    void setter(SquareCacheListPtr<Type> list) { m_##name = std::move(list); }
    SQUARE_CACHE_LIST(PostWithComment, subScribePostArray, setSubScribePostArray)
    SQUARE_CACHE_LIST(HotPostWithComment, hotPostArray, setHotPostArray)
    SQUARE_CACHE_LIST(HotPostWithComment, hotCommunityPostArray, setHotCommunityPostArray)
    SQUARE_CACHE_LIST(PostWithComment, communityPostArray, setCommunityPostArray)
    SQUARE_CACHE_LIST(PostWithComment, teamPostArray, setTeamPostArray)
    SQUARE_CACHE_LIST(PostWithComment, myPostArray, setMyPostArray)
    SQUARE_CACHE_LIST(MyReceiveMention, mentionArray, setMentionArray)
    SQUARE_CACHE_LIST(MyReceivePraise, praiseArray, setPraiseArray)
    SQUARE_CACHE_LIST(MyReceiveReplyAndComment, commentAndreplyArray, setCommentAndreplyArray)
    SQUARE_CACHE_LIST(SquareUserInfo, communityMembersArray, setCommunityMembersArray)
    SQUARE_CACHE_LIST(CommunityInfo, communityClassifyByCategoryArray, setCommunityClassifyByCategoryArray)
    SQUARE_CACHE_LIST(TagInfo, teamTagArray, setTeamTagArray)
    SQUARE_CACHE_LIST(TeamInfo, teamClassifyByCategoryArray, setTeamClassifyByCategoryArray)
    SQUARE_CACHE_LIST(CommentWithRecentReply, postCommentWithReplyArray, setPostCommentWithReplyArray)
    SQUARE_CACHE_LIST(Reply, postReplyArray, setPostReplyArray)
    SQUARE_CACHE_LIST(PraiseInfo, postPraiseArray, setPostPraiseArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchPostsArray, setSearchPostsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchTeamsArray, setSearchTeamsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchCommunityArray, setSearchCommunityArray)
    SQUARE_CACHE_LIST(ZqBaseModel, morePostsArray, setMorePostsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, moreTeamsArray, setMoreTeamsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, moreCommunityArray, setMoreCommunityArray)
#undef SQUARE_CACHE_LIST

    // The first element of the list whose post has the id; null when none has. A linear walk.
    std::shared_ptr<PostWithComment> getSubscribePostbyPostID(quint64 postId);
    std::shared_ptr<PostWithComment> getTeamPostbyPostID(quint64 postId);
    std::shared_ptr<PostWithComment> getCommunityPostbyPostID(quint64 postId);
    std::shared_ptr<PostWithComment> getMyPostbyPostID(quint64 postId);
    std::shared_ptr<HotPostWithComment> getHotPostbyPostID(quint64 postId);
    std::shared_ptr<HotPostWithComment> getHotCommunityPostbyPostID(quint64 postId);

private:
    SquareCacheManager() = default;

    template<typename T>
    static SquareCacheListPtr<T> listOf(SquareCacheListPtr<T>& field)
    {
        if (!field)
            field = std::make_shared<SquareCacheList<T>>();
        return field;
    }

    SquareCacheListPtr<PostWithComment> m_subScribePostArray;
    SquareCacheListPtr<HotPostWithComment> m_hotPostArray;
    SquareCacheListPtr<HotPostWithComment> m_hotCommunityPostArray;
    SquareCacheListPtr<PostWithComment> m_communityPostArray;
    SquareCacheListPtr<PostWithComment> m_teamPostArray;
    SquareCacheListPtr<PostWithComment> m_myPostArray;
    SquareCacheListPtr<MyReceiveMention> m_mentionArray;
    SquareCacheListPtr<MyReceivePraise> m_praiseArray;
    SquareCacheListPtr<MyReceiveReplyAndComment> m_commentAndreplyArray;
    SquareCacheListPtr<SquareUserInfo> m_communityMembersArray;
    SquareCacheListPtr<CommunityInfo> m_communityClassifyByCategoryArray;
    SquareCacheListPtr<TagInfo> m_teamTagArray;
    SquareCacheListPtr<TeamInfo> m_teamClassifyByCategoryArray;
    SquareCacheListPtr<CommentWithRecentReply> m_postCommentWithReplyArray;
    SquareCacheListPtr<Reply> m_postReplyArray;
    SquareCacheListPtr<PraiseInfo> m_postPraiseArray;
    SquareCacheListPtr<ZqBaseModel> m_searchPostsArray;
    SquareCacheListPtr<ZqBaseModel> m_searchTeamsArray;
    SquareCacheListPtr<ZqBaseModel> m_searchCommunityArray;
    SquareCacheListPtr<ZqBaseModel> m_morePostsArray;
    SquareCacheListPtr<ZqBaseModel> m_moreTeamsArray;
    SquareCacheListPtr<ZqBaseModel> m_moreCommunityArray;
};
