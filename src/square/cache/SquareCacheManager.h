#pragma once

#include "square/model/CommunityInfo.h"
#include "square/model/CommunityRecords.h"
#include "square/model/SquareScopeRecords.h"
#include "square/model/PostInfo.h"

#include "square/core/PraiseInfo.h"

#include "foundation/dispatch/ZqMainThreadArray.h"
#include "foundation/foundation_framework/ZqBaseManager.h"

#include <map>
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

// Lists kept per id (a post's comments, a community's posts): a screen pushed over another for
// another id gets a list of its own instead of emptying the rows the first one shows. An entry
// lives while someone (a service, a screen, or the manager for the current id) holds it; asking
// for an id makes its entry the current one, which the single-list accessors answer.
template<typename T>
class SquareCacheListsById {
public:
    // The live entry of the id, or a new empty one; it becomes the current entry.
    SquareCacheListPtr<T> listForId(quint64 id)
    {
        SquareCacheListPtr<T> list;
        if (auto found = m_entries.find(id); found != m_entries.end())
            list = found->second.lock();
        if (!list) {
            prune();
            list = std::make_shared<SquareCacheList<T>>();
            m_entries[id] = list;
        }
        m_currentId = id;
        m_current = list;
        return list;
    }
    // The live entry of the id without making it current; null when none lives.
    SquareCacheListPtr<T> existingListForId(quint64 id) const
    {
        auto found = m_entries.find(id);
        return found == m_entries.end() ? nullptr : found->second.lock();
    }
    // The current entry (made for the current id when none).
    SquareCacheListPtr<T> current() { return m_current ? m_current : listForId(m_currentId); }
    quint64 currentId() const { return m_currentId; }
    // Replaces the current id's entry; null drops it.
    void setCurrent(SquareCacheListPtr<T> list)
    {
        m_current = std::move(list);
        if (m_current)
            m_entries[m_currentId] = m_current;
        else
            m_entries.erase(m_currentId);
    }
    // Every live entry, the current one first.
    QList<SquareCacheListPtr<T>> allLists()
    {
        prune();
        QList<SquareCacheListPtr<T>> lists;
        if (m_current)
            lists << m_current;
        for (const auto& [id, weak] : m_entries) {
            if (auto list = weak.lock(); list && list != m_current)
                lists << std::move(list);
        }
        return lists;
    }
    void clear()
    {
        m_entries.clear();
        m_current.reset();
        m_currentId = 0;
    }

private:
    void prune() { std::erase_if(m_entries, [](const auto& entry) { return entry.second.expired(); }); }

    std::map<quint64, std::weak_ptr<SquareCacheList<T>>> m_entries;
    quint64 m_currentId = 0;
    SquareCacheListPtr<T> m_current;
};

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

