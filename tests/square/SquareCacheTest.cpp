// The square's shared lists: one object per list until logout, the post lookups, and logout
// dropping every list.
#include "square/cache/SquareCacheManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using ListOf = std::function<const void*(SquareCacheManager&)>;

template<typename T>
ListOf listOf(SquareCacheListPtr<T> (SquareCacheManager::*reader)())
{
    return [reader](SquareCacheManager& cache) -> const void* { return (cache.*reader)().get(); };
}

// The 22 lists.
std::vector<ListOf> allLists()
{
    using C = SquareCacheManager;
    return {listOf(&C::subScribePostArray),       listOf(&C::hotPostArray),
            listOf(&C::hotCommunityPostArray),    listOf(&C::communityPostArray),
            listOf(&C::teamPostArray),            listOf(&C::myPostArray),
            listOf(&C::mentionArray),             listOf(&C::praiseArray),
            listOf(&C::commentAndreplyArray),     listOf(&C::communityMembersArray),
            listOf(&C::communityClassifyByCategoryArray), listOf(&C::teamTagArray),
            listOf(&C::teamClassifyByCategoryArray), listOf(&C::postCommentWithReplyArray),
            listOf(&C::postReplyArray),           listOf(&C::postPraiseArray),
            listOf(&C::searchPostsArray),         listOf(&C::searchTeamsArray),
            listOf(&C::searchCommunityArray),     listOf(&C::morePostsArray),
            listOf(&C::moreTeamsArray),           listOf(&C::moreCommunityArray)};
}

std::shared_ptr<PostWithComment> post(quint64 id, quint64 active)
{
    auto item = std::make_shared<PostWithComment>();
    item->active = active;
    item->postInfo = std::make_shared<PostInfo>();
    item->postInfo->postId = id;
    return item;
}

std::shared_ptr<HotPostWithComment> hotPost(quint64 id, double heat)
{
    auto item = std::make_shared<HotPostWithComment>();
    item->heat = heat;
    item->post = std::make_shared<PostInfo>();
    item->post->postId = id;
    return item;
}

class SquareCacheTest : public ::testing::Test {
protected:
    SquareCacheManager& cache = SquareCacheManager::instance();
};

} // namespace

TEST_F(SquareCacheTest, EachListIsOneObjectUntilReplaced)
{
    const std::vector<ListOf> lists = allLists();
    ASSERT_EQ(lists.size(), 22u);
    std::set<const void*> distinct;
    for (const ListOf& list : lists) {
        const void* first = list(cache);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(list(cache), first) << "read twice, the same list";
        distinct.insert(first);
    }
    EXPECT_EQ(distinct.size(), 22u);
    const auto mentions = cache.mentionArray();
    EXPECT_EQ(mentions->count(), 0);
    auto replacement = std::make_shared<SquareCacheList<MyReceiveMention>>();
    cache.setMentionArray(replacement);
    EXPECT_EQ(cache.mentionArray(), replacement);
    cache.setMentionArray(nullptr);
    EXPECT_NE(cache.mentionArray(), replacement) << "writing nothing drops the list";
}

TEST_F(SquareCacheTest, LookupsAnswerTheFirstPostWithTheIdOrNothing)
{
    cache.subScribePostArray()->addObjectsFromArray({post(1, 10), post(2, 20), post(2, 30)});
    cache.teamPostArray()->addObject(post(2, 40));
    cache.communityPostArray()->addObject(post(2, 50));
    cache.myPostArray()->addObject(post(2, 60));
    cache.hotPostArray()->addObjectsFromArray({hotPost(2, 1.0), hotPost(2, 2.0)});
    cache.hotCommunityPostArray()->addObject(hotPost(2, 3.0));

    ASSERT_TRUE(cache.getSubscribePostbyPostID(2));
    EXPECT_EQ(cache.getSubscribePostbyPostID(2)->active, 20u) << "the earlier of two";
    EXPECT_FALSE(cache.getSubscribePostbyPostID(9));
    EXPECT_EQ(cache.getTeamPostbyPostID(2)->active, 40u);
    EXPECT_EQ(cache.getCommunityPostbyPostID(2)->active, 50u);
    EXPECT_EQ(cache.getMyPostbyPostID(2)->active, 60u);
    EXPECT_EQ(cache.getHotPostbyPostID(2)->heat, 1.0);
    EXPECT_EQ(cache.getHotCommunityPostbyPostID(2)->heat, 3.0);
    EXPECT_FALSE(cache.getHotPostbyPostID(1));
    EXPECT_FALSE(cache.getMyPostbyPostID(1)) << "each lookup walks its own list";
}

TEST_F(SquareCacheTest, LogoutDropsEveryListWhileHoldersKeepTheirRecords)
{
    const std::vector<ListOf> lists = allLists();
    std::vector<const void*> before;
    for (const ListOf& list : lists)
        before.push_back(list(cache));
    const auto held = cache.commentAndreplyArray();
    const auto heldHot = cache.hotCommunityPostArray();
    heldHot->addObject(hotPost(1, 1.0));
    const auto heldSearch = cache.searchPostsArray();
    heldSearch->addObject(std::make_shared<ZqBaseModel>());

    cache.clearAllObjects();
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_NE(lists[i](cache), before[i]) << "list " << i << " is new after logout";
    EXPECT_EQ(cache.hotCommunityPostArray()->count(), 0) << "nothing of the last account";
    EXPECT_EQ(cache.searchPostsArray()->count(), 0);
    EXPECT_EQ(heldHot->count(), 1) << "a screen holding the old list keeps it";
    EXPECT_EQ(heldSearch->count(), 1);
}

TEST_F(SquareCacheTest, ListsOfAnIdLiveWhileHeldAndLookupsSearchThemAll)
{
    const auto seven = cache.communityPostArrayForId(7);
    seven->addObject(post(70, 1));
    const auto five = cache.communityPostArrayForId(5);
    EXPECT_NE(five, seven) << "another id starts a list of its own";
    EXPECT_EQ(cache.communityPostArray(), five) << "the single-list accessor answers the current id";
    five->addObject(post(50, 1));
    EXPECT_EQ(cache.communityPostArrayForId(7), seven);
    EXPECT_EQ(seven->count(), 1) << "7's rows stay under 5";
    EXPECT_EQ(cache.getCommunityPostbyPostID(70), seven->objectAtIndex(0));
    EXPECT_EQ(cache.getCommunityPostbyPostID(50), five->objectAtIndex(0));
    EXPECT_EQ(cache.communityPostArrayAll().size(), 2);

    // Nobody holds 9's list once another id is current: asking again starts it empty.
    std::weak_ptr<SquareCacheList<PostWithComment>> nine = cache.communityPostArrayForId(9);
    nine.lock()->addObject(post(90, 1));
    cache.communityPostArrayForId(7);
    EXPECT_TRUE(nine.expired());
    EXPECT_FALSE(cache.communityPostArrayIfAnyForId(9));
    EXPECT_EQ(cache.communityPostArrayForId(9)->count(), 0);

    // Comments per post, replies per comment, praises per post: the same rules.
    const auto comments = cache.postCommentWithReplyArrayForId(1);
    EXPECT_NE(cache.postCommentWithReplyArrayForId(2), comments);
    EXPECT_EQ(cache.postCommentWithReplyArrayForId(1), comments);

    cache.clearAllObjects();
    EXPECT_FALSE(cache.communityPostArrayIfAnyForId(5)) << "logout drops every entry";
    EXPECT_NE(cache.communityPostArrayForId(7), seven);
    EXPECT_EQ(seven->count(), 1) << "a holder keeps its records";
}
