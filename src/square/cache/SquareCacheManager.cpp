#include "square/cache/SquareCacheManager.h"

#include <mutex>

namespace {

// The first element whose post (read by `postOf`) has the id.
template<typename T, typename PostOf>
std::shared_ptr<T> firstWithPostId(SquareCacheList<T>& list, quint64 postId, PostOf postOf)
{
    for (const std::shared_ptr<T>& element : list.getAllObjects()) {
        const std::shared_ptr<PostInfo>& post = element ? postOf(*element) : nullptr;
        if (post && post->postId == postId)
            return element;
    }
    return nullptr;
}

const std::shared_ptr<PostInfo>& postInfoOf(const PostWithComment& element)
{
    return element.postInfo;
}

const std::shared_ptr<PostInfo>& postOf(const HotPostWithComment& element)
{
    return element.post;
}

template<typename T, typename PostOf>
std::shared_ptr<T> firstWithPostId(const QList<SquareCacheListPtr<T>>& lists, quint64 postId, PostOf postOf)
{
    for (const SquareCacheListPtr<T>& list : lists) {
        if (auto found = firstWithPostId(*list, postId, postOf))
            return found;
    }
    return nullptr;
}

} // namespace

SquareCacheManager& SquareCacheManager::instance()
{
    static std::once_flag once;
    static SquareCacheManager* manager = nullptr;
    std::call_once(once, [] { manager = new SquareCacheManager(); }); // lives for the process
    return *manager;
}

void SquareCacheManager::initAllObjects() {}

void SquareCacheManager::clearAllObjects()
{
    m_subScribePostArray.reset();
    m_hotPostArray.reset();
    m_hotCommunityPostArray.clear();
    m_communityPostArray.clear();
    m_teamPostArray.clear();
    m_myPostArray.reset();
    m_mentionArray.reset();
    m_praiseArray.reset();
    m_commentAndreplyArray.reset();
    m_communityMembersArray.reset();
    m_communityClassifyByCategoryArray.reset();
    m_teamTagArray.reset();
    m_teamClassifyByCategoryArray.reset();
    m_postCommentWithReplyArray.clear();
    m_postReplyArray.clear();
    m_postPraiseArray.clear();
    m_searchPostsArray.reset();
    m_searchTeamsArray.reset();
    m_searchCommunityArray.reset();
    m_morePostsArray.reset();
    m_moreTeamsArray.reset();
    m_moreCommunityArray.reset();
}

std::shared_ptr<PostWithComment> SquareCacheManager::getSubscribePostbyPostID(quint64 postId)
{
    return firstWithPostId(*subScribePostArray(), postId, postInfoOf);
}

std::shared_ptr<PostWithComment> SquareCacheManager::getTeamPostbyPostID(quint64 postId)
{
    return firstWithPostId(teamPostArrayAll(), postId, postInfoOf);
}

std::shared_ptr<PostWithComment> SquareCacheManager::getCommunityPostbyPostID(quint64 postId)
{
    return firstWithPostId(communityPostArrayAll(), postId, postInfoOf);
}

std::shared_ptr<PostWithComment> SquareCacheManager::getMyPostbyPostID(quint64 postId)
{
    return firstWithPostId(*myPostArray(), postId, postInfoOf);
}

std::shared_ptr<HotPostWithComment> SquareCacheManager::getHotPostbyPostID(quint64 postId)
{
    return firstWithPostId(*hotPostArray(), postId, postOf);
}

std::shared_ptr<HotPostWithComment> SquareCacheManager::getHotCommunityPostbyPostID(quint64 postId)
{
    return firstWithPostId(hotCommunityPostArrayAll(), postId, postOf);
}