// Lists kept per id: `name()` is the current entry, `nameForId(id)` the entry of an id (made
// current), `nameAll()` every live entry. Comments and praises are per post id, replies per
// comment id, community, team and community-hot posts per scope id.
#define SQUARE_CACHE_LISTS_BY_ID(Type, name, setter)                                                \
    SquareCacheListPtr<Type> name() { return m_##name.current(); }                                  \
    void setter(SquareCacheListPtr<Type> list) { m_##name.setCurrent(std::move(list)); }            \
    SquareCacheListPtr<Type> name##ForId(quint64 id) { return m_##name.listForId(id); }             \
    SquareCacheListPtr<Type> name##IfAnyForId(quint64 id) { return m_##name.existingListForId(id); } \
    QList<SquareCacheListPtr<Type>> name##All() { return m_##name.allLists(); }
#define SQUARE_CACHE_LIST(Type, name, setter)                                                       \
    SquareCacheListPtr<Type> name() { return listOf(m_##name); }                                    \
    void setter(SquareCacheListPtr<Type> list) { m_##name = std::move(list); }
    SQUARE_CACHE_LIST(PostWithComment, subScribePostArray, setSubScribePostArray)
    SQUARE_CACHE_LIST(HotPostWithComment, hotPostArray, setHotPostArray)
    SQUARE_CACHE_LISTS_BY_ID(HotPostWithComment, hotCommunityPostArray, setHotCommunityPostArray)
    SQUARE_CACHE_LISTS_BY_ID(PostWithComment, communityPostArray, setCommunityPostArray)
    SQUARE_CACHE_LISTS_BY_ID(PostWithComment, teamPostArray, setTeamPostArray)
    SQUARE_CACHE_LIST(PostWithComment, myPostArray, setMyPostArray)
    SQUARE_CACHE_LIST(MyReceiveMention, mentionArray, setMentionArray)
    SQUARE_CACHE_LIST(MyReceivePraise, praiseArray, setPraiseArray)
    SQUARE_CACHE_LIST(MyReceiveReplyAndComment, commentAndreplyArray, setCommentAndreplyArray)
    SQUARE_CACHE_LIST(SquareUserInfo, communityMembersArray, setCommunityMembersArray)
    SQUARE_CACHE_LIST(CommunityInfo, communityClassifyByCategoryArray, setCommunityClassifyByCategoryArray)
    SQUARE_CACHE_LIST(TagInfo, teamTagArray, setTeamTagArray)
    SQUARE_CACHE_LIST(TeamInfo, teamClassifyByCategoryArray, setTeamClassifyByCategoryArray)
    SQUARE_CACHE_LISTS_BY_ID(CommentWithRecentReply, postCommentWithReplyArray, setPostCommentWithReplyArray)
    SQUARE_CACHE_LISTS_BY_ID(Reply, postReplyArray, setPostReplyArray)
    SQUARE_CACHE_LISTS_BY_ID(PraiseInfo, postPraiseArray, setPostPraiseArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchPostsArray, setSearchPostsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchTeamsArray, setSearchTeamsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, searchCommunityArray, setSearchCommunityArray)
    SQUARE_CACHE_LIST(ZqBaseModel, morePostsArray, setMorePostsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, moreTeamsArray, setMoreTeamsArray)
    SQUARE_CACHE_LIST(ZqBaseModel, moreCommunityArray, setMoreCommunityArray)
#undef SQUARE_CACHE_LIST
#undef SQUARE_CACHE_LISTS_BY_ID

    // The first element of the list whose post has the id; null when none has. A linear walk;
    // the lists kept per id are searched in every live entry, the current one first.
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
    SquareCacheListsById<HotPostWithComment> m_hotCommunityPostArray;
    SquareCacheListsById<PostWithComment> m_communityPostArray;
    SquareCacheListsById<PostWithComment> m_teamPostArray;
    SquareCacheListPtr<PostWithComment> m_myPostArray;
    SquareCacheListPtr<MyReceiveMention> m_mentionArray;
    SquareCacheListPtr<MyReceivePraise> m_praiseArray;
    SquareCacheListPtr<MyReceiveReplyAndComment> m_commentAndreplyArray;
    SquareCacheListPtr<SquareUserInfo> m_communityMembersArray;
    SquareCacheListPtr<CommunityInfo> m_communityClassifyByCategoryArray;
    SquareCacheListPtr<TagInfo> m_teamTagArray;
    SquareCacheListPtr<TeamInfo> m_teamClassifyByCategoryArray;
    SquareCacheListsById<CommentWithRecentReply> m_postCommentWithReplyArray;
    SquareCacheListsById<Reply> m_postReplyArray;
    SquareCacheListsById<PraiseInfo> m_postPraiseArray;
    SquareCacheListPtr<ZqBaseModel> m_searchPostsArray;
    SquareCacheListPtr<ZqBaseModel> m_searchTeamsArray;
    SquareCacheListPtr<ZqBaseModel> m_searchCommunityArray;
    SquareCacheListPtr<ZqBaseModel> m_morePostsArray;
    SquareCacheListPtr<ZqBaseModel> m_moreTeamsArray;
    SquareCacheListPtr<ZqBaseModel> m_moreCommunityArray;
};
