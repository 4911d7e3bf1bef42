// The services over the frame: writes never ride on each other, results passed on as the
// services shape them, failure lines, and what a stop cancels.
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/ForumNewsServiceProtocol.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"

#include "foundation/network/URLErrors.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "support/ForumLoopback.h"
#include "testsupport/LogRecorder.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forumtest::eventually;
using forumtest::json;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

class ForumServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZEBLog::init();
        forumtest::configureSdk(forum.baseUrl());
    }

    std::shared_ptr<ForumServiceManager> manager() { return ForumServiceManager::currentManager(); }

    forumtest::ForumLoopback forum;
};

TEST_F(ForumServicesTest, WritesSentAtOnceEachReachTheServerAndGetTheirOwnReply)
{
    const auto posts = manager()->postService();
    const auto teams = manager()->teamService();
    forum.hold(u"/forum/mg/api/aid/uia_api_posts"_s);
    forum.hold(u"/forum/mg/api/aid/team_follow"_s);

    // Each answer names what its own body asked for.
    const auto answerEach = [](const HttpRequest& request) {
        const QJsonObject body = request.jsonBody().object();
        if (body.contains(u"post_id"_s))
            return HttpResponse::json(QJsonObject{{u"oid"_s, body.value(u"post_id"_s)}});
        return HttpResponse::json(QJsonObject{{u"msg"_s, body.value(u"follow_action"_s).toInt() == 1 ? u"followed"_s : u"left"_s}});
    };

    // Two at a time run (the manager's limit), both held on the server until both are there.
    std::map<quint64, quint64> praised; // post id asked -> object id answered
    posts->praiseWithPostID(31, [&](const auto& info) { praised[31] = info->objectId; }, nullptr);
    posts->praiseWithPostID(32, [&](const auto& info) { praised[32] = info->objectId; }, nullptr);
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 2; }));
    forum.releaseAll(answerEach);
    ASSERT_TRUE(eventually([&] { return praised.size() == 2; }));

    std::vector<QString> follows;
    teams->followTeamWithId(5, [&] { follows.push_back(u"follow"_s); }, nullptr);
    teams->cancelFollowTeamWithId(5, [&] { follows.push_back(u"unfollow"_s); }, nullptr);
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 2; }));
    forum.releaseAll(answerEach);
    ASSERT_TRUE(eventually([&] { return follows.size() == 2; }));
    EXPECT_EQ(praised[31], 31u);
    EXPECT_EQ(praised[32], 32u);
    std::sort(follows.begin(), follows.end());
    EXPECT_EQ(follows, (std::vector<QString>{u"follow"_s, u"unfollow"_s}));
    EXPECT_EQ(forum.server().requestCount(u"/forum/mg/api/aid/uia_api_posts"_s), 2);
    EXPECT_EQ(forum.server().requestCount(u"/forum/mg/api/aid/team_follow"_s), 2);
}

