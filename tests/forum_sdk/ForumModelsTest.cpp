// The models against fixtures: key tables, value tables, nested records that never fail their
// holder, list pages, and the bodies written back through the reverse tables.
#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumNewsModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/model/ForumTeamModels.h"

#include "support/ForumLoopback.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant parsed(const char* text)
{
    return forumtest::json(text).toVariant();
}

template<typename T>
forum::Item<T> mapped(const char* text)
{
    platform::Result<forum::Item<T>> result = forum::mapObject<T>(parsed(text));
    EXPECT_TRUE(result.ok()) << text;
    return result ? result.value() : forum::Item<T>{};
}

// A body as the wire carries it.
QJsonObject wire(const QVariantMap& body)
{
    return QJsonDocument::fromJson(QJsonDocument::fromVariant(body).toJson()).object();
}

struct ModelCase {
    const char* name;
    std::function<void()> check;
};

TEST(ForumModelsTest, RecordsFollowTheirKeyAndValueTables)
{
    const ModelCase cases[] = {
        {"post categories by text", [] {
             EXPECT_EQ(mapped<ForumPostInfo>(R"({"category": "photo"})")->category, ForumPostCategoryPhoto);
             EXPECT_EQ(mapped<ForumPostInfo>(R"({"category": "music"})")->category, ForumPostCategoryMusic);
             EXPECT_EQ(mapped<ForumPostInfo>(R"({"category": "poem"})")->category, ForumPostCategoryText);
             EXPECT_EQ(mapped<ForumPostInfo>(R"({"category": 7})")->category, ForumPostCategoryText);
         }},
        {"scope types", [] {
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": 8})")->type, 8);
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": 16, "id": 4, "role": 3})")->type, 16);
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": 4})")->type, 0);
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": "8"})")->type, 0);
             // Numbers past the 64-bit range match no entry (no conversion of them to an integer).
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": 6.6e51})")->type, 0);
             EXPECT_EQ(mapped<ForumScopeInfo>(R"({"type": -9.3e18})")->type, 0);
         }},
        {"file types and the default grid", [] {
             const auto video = mapped<ForumFileInfo>(R"({"fid": 12, "type": "video", "desc": "d"})");
             EXPECT_EQ(video->type, ForumFileTypeVideo);
             EXPECT_EQ(video->gridNum, 1u);
             EXPECT_EQ(video->descr, u"d"_s);
             EXPECT_EQ(video->name, u""_s);
             EXPECT_FALSE(video->name.isNull());
             EXPECT_EQ(mapped<ForumFileInfo>(R"({"type": "sticker", "grid": 4})")->type, 0);
             EXPECT_EQ(mapped<ForumFileInfo>(R"({"grid": 4})")->gridNum, 4u);
         }},
        {"ids beyond a double's precision", [] {
             const auto post = mapped<ForumPostInfo>(R"({"tid": 9007199254740993, "root_tid": 9223372036854775807})");
             EXPECT_EQ(post->postId, 9007199254740993ull);
             EXPECT_EQ(post->rootId, 9223372036854775807ull);
         }},
        {"a value of the wrong kind fails the record", [] {
             EXPECT_FALSE(forum::mapObject<ForumPostInfo>(parsed(R"({"tid": "12"})")).ok());
             EXPECT_FALSE(forum::mapObject<ForumPostInfo>(parsed(R"({"praises": -1})")).ok());
             EXPECT_FALSE(forum::mapObject<ForumPostInfo>(parsed(R"([{"tid": 1}])")).ok());
         }},
        {"nested records never fail their holder", [] {
             const auto post = mapped<ForumPostInfo>(R"({
                 "tid": 5, "user_info": "nobody", "scope": {"id": "bad"},
                 "file_info": [{"fid": 1, "type": "image"}, 3, {"fid": "x"}, {"fid": 2}],
                 "post_info": [{"tid": 6, "floor": 1, "reply_info": [{"rid": 7, "user": {"uid": 8, "nickname": "小王"}}]}],
                 "praisor": [{"uid": 9}, null],
                 "data": {"star": {"tl_type": "bulletin", "bg_img": {"fid": 11}, "label": ["a", 1], "picked": 1}}})");
             EXPECT_FALSE(post->user.has_value());
             EXPECT_FALSE(post->scope);
             ASSERT_TRUE(post->files.has_value());
             ASSERT_EQ(post->files->size(), 2);
             EXPECT_EQ(post->files->at(1)->fileId, 2u);
             ASSERT_TRUE(post->postArr.has_value());
             const auto& floor = post->postArr->constFirst();
             EXPECT_EQ(floor->floorNum, 1u);
             ASSERT_TRUE(floor->replyArr.has_value());
             EXPECT_EQ(floor->replyArr->constFirst()->user->nickname, u"小王"_s);
             ASSERT_TRUE(post->praiseUserArr.has_value());
             EXPECT_EQ(post->praiseUserArr->size(), 1);
             const auto star = post->otherData->starPostInfo;
             EXPECT_EQ(star->timeLineType, ForumTimeLineBulletin);
             EXPECT_EQ(star->bgImage->fileId, 11u);
             EXPECT_EQ(star->label.size(), 2);
             EXPECT_TRUE(star->isPicked);
             EXPECT_FALSE(post->replyArr.has_value()); // absent, not empty
             EXPECT_EQ(mapped<ForumStarPostInfo>(R"({})")->timeLineType, ForumTimeLineStar);
         }},
        {"praise pages in milliseconds", [] {
             const ForumPraiseList list = mapped<ForumPraiseList>(R"({"total": 3, "count": 2, "max_ts": 1700000000123,
                 "min_ts": 1600000000456, "users": [{"user_info": {"uid": 1, "nickname": "a"}, "timestamp": 1700000000123},
                 {"timestamp": 1600000000456}, "x"]})");
             EXPECT_EQ(list.total, 3u);
             EXPECT_EQ(list.minTimestamp, 1600000000456ull);
             ASSERT_EQ(list.praises.size(), 2);
             EXPECT_EQ(list.praises[0].user.nickname, u"a"_s);
             EXPECT_EQ(list.praises[0].time, 1700000000123ull);
             EXPECT_EQ(list.praises[1].user.uid, 0u);
         }},
        {"unread counters and the last box", [] {
             EXPECT_EQ(mapped<ForumUnreadCounter>(R"({"latest_u": "mention"})")->lastestUpdateModule, ForumLastestUpdateMention);
             EXPECT_EQ(mapped<ForumUnreadCounter>(R"({"latest_u": "reply"})")->lastestUpdateModule, ForumLastestUpdateReply);
             EXPECT_EQ(mapped<ForumUnreadCounter>(R"({"latest_u": "news"})")->lastestUpdateModule, ForumLastestUpdatePraise);
             const auto counter = mapped<ForumUnreadCounter>(R"({"mention": null, "praise": 2, "reply": null})");
             EXPECT_EQ(counter->mentionNum, 0u);
             EXPECT_EQ(counter->praiseNum, 2u);
             EXPECT_EQ(counter->lastestUpdateModule, ForumLastestUpdatePraise);
         }},
        {"box items", [] {
             EXPECT_EQ(mapped<ForumMyReceiveMention>(R"({"type": "r"})")->type, ForumMentionInReply);
             EXPECT_EQ(mapped<ForumMyReceiveMention>(R"({"type": "t", "post_id": 4, "scope": {"type": 16}})")->scope->type, 16);
             EXPECT_EQ(mapped<ForumMyReplyPostInfo>(R"({"type": "r", "posts": {"tid": 3}})")->replyType, ForumMyReplyFloor);
             EXPECT_EQ(mapped<ForumMyReplyPostInfo>(R"({"type": "c", "my_reply": {"rid": 2}})")->myReplyInfo->replyId, 2u);
             const auto reply = mapped<ForumMyReceiveReply>(R"({"reply_info": {"rid": 5, "to_user": {"uid": 6}}})");
             EXPECT_FALSE(reply->postInfo); // a comment
             EXPECT_EQ(reply->replyInfo->toUser->uid, 6u);
             const auto praises = mapped<ForumMyReceivePraiseList>(R"({"total": 4, "count": 0, "max_ts": 9, "min_ts": 8, "list": []})");
             EXPECT_EQ(praises->minTimestamp, 8u);
             EXPECT_TRUE(praises->list.has_value() && praises->list->isEmpty());
         }},
        {"interaction counts", [] {
             EXPECT_TRUE(mapped<ForumPCFCountDetailInfo>(R"({"done": 1})")->isDoneByCurUser);
             EXPECT_TRUE(mapped<ForumPCFCountDetailInfo>(R"({"done": true})")->isDoneByCurUser);
             EXPECT_FALSE(mapped<ForumPCFCountDetailInfo>(R"({"done": 2})")->isDoneByCurUser);
             EXPECT_FALSE(mapped<ForumPCFCountDetailInfo>(R"({"done": "1"})")->isDoneByCurUser);
             const auto counts = mapped<ForumPCFCountInfo>(R"({"oid": 3, "p": {"num": 5, "done": 1}, "c": 7, "r": {"num": 2}})");
             EXPECT_EQ(counts->praiseInfo->num, 5u);
             EXPECT_FALSE(counts->caiInfo);
             EXPECT_EQ(counts->replyInfo->num, 2u);
         }},
        {"teams: roles, ids taken as sent", [] {
             EXPECT_EQ(mapped<ForumTeamInfo>(R"({"grade": 2})")->role, 2);
             EXPECT_EQ(mapped<ForumTeamInfo>(R"({"grade": 5})")->role, 0);
             EXPECT_EQ(mapped<ForumTeamInfo>(R"({"grade": "2"})")->role, 0);
             EXPECT_EQ(mapped<ForumTeamInfo>(R"({})")->role, 0);
             const auto team = mapped<ForumTeamInfo>(R"({"id": 5, "category": [{"id": 1}], "tags": [3, 4], "avatar": 77})");
             EXPECT_EQ(team->categoryIdArr, (QVariantList{QVariantMap{{u"id"_s, 1}}}));
             EXPECT_EQ(team->tagIdArr->size(), 2);
             EXPECT_EQ(team->avatar, 77u);
             const auto detail = mapped<ForumTeamDetailInfo>(R"({"grade": 3, "category": [{"id": 1, "name": "体育"}, 2], "tags": [{"id": 9}]})");
             EXPECT_EQ(detail->role, 3);
             EXPECT_EQ(detail->categorys->constFirst()->name, u"体育"_s);
             EXPECT_EQ(detail->categorys->size(), 1);
             const auto complete = mapped<ForumTeamCompleteInfo>(R"({"status": -1, "category": {"id": 4}, "creator": {"uid": 2}})");
             EXPECT_EQ(complete->status, -1);
             EXPECT_EQ(complete->categoryInfo->categoryId, 4u);
             EXPECT_EQ(complete->creator->uid, 2u);
             const auto community = mapped<ForumCommunityInfo>(R"({"avatar": "http://x/a.png", "role": 1, "im_gid": 300})");
             EXPECT_EQ(community->avatar, u"http://x/a.png"_s);
             EXPECT_EQ(community->role, 1);
             EXPECT_FALSE(forum::mapObject<ForumTeamInfo>(parsed(R"({"avatar": "http://x/a.png"})")).ok());
         }},
        {"team details with failures", [] {
             const auto details = mapped<ForumTeamDetailInfoList>(R"({"succ_count": 0, "succ_list": [], "fail_count": 1, "fail_list": [7]})");
             EXPECT_TRUE(details->teamDetailArr.has_value() && details->teamDetailArr->isEmpty());
             EXPECT_EQ(details->failTeamIdArr, QVariantList{7});
             EXPECT_EQ(details->failCount, 1u);
         }},
        {"hot lists without versions", [] {
             const auto teams = mapped<ForumHotTeamList>(R"({"total": 2, "list": [{"id": 1}, {"id": 2}]})");
             EXPECT_EQ(teams->ghostVersion, 0u);
             EXPECT_EQ(teams->latestVersion, 0u);
             EXPECT_EQ(teams->list->size(), 2);
             const auto posts = mapped<ForumHotPostList>(R"({"total": 2, "ghost_v": 77})");
             EXPECT_EQ(posts->ghostVersion, 77u);
             EXPECT_FALSE(posts->posts.has_value()); // absent items are no failure here
             EXPECT_FALSE(mapped<ForumPostList>(R"({"total": 0})")->postArr.has_value());
         }},
        {"news types from their texts only", [] {
             const auto topic = mapped<ForumNewsInfo>(R"({"post_type": "topic", "cont_type": "image",
                 "relate_topic": [{"post_id": 2, "title": "b"}, {"post_id": 1, "title": "a"}]})");
             EXPECT_EQ(topic->newsType, ForumNewsTypeTopic);
             EXPECT_EQ(topic->contentType, ForumNewsContentImage);
             ASSERT_EQ(topic->relateTopicArr->size(), 2);
             EXPECT_EQ(topic->relateTopicArr->at(0)->newsId, 2u);
             EXPECT_EQ(mapped<ForumNewsInfo>(R"({"post_type": 3})")->newsType, 0);
             EXPECT_EQ(mapped<ForumNewsInfo>(R"({"post_type": "video"})")->newsType, 0);
             EXPECT_FALSE(mapped<ForumNewsInfo>(R"({})")->relateTopicArr.has_value());
         }},
        {"list pages need their items", [] {
             auto page = forum::initWithListModelClass<ForumList<ForumReplyInfo>>(parsed(R"({"total": 0, "data": []})"));
             ASSERT_TRUE(page.ok());
             EXPECT_TRUE(page.value()->data.isEmpty());
             EXPECT_FALSE(forum::initWithListModelClass<ForumList<ForumReplyInfo>>(parsed(R"({"total": 0})")).ok());
             auto posts = forum::initWithListModelClass<ForumBasePostList<ForumSearchPost>>(
                 parsed(R"({"total": 1, "count": 1, "posts": [{"id": 3, "match_text": "跑", "post": {"tid": 3}}]})"));
             ASSERT_TRUE(posts.ok());
             EXPECT_EQ(posts.value()->posts[0]->post->postId, 3u);
             EXPECT_FALSE(forum::initWithListModelClass<ForumBasePostList<ForumPostInfo>>(parsed(R"({"total": 1})")).ok());
             auto users = forum::initWithListModelClass<ForumNormalList<ForumUserInfo>>(parsed(R"({"total": 1, "list": [{"uid": 4}]})"));
             ASSERT_TRUE(users.ok());
             EXPECT_EQ(users.value()->list[0].uid, 4u);
         }},
        {"complex search", [] {
             const auto empty = mapped<ForumComplexSearchResult>(R"({"teamtotal": 0, "team": [], "posttotal": 2})");
             EXPECT_TRUE(empty->teamArr.has_value() && empty->teamArr->isEmpty());
             EXPECT_FALSE(empty->communityArr.has_value());
             EXPECT_EQ(empty->postTotal, 2u);
         }},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(ForumModelsTest, BodiesWriteEveryKeyThroughTheReverseTables)
{
    struct BodyCase {
        const char* name;
        QVariantMap body;
        const char* expected;
    };
    ForumPublishPostInfo community;
    community.regionType = ForumRegionCommunity;
    community.regionId = 42;
    community.article = u"今天跑步"_s;
    community.atUserIds = u"7,8"_s;
    auto picture = std::make_shared<ForumFileInfo>();
    picture->fileId = 900;
    community.fileArr = {picture};
    ForumPublishPostInfo newsHome;
    newsHome.regionType = ForumRegionNewsHome;
    newsHome.category = 1;

    ForumPublishReplyParam newsComment;
    newsComment.regionType = ForumRegionNewsComment;
    newsComment.regionId = 12;
    newsComment.article = u"好"_s;
    newsComment.atUserIds = u"3"_s;
    ForumPublishReplyPostParam floor;
    floor.regionType = ForumRegionPostReply;
    floor.regionId = 5;
    ForumPublishReplyPostParam misplacedFloor;
    misplacedFloor.regionType = ForumRegionReplyComment;
    misplacedFloor.category = 1;
    ForumPublishReplyPostParam newsFloor;
    newsFloor.regionType = ForumRegionNewsComment;
    newsFloor.category = ForumPostCategoryPhoto;

    ForumEditTeamInfo edit;
    edit.teamId = 5;
    ForumEditTeamInfo editAll;
    editAll.teamId = 5;
    editAll.name = u"跑团"_s;
    editAll.categoryIds = QVariantList{1};
    editAll.tagIds = QVariantList{};
    editAll.intro = u""_s;
    editAll.avatarId = 3;
    ForumCategoryInfo category;
    category.categoryId = 4;

    const BodyCase cases[] = {
        {"a community post", community.JSONDictionary(),
         R"({"post_type": 2, "category": "text", "region_type": 16, "region_id": 42, "article": "今天跑步", "at_uids": "7,8",
             "location": "", "city": "", "latitude": 0, "longitude": 0, "title": "",
             "file": [{"fid": 900, "type": "image", "group": "", "name": "", "source": "", "desc": "", "size": 0, "ext": "",
                       "create_time": 0, "length": 0, "width": 0, "height": 0, "grid": 1}]})"},
        {"a post outside the publishable regions", newsHome.JSONDictionary(),
         R"({"post_type": 2, "category": null, "region_type": null, "region_id": 0, "article": "", "at_uids": "",
             "location": "", "city": "", "latitude": 0, "longitude": 0, "title": "", "file": []})"},
        {"a comment with its defaults", ForumPublishReplyParam().JSONDictionary(),
         R"({"post_type": 8, "region_type": 256, "region_id": 0, "content": "", "at_uids": "", "from_string": "",
             "location": "", "birthplace": "", "to_rid": 0})"},
        {"a news comment", newsComment.JSONDictionary(),
         R"({"post_type": 8, "region_type": 512, "region_id": 12, "content": "好", "at_uids": "3", "from_string": "",
             "location": "", "birthplace": "", "to_rid": 0})"},
        {"a floor of a post", floor.JSONDictionary(),
         R"({"post_type": 7, "category": "text", "region_type": 128, "region_id": 5, "article": "", "at_uids": "", "file": []})"},
        {"a floor with its defaults", ForumPublishReplyPostParam().JSONDictionary(),
         R"({"post_type": 7, "category": "text", "region_type": null, "region_id": 0, "article": "", "at_uids": "", "file": []})"},
        {"a floor in a comment region", misplacedFloor.JSONDictionary(),
         R"({"post_type": 7, "category": null, "region_type": null, "region_id": 0, "article": "", "at_uids": "", "file": []})"},
        {"a floor of a news item", newsFloor.JSONDictionary(),
         R"({"post_type": 7, "category": "photo", "region_type": 512, "region_id": 0, "article": "", "at_uids": "", "file": []})"},
        {"a new team", ForumCreateTeamInfo().JSONDictionary(),
         R"({"name": "", "category": [], "tags": [], "intro": "", "avatar": 0})"},
        {"a team change naming only the team", edit.JSONDictionary(),
         R"({"id": 5, "name": null, "category": null, "tags": null, "intro": null, "avatar": 0})"},
        {"a full team change", editAll.JSONDictionary(),
         R"({"id": 5, "name": "跑团", "category": [1], "tags": [], "intro": "", "avatar": 3})"},
        {"a new category", ForumCreateCategoryInfo().JSONDictionary(), R"({"name": "", "intro": "", "avatar": 0})"},
        {"a new tag", ForumCreateTagInfo().JSONDictionary(), R"({"name": ""})"},
        {"a category change", category.JSONDictionary(), R"({"id": 4, "name": null, "intro": null, "avatar": 0})"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wire(c.body), forumtest::json(c.expected).object());
    }
}

} // namespace
