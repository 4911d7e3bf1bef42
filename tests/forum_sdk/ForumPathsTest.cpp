// What goes on the wire: each request's method, path, query and body, as the forum receives
// them, for the services' operations and the requests below them.
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/ForumNewsServiceProtocol.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"

#include "support/ForumLoopback.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;

namespace {

struct WireCase {
    const char* name;
    std::function<void()> issue;
    QByteArray method;
    QByteArray target; // as sent, below "/forum/" unless it starts there
    const char* body = nullptr;
};

class ForumPathsTest : public ::testing::Test {
protected:
    void SetUp() override { forumtest::configureSdk(forum.baseUrl()); }

    void check(const WireCase& c)
    {
        SCOPED_TRACE(c.name);
        const int before = forum.server().totalRequestCount();
        c.issue();
        ASSERT_TRUE(forumtest::eventually([&] { return forum.server().totalRequestCount() == before + 1; }));
        // Answered before the next row: a GET or DELETE that repeats an earlier row rides on it
        // until its answer has reached the main queue, which comes after the queue lets it go.
        ASSERT_TRUE(forumtest::eventually([] {
            const auto manager = ForumNetRequest::instance();
            return manager->operationQueue().operationCount() == 0 && manager->unansweredRequestCount() == 0;
        }));
        const HttpRequest request = forum.requests().constLast();
        EXPECT_EQ(request.method(), c.method);
        const QByteArray target = c.target.startsWith('/') ? c.target : "/forum/" + c.target;
        EXPECT_EQ(request.target(), target);
        if (c.body)
            EXPECT_EQ(request.jsonBody().object(), forumtest::json(c.body).object());
        else
            EXPECT_TRUE(request.body().isEmpty()) << request.body().constData();
    }

    std::shared_ptr<ForumServiceManager> manager() { return ForumServiceManager::currentManager(); }