TEST_F(ForumServicesTest, ResultsArePassedOnAsTheServicesShapeThem)
{
    const auto posts = manager()->postService();
    const auto teams = manager()->teamService();
    struct ShapeCase {
        const char* name;
        QString path;
        const char* reply;
        std::function<void(std::function<void(QString)> done)> issue; // reports what it received
        QString expected;
    };
    const ShapeCase cases[] = {
        {"the number of new posts", u"/forum/mg/api/aid/posts_nums"_s, R"({"total": 5})",
         [&](auto done) { posts->getNewPostsNumberWithSuccess([done](quint64 n) { done(QString::number(n)); }, nullptr); },
         u"5"_s},
        {"no total is none", u"/forum/mg/api/aid/posts_nums"_s, R"({"count": 5})",
         [&](auto done) { posts->getNewPostsNumberWithSuccess([done](quint64 n) { done(QString::number(n)); }, nullptr); },
         u"0"_s},
        {"an empty favourites page", u"/forum/mg/api/aid/favorite_api_list/otype/t/page/1/size/10"_s,
         R"({"total": 0, "data": []})",
         [&](auto done) {
             posts->getMyCollectionPostsWithCount(10, 1, [done](const auto& page) { done(QString::number(page->data.size())); },
                                                  [done](const platform::Error& e) { done(QString::number(e.code)); });
         },
         u"0"_s},
        {"favourites without data", u"/forum/mg/api/aid/favorite_api_list/otype/t/page/1/size/10"_s, R"({"total": 0})",
         [&](auto done) {
             posts->getMyCollectionPostsWithCount(10, 1, [done](const auto&) { done(u"page"_s); },
                                                  [done](const platform::Error& e) { done(u"error %1"_s.arg(e.code)); });
         },
         u"error 2"_s},
        {"a favourite post", u"/forum/mg/api/aid/favorite_api_list/otype/t/page/1/size/10"_s,
         R"({"total": 1, "data": [{"tid": 8}]})",
         [&](auto done) {
             posts->getMyCollectionPostsWithCount(10, 1, [done](const auto& page) {
                 done(QString::number(std::dynamic_pointer_cast<ForumPostInfo>(page->data[0])->postId));
             }, nullptr);
         },
         u"8"_s},
        {"team details the server could not give", u"/forum/mg/api/aid/team_info"_s,
         R"({"succ_count": 0, "succ_list": [], "fail_count": 1, "fail_list": [5]})",
         [&](auto done) { teams->getTeamInfoWithId(5, [done](const auto& team) { done(team ? u"team"_s : u"none"_s); }, nullptr); },
         u"none"_s},
        {"team details", u"/forum/mg/api/aid/team_info"_s, R"({"succ_count": 1, "succ_list": [{"id": 5, "name": "跑团"}]})",
         [&](auto done) { teams->getTeamInfoWithId(5, [done](const auto& team) { done(team->name); }, nullptr); }, u"跑团"_s},
        {"failed team details", u"/forum/mg/api/aid/team_info"_s, R"({"code": "404", "msg": "没有"})",
         [&](auto done) {
             teams->getTeamInfoWithId(5, [done](const auto&) { done(u"team"_s); },
                                      [done](const platform::Error& e) { done(u"error %1"_s.arg(e.code)); });
         },
         u"error 1"_s},
        {"approval calls back with nothing", u"/forum/mg/api/aid/team_approval"_s, R"({"msg": "ok"})",
         [&](auto done) { teams->approCreateTeamWithTeamId(5, false, u"不合适"_s, [done] { done(u"done"_s); }, nullptr); },
         u"done"_s},
        {"a following refused", u"/forum/mg/api/aid/team_follow"_s, R"({"code": "403", "msg": "已关注"})",
         [&](auto done) {
             teams->followTeamWithId(5, [done] { done(u"followed"_s); },
                                     [done](const platform::Error& e) { done(u"error %1"_s.arg(e.code)); });
         },
         u"error 1"_s},
        {"a deleted tag's null message", u"/forum/mg/api/aid/del_team_tags"_s, R"({"msg": null})",
         [&](auto done) { ForumNetRequest::deleteTeamTagByTagId(3, [done](const QString& msg) { done(msg.isNull() ? u"null"_s : msg); }, nullptr); },
         u"null"_s},
        {"a category page with a bad item", u"/forum/mg/api/aid/get_team_category"_s, R"({"total": 1, "list": [{"id": "x"}]})",
         [&](auto done) {
             ForumNetRequest::getTeamCategoryListByPage(1, 10, [done](const auto&) { done(u"page"_s); },
                                                        [done](const platform::Error& e) { done(u"error %1"_s.arg(e.code)); });
         },
         u"error 2"_s},
        {"hot teams as a list", u"/forum/mg/api/aid/team_hots/page/1/size/10"_s, R"({"total": 2, "list": [{"id": 1}, {"id": 2}]})",
         [&](auto done) { teams->getHotTeamList(1, 10, [done](const auto& list) { done(QString::number(list.size())); }, nullptr); },
         u"2"_s},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        forum.answer(c.path, json(c.reply));
        std::optional<QString> received;
        c.issue([&](QString value) { received = std::move(value); });
        ASSERT_TRUE(eventually([&] { return received.has_value(); }));
        EXPECT_EQ(*received, c.expected);
    }
}