    forumtest::ForumLoopback forum;
};

TEST_F(ForumPathsTest, PostsFloorsCommentsAndNews)
{
    const auto posts = manager()->postService();
    const auto news = manager()->newsService();
    const WireCase cases[] = {
        {"a region's posts", [&] { posts->getLatestPostsWithRegionID(42, ForumRegionCommunity, 10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/16/region_id/42/post_type/2/replys/2/size/10"},
        {"older posts of a region", [&] { posts->getMorePostsWithRegionIDEarlierThan(42, 16, 1500, 10, 2, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_list/region_type/16/region_id/42/post_type/2/replys/2/max_ts/1500/size/10"},
        {"later posts ask with 0", [&] { posts->getMorePostsWithRegionIDLaterThan(42, 8, 1500, 10, 2, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_list/region_type/8/region_id/42/post_type/2/replys/2/max_ts/0/size/10"},
        {"the first hot page", [&] { posts->getHotPostsWithVersion(0, 1, 10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_hots/page/1/size/10/replys/2"},
        {"a later hot page", [&] { posts->getHotPostsWithVersion(77, 2, 10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_hots/ghost_v/77/page/2/size/10/replys/2"},
        {"subscribed posts", [&] { posts->getLatestSubscribePostWithCount(10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_rss/size/10/replys/2"},
        {"older subscribed posts", [&] { posts->getMoreSubscribePostWithCountEarlierThan(10, 2, 1500, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_rss/size/10/active_lt/1500/replys/2"},
        {"newer subscribed posts", [&] { posts->getMoreSubscribePostWithCountLaterThan(10, 2, 1500, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_rss/size/10/active_gt/1500/replys/2"},
        {"both stamps: the older wins", [] { ForumNetRequest::getMySubscibePostListBySize(10, 1500, 1600, 2, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_rss/size/10/active_lt/1500/replys/2"},
        {"my posts, page 2", [&] { posts->getMyPublishPoststWithCount(10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_my/page/2/size/10"},
        {"my replies", [&] { posts->getMyReplyPostsWithCount(10, 1, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_my_reply/page/1/size/10"},
        {"choice posts", [&] { posts->getChoicePostsWithCount(10, 3, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_great/page/3/size/10"},
        {"a community's hot posts", [&] { posts->getHotPostsWithCommunityID(31, 1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_community_hot/id/31/page/1/size/10"},
        {"a city, escaped like a keyword", [&] { posts->getPostsWithCityName(u"北京/海淀"_s, 10, 1, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_city/page/1/size/10/city/%E5%8C%97%E4%BA%AC%2F%E6%B5%B7%E6%B7%80"},
        {"the number of new posts", [&] { posts->getNewPostsNumberWithSuccess(nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_nums"},
        {"a post", [&] { posts->getPostDetailInfoWithID(3, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_detail/post_type/2/post_id/3"},
        {"a floor", [&] { posts->getReplyDetailInfoWithID(3, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_detail/post_type/7/post_id/3"},
        {"the floors of post 5", [&] { posts->getPostsReplysWithPostID(5, ForumRegionPostReply, 1, 10, 2, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_list/region_type/128/region_id/5/post_type/7/replys/2/page/1/size/10"},
        {"the comments of floor 9", [&] { posts->getReplysCommentsWithReplyID(9, 1, 20, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/256/region_id/9/post_type/8/page/1/size/20"},
        {"deleting post 42", [&] { posts->deletePostWithID(42, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/posts_delete/post_type/2/post_id/42"},
        {"deleting floor 42", [&] { posts->deleteReplyWithID(42, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/posts_delete/post_type/7/post_id/42"},
        {"deleting comment 42", [&] { posts->deleteCommentWithID(42, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/posts_delete/post_type/8/post_id/42"},
        {"a post's praise", [&] { posts->getLatestPraisesWithPostID(3, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/praise_api_list/post_type/2/post_id/3/size/10"},
        {"a post's older praise", [&] { posts->getMorePraisesWithPostID(3, 10, 1500, nullptr, nullptr); }, "GET",
         "mg/api/aid/praise_api_list/post_type/2/post_id/3/max_ts/1500/size/10"},
        {"praising a post", [&] { posts->praiseWithPostID(3, nullptr, nullptr); }, "POST", "mg/api/aid/uia_api_posts",
         R"({"atype": "p", "post_type": 2, "post_id": 3})"},
        {"praising a floor", [&] { posts->praiseWithReplyID(4, nullptr, nullptr); }, "POST", "mg/api/aid/uia_api_posts",
         R"({"atype": "p", "post_type": 7, "post_id": 4})"},
        {"trampling a floor", [&] { posts->trampleWithReplyID(4, nullptr, nullptr); }, "POST", "mg/api/aid/uia_api_posts",
         R"({"atype": "c", "post_type": 7, "post_id": 4})"},
        {"collecting a post", [&] { posts->collectWithPostID(3, nullptr, nullptr); }, "POST", "mg/api/aid/uia_api_posts",
         R"({"atype": "f", "post_type": 2, "post_id": 3})"},
        {"a source and a dimension when given",
         [] { ForumNetRequest::postCreatePCFByOperateType(1, 7, 4, u"web"_s, u" "_s, nullptr, nullptr); }, "POST",
         "mg/api/aid/uia_api_posts", R"({"atype": "c", "post_type": 7, "post_id": 4, "from_string": "web"})"},
        {"withdrawing a trample", [&] { posts->cancelTrampleWithReplyID(4, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/uia_api_posts_del/atype/c/post_type/7/post_id/4"},
        {"withdrawing a favourite", [&] { posts->cancelCollectionWithPostID(3, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/uia_api_posts_del/atype/f/post_type/2/post_id/3"},
        {"an unknown interaction", [] { ForumNetRequest::deletePCFByOperateType(5, 2, 3, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/uia_api_posts_del/atype//post_type/2/post_id/3"},
        {"counts of three posts", [&] { posts->getStatisticsWithPostIDs({3, 14, 159}, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_uia/post_type/2/post_id/3,14,159"},
        {"collected posts", [&] { posts->getMyCollectionPostsWithCount(10, 2, nullptr, nullptr); }, "GET",
         "mg/api/aid/favorite_api_list/otype/t/page/2/size/10"},
        {"favourite news", [] { ForumNetRequest::getMyFavoriteListByListType(ForumFavoriteNews, 1, 10, nullptr, nullptr); },
         "GET", "mg/api/aid/favorite_api_list/otype/n/page/1/size/10"},
        {"the news home", [&] { news->getLatestNewsList(21, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/1/size/21"},
        {"older news", [&] { news->getMoreNewsList(10, 1500, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/1/max_ts/1500/size/10"},
        {"a topic's news", [&] { news->getLatestTopicNewsList(33, 20, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/32/region_id/33/size/20"},
        {"a topic's older news", [&] { news->getMoreTopicNewsList(33, 20, 1500, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/32/region_id/33/max_ts/1500/size/20"},
        {"a picture collection", [&] { news->getPictureCollectionNewsList(77, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_detail/post_type/6/post_id/77"},
        {"an article", [&] { news->getNewsDetailWithNewsId(7, ForumNewsTypeNews, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_detail/post_type/3/post_id/7"},
        {"comments of news 12", [&] { news->getNewsCommentListById(12, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/512/region_id/12/post_type/8/size/10"},
        {"older comments of news 12", [&] { news->getMoreNewsCommentListById(12, 1500, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_list/region_type/512/region_id/12/post_type/8/max_ts/1500/size/10"},
        {"deleting news comment 42, a comment", [&] { news->deleteNewsComment(42, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/posts_delete/post_type/8/post_id/42"},
        {"praising an article", [&] { news->praiseNewsWithId(9, ForumNewsTypeNews, nullptr, nullptr); }, "POST",
         "mg/api/aid/uia_api_posts", R"({"atype": "p", "post_type": 3, "post_id": 9})"},
        {"praising a topic", [&] { news->praiseNewsWithId(9, ForumNewsTypeTopic, nullptr, nullptr); }, "POST",
         "mg/api/aid/uia_api_posts", R"({"atype": "p", "post_type": 6, "post_id": 9})"},
        {"withdrawing a topic's praise", [&] { news->cancelNewsPraise(9, ForumNewsTypeTopic, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/uia_api_posts_del/atype/p/post_type/6/post_id/9"},
        {"a topic's praise", [&] { news->getLatestNewsPraiseListById(9, ForumNewsTypeTopic, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/praise_api_list/post_type/6/post_id/9/size/10"},
        {"an article's older praise", [&] { news->getMoreNewsPraiseListById(9, ForumNewsTypeNews, 1500, 10, nullptr, nullptr); },
         "GET", "mg/api/aid/praise_api_list/post_type/3/post_id/9/max_ts/1500/size/10"},
        {"a news comment", [&] {
             ForumPublishReplyParam comment;
             comment.regionType = ForumRegionNewsComment;
             comment.regionId = 12;
             comment.article = u"好"_s;
             news->commentNews(comment, nullptr, nullptr, [](qint64, qint64) { ADD_FAILURE() << "no progress"; });
         },
         "POST", "mg/api/aid/posts_post",
         R"({"post_type": 8, "region_type": 512, "region_id": 12, "content": "好", "at_uids": "", "from_string": "",
             "location": "", "birthplace": "", "to_rid": 0})"},
    };
    for (const WireCase& c : cases)
        check(c);
}

TEST_F(ForumPathsTest, BoxesSearchesAndKeywords)
{
    const WireCase cases[] = {
        {"the unread counters", [] { ForumNetRequest::getUnreadCountWithSuccess(nullptr, nullptr); }, "GET",
         "mg/api/aid/notify_counter"},
        {"the replies box", [] { ForumNetRequest::getMyReceiveReplyListWithPage(2, 20, nullptr, nullptr); }, "GET",
         "mg/api/aid/notify_comment/page/2/size/20"},
        {"the praise box", [&] { manager()->msgBoxService()->getLatestMyReceivePraiseListWithsize(10, nullptr, nullptr); },
         "GET", "mg/api/aid/notify_praise/size/10"},
        {"older praise: the stamp first",
         [&] { manager()->msgBoxService()->getMoreMyReceivePraiseListWithsize(10, 1500, nullptr, nullptr); }, "GET",
         "mg/api/aid/notify_praise/max_ts/1500/size/10"},
        {"the mentions box", [] { ForumNetRequest::getMyReceiveMentionListWithPage(1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/notify_at/page/1/size/10"},
        {"a keyword in a path", [&] { manager()->postService()->searchPostWithKeyWord(u"a b/c"_s, 1, 20, nullptr, nullptr); },
         "GET", "mg/api/aid/posts_search/keyword/a%20b%2Fc/page/1/size/20"},
        {"a Chinese keyword", [] { ForumNetRequest::getSearchPostByKeyWord(u"跑"_s, 1, 20, nullptr, nullptr); }, "GET",
         "mg/api/aid/posts_search/keyword/%E8%B7%91/page/1/size/20"},
        {"a keyword in a synchronous query, escaped twice",
         [&] {
             forumtest::offMainThread([&] {
                 platform::Error error;
                 return manager()->postService()->syncSearchPostWithKeyWord(u"a b/c"_s, 1, 20, &error);
             });
         },
         "GET", "mg/api/aid/posts_search?keyword=a%2520b%252Fc&page=1&size=20"},
        {"the complex search", [] { ForumNetRequest::getComplexSearchByKeyword(u"跑 步~"_s, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_search?keyword=%25E8%25B7%2591%2520%25E6%25AD%25A5%257E"},
        {"team search", [&] { manager()->teamService()->getSearchTeamByKeyWord(u"a b"_s, 1, 20, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_search/keyword/a%20b/page/1/size/20"},
        {"synchronous team search",
         [&] {
             forumtest::offMainThread([&] {
                 platform::Error error;
                 return manager()->teamService()->syncGetSearchTeamByKeyWord(u"跑"_s, 2, 20, &error);
             });
         },
         "GET", "mg/api/aid/team_search/keyword/%E8%B7%91/page/2/size/20"},
    };
    for (const WireCase& c : cases)
        check(c);
}

TEST_F(ForumPathsTest, Teams)
{
    const auto teams = manager()->teamService();
    ForumTagInfo tag;
    tag.tagId = 3;
    tag.name = u"夜跑"_s;
    ForumCreateCategoryInfo newCategory;
    newCategory.name = u"运动"_s;
    ForumCreateTeamInfo newTeam;
    newTeam.name = u"跑团"_s;
    newTeam.categoryIds = {1};
    newTeam.avatarId = 900;
    ForumEditTeamInfo change;
    change.teamId = 5;
    change.intro = u"每周三"_s;
    const WireCase cases[] = {
        {"tags", [&] { teams->getTeamTagList(1, 10, nullptr, nullptr); }, "GET", "mg/api/aid/get_team_tags?page=1&size=10"},
        {"adding a tag at the root", [] { ForumNetRequest::postAddTeamTagByTagInfo(ForumCreateTagInfo(), nullptr, nullptr); },
         "POST", "/mg/api/aid/add_team_tags", R"({"name": ""})"},
        {"changing a tag", [&] { ForumNetRequest::postEditTeamTagByTagInfo(tag, nullptr, nullptr); }, "PUT",
         "mg/api/aid/modi_team_tags", R"({"id": 3, "name": "夜跑"})"},
        {"deleting a tag", [] { ForumNetRequest::deleteTeamTagByTagId(3, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/del_team_tags?id=3"},
        {"categories", [] { ForumNetRequest::getTeamCategoryListByPage(2, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/get_team_category?page=2&size=10"},
        {"adding a category", [&] { ForumNetRequest::postAddTeamCategoryByCategoryInfo(newCategory, nullptr, nullptr); },
         "POST", "mg/api/aid/add_team_category", R"({"name": "运动", "intro": "", "avatar": 0})"},
        {"deleting a category", [] { ForumNetRequest::deleteTeamCatergoryByCategoryId(4, nullptr, nullptr); }, "DELETE",
         "mg/api/aid/del_team_category?id=4"},
        {"creating a team", [&] { teams->createTeamWithInfo(newTeam, u"http://unused"_s, nullptr, nullptr); }, "POST",
         "mg/api/aid/team_create", R"({"name": "跑团", "category": [1], "tags": [], "intro": "", "avatar": 900})"},
        {"changing a team", [&] { teams->editTeamWithInfo(change, QString(), nullptr, nullptr); }, "POST",
         "mg/api/aid/team_modify",
         R"({"id": 5, "name": null, "category": null, "tags": null, "intro": "每周三", "avatar": 0})"},
        {"one team's details", [&] { teams->getTeamInfoWithId(5, nullptr, nullptr); }, "GET", "mg/api/aid/team_info?id=5"},
        {"two teams' details", [] { ForumNetRequest::getTeamDetailInfoByTeamId({5, 9}, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_info?id=5%2C9"},
        {"followers", [] { ForumNetRequest::getTeamFollowersByTeamId(5, 1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_followers?id=5&page=1&size=10"},
        {"hot teams without a version", [&] { teams->getHotTeamList(1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_hots/page/1/size/10"},
        {"hot teams of version 7", [] { ForumNetRequest::getHotTeamListByGhostVersion(7, 1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_hots/ghost_v/7/page/1/size/10"},
        {"a category's teams", [&] { teams->getTeamListWithCategory(4, 1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_kinds?category=4&page=1&size=10"},
        {"followed teams", [] { ForumNetRequest::getMyFollowTeamListByPage(1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_following?page=1&size=10"},
        {"managed teams", [] { ForumNetRequest::getMyManageTeamListByPage(1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_my?page=1&size=10"},
        {"following", [&] { teams->followTeamWithId(5, nullptr, nullptr); }, "POST", "mg/api/aid/team_follow",
         R"({"id": 5, "follow_action": 1})"},
        {"unfollowing", [&] { teams->cancelFollowTeamWithId(5, nullptr, nullptr); }, "POST", "mg/api/aid/team_follow",
         R"({"id": 5, "follow_action": 0})"},
        {"approving", [&] { teams->approCreateTeamWithTeamId(5, true, u"好"_s, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_approval?approval_action=1&approval_info=%E5%A5%BD&id=5"},
        {"refusing", [&] { teams->approCreateTeamWithTeamId(5, false, QString(), nullptr, nullptr); }, "GET",
         "mg/api/aid/team_approval?approval_action=-1&approval_info=&id=5"},
        {"all teams by status", [] { ForumNetRequest::getAllTeamListByStatus(-1, 1, 10, nullptr, nullptr); }, "GET",
         "mg/api/aid/team_lists?page=1&size=10&status=-1"},
    };
    for (const WireCase& c : cases)
        check(c);
}

} // namespace