TEST_F(ForumServicesTest, PublishingAndTeamCreationFailWithoutAFailureLine)
{
    testsupport::LogRecorder log;
    for (const char* path : {"/forum/mg/api/aid/posts_post", "/forum/mg/api/aid/team_create",
                             "/forum/mg/api/aid/posts_delete/post_type/2/post_id/4"})
        forum.answer(QString::fromLatin1(path), json(R"({"error": "down"})"), 500);
    struct LineCase {
        const char* name;
        std::function<void(ForumFailureBlock)> issue;
        const char* selector;
        bool line;
    };
    const auto posts = manager()->postService();
    const LineCase cases[] = {
        {"a post", [&](auto failed) { posts->createPost(ForumPublishPostInfo(), nullptr, failed); }, "postPublishPost:", false},
        {"a floor", [&](auto failed) { posts->createReply(ForumPublishReplyPostParam(), nullptr, failed); },
         "postPublishReplyPost:", false},
        {"a comment", [&](auto failed) { posts->createComment(ForumPublishReplyParam(), nullptr, failed); },
         "postPublishReply:", false},
        {"a team", [&](auto failed) { manager()->teamService()->createTeamWithInfo(ForumCreateTeamInfo(), QString(), nullptr, failed); },
         "postCreatTeamWithEditTeamInfo:", false},
        {"a delete", [&](auto failed) { posts->deletePostWithID(4, nullptr, failed); }, "deletePostWithId:", true},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::Error> error;
        c.issue([&](const platform::Error& e) { error = e; });
        ASSERT_TRUE(eventually([&] { return error.has_value(); }));
        EXPECT_NE(error->domain, ForumNetErrorDomain);
        EXPECT_EQ(log.contains(platform::log::Level::Error, QString::fromLatin1(c.selector)), c.line);
    }
}

// A favourites type with no object-type text has no address: refused unsent, as an address
// that cannot be built, not as a reply that did not fit its model.
TEST_F(ForumServicesTest, AFavouritesTypeWithoutAnAddressIsRefusedUnsent)
{
    for (const qint64 listType : {qint64(2), qint64(-1)}) {
        SCOPED_TRACE(listType);
        bool succeeded = false;
        std::optional<platform::Error> error;
        const auto operation = ForumNetRequest::getMyFavoriteListByListType(
            listType, 1, 10, [&](const auto&) { succeeded = true; }, [&](const platform::Error& e) { error = e; });
        EXPECT_FALSE(operation);
        EXPECT_FALSE(error) << "the refusal comes later, on the main queue, as any request's answer";
        ASSERT_TRUE(eventually([&] { return error.has_value(); }));
        EXPECT_EQ(error->domain, URLErrors::kDomain);
        EXPECT_EQ(error->code, URLErrors::BadURL);
        EXPECT_FALSE(succeeded);
    }
    EXPECT_TRUE(forum.requests().isEmpty());
}

TEST_F(ForumServicesTest, AStopEndsNewsCommentsButNotTheNewsHome)
{
    const QString commentsPath = u"/forum/mg/api/aid/posts_list/region_type/512/region_id/12/post_type/8/size/10"_s;
    const QString homePath = u"/forum/mg/api/aid/posts_list/region_type/1/size/21"_s;
    forum.hold(commentsPath);
    forum.hold(homePath);
    const auto news = manager()->newsService();
    int commentCalls = 0;
    std::shared_ptr<ForumList<ForumNewsInfo>> home;
    news->getNewsCommentListById(12, 10, [&](const auto&) { ++commentCalls; }, [&](const auto&) { ++commentCalls; });
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 1; }));
    news->getLatestNewsList(21, [&](const auto& page) { home = page; }, nullptr);
    ASSERT_TRUE(eventually([&] { return forum.heldCount() == 2; }));

    manager()->stopForumSDK();
    forum.releaseAll([](const HttpRequest&) { return HttpResponse::json(json(R"({"total": 1, "data": [{"post_id": 3}]})")); });
    ASSERT_TRUE(eventually([&] { return home != nullptr; }));
    EXPECT_EQ(home->data[0]->newsId, 3u);
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(commentCalls, 0);
}

} // namespace
