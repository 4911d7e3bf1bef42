#include "ClientSmileyCodes.h"
#include "ForumFixture.h"

#include <functional>

using namespace devserver_test;
using namespace devserver_test::forum_seed;

namespace {

QJsonObject postBody(int regionType, quint64 regionId, const QString& article, const QJsonArray& files = {},
                     const QString& atUids = {})
{
    return QJsonObject{{QStringLiteral("post_type"), 2},       {QStringLiteral("category"), files.isEmpty() ? QStringLiteral("text") : QStringLiteral("photo")},
                       {QStringLiteral("region_type"), regionType}, {QStringLiteral("region_id"), qint64(regionId)},
                       {QStringLiteral("article"), article},   {QStringLiteral("at_uids"), atUids},
                       {QStringLiteral("location"), QStringLiteral("")},       {QStringLiteral("city"), QStringLiteral("")},
                       {QStringLiteral("latitude"), 0},        {QStringLiteral("longitude"), 0},
                       {QStringLiteral("title"), QStringLiteral("")},          {QStringLiteral("file"), files}};
}

QJsonObject floorBody(quint64 postId, const QString& article, const QString& atUids = {})
{
    return QJsonObject{{QStringLiteral("post_type"), 7},        {QStringLiteral("category"), QStringLiteral("text")},
                       {QStringLiteral("region_type"), 128},    {QStringLiteral("region_id"), qint64(postId)},
                       {QStringLiteral("article"), article},    {QStringLiteral("at_uids"), atUids},
                       {QStringLiteral("file"), QJsonArray()}};
}

QJsonObject commentBody(int regionType, quint64 regionId, const QString& content, quint64 toRid = 0)
{
    return QJsonObject{{QStringLiteral("post_type"), 8},          {QStringLiteral("region_type"), regionType},
                       {QStringLiteral("region_id"), qint64(regionId)}, {QStringLiteral("content"), content},
                       {QStringLiteral("at_uids"), QStringLiteral("")},           {QStringLiteral("from_string"), QStringLiteral("")},
                       {QStringLiteral("location"), QStringLiteral("")},          {QStringLiteral("birthplace"), QStringLiteral("")},
                       {QStringLiteral("to_rid"), qint64(toRid)}};
}

QJsonArray twoPictures()
{
    return QJsonArray{QJsonObject{{QStringLiteral("fid"), 10001}, {QStringLiteral("type"), QStringLiteral("image")}},
                      QJsonObject{{QStringLiteral("fid"), 10002}, {QStringLiteral("type"), QStringLiteral("image")}}};
}

class ForumPostsTest : public ForumTest {};

} // namespace

TEST_F(ForumPostsTest, EveryForumRouteChecksTheIdentityFields)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient other = forumAs(kWangGangNumber, kWangGangUid);
    const QJsonArray endpoints = controls().get(QStringLiteral("/control/endpoints")).json().value(QStringLiteral("main")).toArray();
    struct Case {
        const char* what;
        TestHttpClient::Headers headers;
        int status;
    };
    const QList<Case> cases{
        {"no SID", student.headers("SID"), 401},
        {"unknown SID", student.headers("SID", "no-such-session"), 401},
        {"another user's CUID", student.headers("CUID", QByteArray::number(kWangGangUid)), 403},
        {"no CUID", student.headers("CUID"), 403},
        {"wrong APIKEY", student.headers("APIKEY", "other"), 403},
        {"wrong CLIENTTYPE", student.headers("CLIENTTYPE", "android"), 403},
        {"no TAGID", student.headers("TAGID"), 403},
        {"CUID of the other session", other.headers("CUID", QByteArray::number(kStudentUid)), 403},
    };
    int visited = 0;
    for (const auto& value : endpoints) {
        const QJsonObject endpoint = value.toObject();
        // The relation and microblog services' header identity has rules of its own
        // (RelationsTest, MicroblogTest): only the forum's routes are visited.
        const QString name = endpoint.value(QStringLiteral("path")).toString();
        if (!endpoint.value(QStringLiteral("identity")).toBool() || !name.startsWith(QLatin1String("/mg/api/aid/")))
            continue;
        const QByteArray method = endpoint.value(QStringLiteral("method")).toString().toLatin1();
        const QString path = endpoint.value(QStringLiteral("path")).toString()
                           + (endpoint.value(QStringLiteral("prefix")).toBool() ? QStringLiteral("post_id/1") : QString());
        for (const Case& test : cases) {
            const HttpResult result = http().send(method, path, "{}", test.headers);
            EXPECT_EQ(result.status, test.status) << method.toStdString() << " " << path.toStdString() << ": " << test.what;
            EXPECT_TRUE(result.hasMessage()) << path.toStdString();
        }
        // A session cookie alone opens none of them.
        const HttpResult cookie = http().send(method, path, "{}", TestHttpClient::sessionCookie(
                                                                      jobNumberLogin(kStudentNumber, QStringLiteral("tv100001"))));
        EXPECT_EQ(cookie.status, 401) << path.toStdString();
        ++visited;
    }
    EXPECT_GE(visited, 30);
}

TEST_F(ForumPostsTest, PublishedPostFloorAndCommentComeBackInDetailAndLists)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient other = forumAs(kWangGangNumber, kWangGangUid);
    const QJsonObject post = student.json("POST", QStringLiteral("posts_post"),
                                          postBody(16, 102, QStringLiteral("两张图 <M 100002>@王刚</M>"), twoPictures(),
                                                   QStringLiteral("100002")));
    const quint64 postId = quint64(post.value(QStringLiteral("tid")).toInteger());
    ASSERT_GT(postId, 0u);
    EXPECT_EQ(post.value(QStringLiteral("file_info")).toArray().size(), 2);
    EXPECT_EQ(post.value(QStringLiteral("category")).toString(), QStringLiteral("photo"));
    EXPECT_EQ(post.value(QStringLiteral("user_info")).toObject().value(QStringLiteral("nickname")).toString(), QStringLiteral("张磊"));
    EXPECT_EQ(post.value(QStringLiteral("scope")).toObject().value(QStringLiteral("type")).toInt(), 16);
    EXPECT_EQ(post.value(QStringLiteral("scope")).toObject().value(QStringLiteral("role")).toInt(), 2); // he created 102

    const QJsonObject floor = other.json("POST", QStringLiteral("posts_post"), floorBody(postId, QStringLiteral("一楼")));
    const quint64 floorId = quint64(floor.value(QStringLiteral("tid")).toInteger());
    EXPECT_EQ(floor.value(QStringLiteral("root_tid")).toInteger(), qint64(postId));
    EXPECT_EQ(floor.value(QStringLiteral("floor")).toInt(), 1);
    const QJsonObject comment = other.json("POST", QStringLiteral("posts_post"), commentBody(256, floorId, QStringLiteral("评论")));
    EXPECT_EQ(comment.value(QStringLiteral("oid")).toInteger(), qint64(floorId));
    EXPECT_EQ(comment.value(QStringLiteral("content")).toString(), QStringLiteral("评论"));
    EXPECT_GT(comment.value(QStringLiteral("rid")).toInteger(), qint64(floorId));

    const QJsonObject detail = student.getJson(QStringLiteral("posts_detail/post_type/2/post_id/%1").arg(postId));
    EXPECT_EQ(detail.value(QStringLiteral("replys")).toInt(), 2) << "the floor and its comment";
    EXPECT_EQ(detail.value(QStringLiteral("article")).toString(), QStringLiteral("两张图 <M 100002>@王刚</M>"));
    const QJsonObject floors = student.getJson(
        QStringLiteral("posts_list/region_type/128/region_id/%1/post_type/7/replys/2/page/1/size/10").arg(postId));
    ASSERT_EQ(ids(floors), QList<quint64>{floorId});
    EXPECT_EQ(floors.value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("reply_info")).toArray().size(), 1);
    const QJsonObject region = student.getJson(QStringLiteral("posts_list/region_type/16/region_id/102/post_type/2/replys/2/size/10"));
    EXPECT_EQ(ids(region).value(0), postId);
    EXPECT_EQ(region.value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("post_info")).toArray().size(), 1);
}

// The client pages a post's floors and a floor's comments by count and appends what it
// publishes at the end, and raises a post's count for a floor and for a comment alike: pages by
// number run oldest first, embedded answers newest first, and "replys" counts both kinds.
TEST_F(ForumPostsTest, FloorsPageOldestFirstAndAPostCountsItsFloorsWithTheirComments)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const auto floorNumbers = [](const QJsonObject& page) {
        QList<int> numbers;
        for (const auto& value : page.value(QStringLiteral("data")).toArray())
            numbers << value.toObject().value(QStringLiteral("floor")).toInt();
        return numbers;
    };
    const QString floors = QStringLiteral("posts_list/region_type/128/region_id/%1/post_type/7/replys/0/page/%2/size/10");
    EXPECT_EQ(floorNumbers(student.getJson(floors.arg(kFloorPost).arg(1))), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(floorNumbers(student.getJson(floors.arg(kFloorPost).arg(2))), (QList<int>{11, 12}));

    // 12 floors holding 0, 1, 2 and 5 comments in turn.
    const QJsonObject post = student.getJson(QStringLiteral("posts_detail/post_type/2/post_id/%1").arg(kFloorPost));
    EXPECT_EQ(post.value(QStringLiteral("replys")).toInt(), 12 + 3 * (0 + 1 + 2 + 5));

    const quint64 floor = quint64(student.json("POST", QStringLiteral("posts_post"), floorBody(kFloorPost, QStringLiteral("十三楼")))
                                      .value(QStringLiteral("tid"))
                                      .toInteger());
    QList<quint64> comments;
    for (const QString& text : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")})
        comments << quint64(student.json("POST", QStringLiteral("posts_post"), commentBody(256, floor, text))
                                .value(QStringLiteral("rid"))
                                .toInteger());
    EXPECT_EQ(student.getJson(QStringLiteral("posts_detail/post_type/2/post_id/%1").arg(kFloorPost)).value(QStringLiteral("replys")).toInt(),
              36 + 1 + 3);
    EXPECT_EQ(student.getJson(QStringLiteral("posts_detail/post_type/7/post_id/%1").arg(floor)).value(QStringLiteral("replys")).toInt(), 3);
    const QJsonObject byPage = student.getJson(QStringLiteral("posts_list/region_type/256/region_id/%1/post_type/8/page/1/size/10").arg(floor));
    EXPECT_EQ(ids(byPage, QStringLiteral("data"), QStringLiteral("rid")), comments);
    const QJsonObject byTime = student.getJson(QStringLiteral("posts_list/region_type/256/region_id/%1/post_type/8/size/10").arg(floor));
    EXPECT_EQ(ids(byTime, QStringLiteral("data"), QStringLiteral("rid")), (QList<quint64>{comments[2], comments[1], comments[0]}));
    const QJsonObject lastPage = student.getJson(
        QStringLiteral("posts_list/region_type/128/region_id/%1/post_type/7/replys/2/page/2/size/10").arg(kFloorPost));
    const QJsonArray lastFloors = lastPage.value(QStringLiteral("data")).toArray();
    ASSERT_EQ(lastFloors.size(), 3);
    EXPECT_EQ(quint64(lastFloors.at(2).toObject().value(QStringLiteral("tid")).toInteger()), floor);
    EXPECT_EQ(ids(lastFloors.at(2).toObject(), QStringLiteral("reply_info"), QStringLiteral("rid")),
              (QList<quint64>{comments[2], comments[1]}))
        << "a floor's newest comments, newest first";
}

TEST_F(ForumPostsTest, PublishRefusesWhatDoesNotHoldTogether)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    struct Case {
        const char* what;
        QJsonObject body;
        int status;
        QString code;
    };
    QJsonObject wrongCategory = postBody(16, 102, QStringLiteral("x"));
    wrongCategory.insert(QStringLiteral("category"), QStringLiteral("poem"));
    QJsonObject textId = postBody(16, 102, QStringLiteral("x"));
    textId.insert(QStringLiteral("region_id"), QStringLiteral("102"));
    const QList<Case> cases{
        {"empty post", postBody(16, 102, QStringLiteral("  ")), 200, QStringLiteral("105010304")},
        {"unknown community", postBody(16, 999, QStringLiteral("x")), 200, QStringLiteral("105010401")},
        {"pending team", postBody(8, kPendingTeam, QStringLiteral("x")), 200, QStringLiteral("105010401")},
        {"post in a floor region", postBody(128, 10001, QStringLiteral("x")), 400, {}},
        {"category outside the table", wrongCategory, 400, {}},
        {"id as text", textId, 400, {}},
        {"floor of a comment id", floorBody(99999999, QStringLiteral("x")), 200, QStringLiteral("105010204")},
        {"comment on a news item gone", commentBody(512, 10001, QStringLiteral("x")), 200, QStringLiteral("105010202")},
    };
    for (const Case& test : cases) {
        const HttpResult result = student.post(QStringLiteral("posts_post"), test.body);
        EXPECT_EQ(result.status, test.status) << test.what << ": " << result.body.toStdString();
        if (test.status == 200) {
            EXPECT_EQ(result.json().value(QStringLiteral("code")).toString(), test.code) << test.what;
        } else {
            EXPECT_TRUE(result.hasMessage()) << test.what;
        }
    }
    EXPECT_EQ(student.getJson(QStringLiteral("posts_my/page/1/size/50")).value(QStringLiteral("total")).toInt(), 12);
}

TEST_F(ForumPostsTest, DeleteRulesFollowAuthorshipAndScopeRoles)
{
    // 张磊 created community 102, manages 103 and is a plain member of 105 and 113; 王刚 and
    // 李晓彤 have no role in 113.
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient wang = forumAs(kWangGangNumber, kWangGangUid);
    const ForumTestClient li = forumAs(kLiXiaotongNumber, kLiXiaotongUid);
    auto publish = [](const ForumTestClient& as, const QJsonObject& body) {
        return quint64(as.json("POST", QStringLiteral("posts_post"), body).value(QStringLiteral("tid")).toInteger());
    };
    auto comment = [](const ForumTestClient& as, quint64 floor) {
        return quint64(as.json("POST", QStringLiteral("posts_post"), commentBody(256, floor, QStringLiteral("c")))
                           .value(QStringLiteral("rid"))
                           .toInteger());
    };
    struct Case {
        const char* what;
        const ForumTestClient* deleter;
        int type;
        std::function<quint64()> make;
        bool allowed;
    };
    const QList<Case> cases{
        {"the author of a post", &wang, 2, [&] { return publish(wang, postBody(16, 102, QStringLiteral("p"))); }, true},
        {"a stranger to a post", &li, 2, [&] { return publish(wang, postBody(16, 102, QStringLiteral("p"))); }, false},
        {"the creator of its community", &student, 2, [&] { return publish(wang, postBody(16, 102, QStringLiteral("p"))); }, true},
        {"a manager of its community", &student, 2, [&] { return publish(wang, postBody(16, 103, QStringLiteral("p"))); }, true},
        {"a plain member of its community", &student, 2, [&] { return publish(wang, postBody(16, 105, QStringLiteral("p"))); }, false},
        {"the post's author deletes a floor", &student, 7,
         [&] { return publish(wang, floorBody(publish(student, postBody(16, 113, QStringLiteral("p"))), QStringLiteral("f"))); }, true},
        {"a stranger deletes a floor", &li, 7,
         [&] { return publish(wang, floorBody(publish(student, postBody(16, 113, QStringLiteral("p"))), QStringLiteral("f"))); }, false},
        {"the post's author deletes a comment", &student, 8,
         [&] {
             return comment(wang, publish(wang, floorBody(publish(student, postBody(16, 113, QStringLiteral("p"))), QStringLiteral("f"))));
         },
         true},
        {"the comment's author", &wang, 8,
         [&] {
             return comment(wang, publish(li, floorBody(publish(li, postBody(16, 113, QStringLiteral("p"))), QStringLiteral("f"))));
         },
         true},
        {"a stranger deletes a comment", &student, 8,
         [&] {
             return comment(wang, publish(li, floorBody(publish(li, postBody(8, 20, QStringLiteral("p"))), QStringLiteral("f"))));
         },
         false},
    };
    for (const Case& test : cases) {
        const quint64 id = test.make();
        ASSERT_GT(id, 0u) << test.what;
        const HttpResult result = test.deleter->del(QStringLiteral("posts_delete/post_type/%1/post_id/%2").arg(test.type).arg(id));
        ASSERT_EQ(result.status, 200) << test.what;
        EXPECT_EQ(result.json().contains(QStringLiteral("code")), !test.allowed) << test.what << ": " << result.body.toStdString();
        if (!test.allowed) {
            EXPECT_EQ(result.json().value(QStringLiteral("code")).toString(), QStringLiteral("105010301")) << test.what;
        }
        const QString detailType = test.type == 8 ? QStringLiteral("7") : QString::number(test.type);
        if (test.type != 8) {
            const QJsonObject detail = student.getJson(QStringLiteral("posts_detail/post_type/%1/post_id/%2").arg(detailType).arg(id));
            EXPECT_EQ(detail.value(QStringLiteral("code")).toString(), test.allowed ? QStringLiteral("105010204") : QString())
                << test.what;
        }
    }
}

TEST_F(ForumPostsTest, AnIdAskedAsAnotherKindFindsNothingAndDeletesNothing)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient wang = forumAs(kWangGangNumber, kWangGangUid);
    const quint64 post = quint64(student.json("POST", QStringLiteral("posts_post"), postBody(16, 102, QStringLiteral("p")))
                                     .value(QStringLiteral("tid"))
                                     .toInteger());
    const quint64 floor = quint64(wang.json("POST", QStringLiteral("posts_post"), floorBody(post, QStringLiteral("f")))
                                      .value(QStringLiteral("tid"))
                                      .toInteger());
    const quint64 comment = quint64(wang.json("POST", QStringLiteral("posts_post"), commentBody(256, floor, QStringLiteral("c")))
                                        .value(QStringLiteral("rid"))
                                        .toInteger());
    for (const QString& path : {QStringLiteral("posts_delete/post_type/7/post_id/%1").arg(comment),
                                QStringLiteral("posts_delete/post_type/2/post_id/%1").arg(floor),
                                QStringLiteral("posts_delete/post_type/8/post_id/%1").arg(post)}) {
        EXPECT_EQ(student.json("DELETE", path).value(QStringLiteral("code")).toString(), QStringLiteral("105010204")) << path.toStdString();
    }
    EXPECT_EQ(student.getJson(QStringLiteral("posts_detail/post_type/7/post_id/%1").arg(comment)).value(QStringLiteral("code")),
              QStringLiteral("105010204"));
    const QJsonObject comments = student.getJson(
        QStringLiteral("posts_list/region_type/256/region_id/%1/post_type/8/page/1/size/10").arg(floor));
    EXPECT_EQ(ids(comments, QStringLiteral("data"), QStringLiteral("rid")), QList<quint64>{comment});

    // Deleting the post takes its floor and comment with it.
    EXPECT_FALSE(student.json("DELETE", QStringLiteral("posts_delete/post_type/2/post_id/%1").arg(post)).contains(QStringLiteral("code")));
    EXPECT_EQ(student.getJson(QStringLiteral("posts_detail/post_type/7/post_id/%1").arg(floor)).value(QStringLiteral("code")),
              QStringLiteral("105010204"));
}

TEST_F(ForumPostsTest, RegionsPageByTimeToAnEmptyPage)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    struct Case {
        QString path;
        int size;
        QList<int> pages;
    };
    const QList<Case> cases{
        {QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/2/"), 10, {10, 10, 5, 0}},
        {QStringLiteral("posts_list/region_type/16/region_id/101/post_type/2/replys/0/"), 20, {20, 5, 0}},
        {QStringLiteral("posts_list/region_type/256/region_id/%1/post_type/8/"), 2, {2, 2, 1, 0}},
    };
    // The fourth floor of the floor post holds five comments.
    const QJsonObject floors = student.getJson(
        QStringLiteral("posts_list/region_type/128/region_id/%1/post_type/7/replys/5/page/1/size/20").arg(kFloorPost));
    ASSERT_EQ(floors.value(QStringLiteral("total")).toInt(), 12);
    quint64 fiveComments = 0;
    QList<int> embedded;
    for (const auto& value : floors.value(QStringLiteral("data")).toArray()) {
        const int count = int(value.toObject().value(QStringLiteral("reply_info")).toArray().size());
        embedded.append(count);
        if (count == 5)
            fiveComments = quint64(value.toObject().value(QStringLiteral("tid")).toInteger());
    }
    EXPECT_EQ(embedded.count(5), 3);
    EXPECT_EQ(embedded.count(0), 3);
    for (const Case& test : cases) {
        const QString path = test.path.contains(QStringLiteral("%1")) ? test.path.arg(fiveComments) : test.path;
        EXPECT_EQ(pageSizesByTime(student, path, test.size), test.pages) << path.toStdString();
    }
    // Every page newest first, strictly older than the one before.
    const QJsonObject first = student.getJson(QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/0/size/10"));
    const QJsonObject second = student.getJson(QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/0/max_ts/%1/size/10")
                                                   .arg(first.value(QStringLiteral("min_ts")).toInteger()));
    EXPECT_LT(second.value(QStringLiteral("max_ts")).toInteger(), first.value(QStringLiteral("min_ts")).toInteger());
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), 25);
}

TEST_F(ForumPostsTest, MalformedPathsAreRefusedWith400)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    for (const QString& path : {QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/2/size/0"),
                                QStringLiteral("posts_list/region_type/8/region_id/1/post_type/7/replys/2/size/10"),
                                QStringLiteral("posts_list/region_type/3/region_id/1/size/10"),
                                QStringLiteral("posts_list/region_type/8/region_id/x/post_type/2/replys/2/size/10"),
                                QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/2/size/10/extra/1"),
                                QStringLiteral("posts_list/region_type/256/region_id/1/post_type/8/page/1/max_ts/5/size/10"),
                                QStringLiteral("posts_detail/post_type/8/post_id/10001"),
                                QStringLiteral("posts_detail/post_type/2/post_id/-1"),
                                QStringLiteral("posts_hots/page/0/size/10/replys/2"),
                                QStringLiteral("posts_rss/size/10/active_lt/5/active_gt/3/replys/2"),
                                QStringLiteral("posts_my/page/1")}) {
        const HttpResult result = student.get(path);
        EXPECT_EQ(result.status, 400) << path.toStdString() << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << path.toStdString();
    }
}

TEST_F(ForumPostsTest, HotPostsPageUnderOneGhostVersion)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject first = student.getJson(QStringLiteral("posts_hots/page/1/size/10/replys/2"));
    const qint64 version = first.value(QStringLiteral("ghost_v")).toInteger();
    ASSERT_GT(version, 0);
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), 25);
    QList<int> sizes;
    QList<quint64> all;
    double lastHeat = 1e9;
    for (int page = 1; page <= 4; ++page) {
        const QJsonObject reply = student.getJson(QStringLiteral("posts_hots/ghost_v/%1/page/%2/size/10/replys/2").arg(version).arg(page));
        sizes.append(int(reply.value(QStringLiteral("posts")).toArray().size()));
        all += ids(reply, QStringLiteral("posts"));
        for (const auto& post : reply.value(QStringLiteral("posts")).toArray()) {
            EXPECT_LE(post.toObject().value(QStringLiteral("heat")).toDouble(), lastHeat);
            lastHeat = post.toObject().value(QStringLiteral("heat")).toDouble();
        }
    }
    EXPECT_EQ(sizes, (QList<int>{10, 10, 5, 0}));
    EXPECT_EQ(QSet<quint64>(all.cbegin(), all.cend()).size(), 25);
}

TEST_F(ForumPostsTest, SubscribedPostsPageBothWays)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject first = student.getJson(QStringLiteral("posts_rss/size/10/replys/2"));
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), 33);
    QList<quint64> seen = ids(first, QStringLiteral("posts"), QStringLiteral("active"));
    qint64 oldest = first.value(QStringLiteral("min_active")).toInteger();
    int pages = 1;
    while (true) {
        const QJsonObject older = student.getJson(QStringLiteral("posts_rss/size/10/active_lt/%1/replys/2").arg(oldest));
        const auto posts = older.value(QStringLiteral("posts")).toArray();
        if (posts.isEmpty())
            break;
        EXPECT_LT(older.value(QStringLiteral("max_active")).toInteger(), oldest);
        oldest = older.value(QStringLiteral("min_active")).toInteger();
        seen += ids(older, QStringLiteral("posts"), QStringLiteral("active"));
        ++pages;
    }
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(seen.size(), 33);
    // A post of a joined community after the first page: newer than its newest activity.
    const ForumTestClient wang = forumAs(kWangGangNumber, kWangGangUid);
    EXPECT_EQ(student.getJson(QStringLiteral("posts_nums")).value(QStringLiteral("total")).toInt(), 0);
    const QJsonObject fresh = wang.json("POST", QStringLiteral("posts_post"), postBody(16, 105, QStringLiteral("新帖")));
    const QJsonObject newer = student.getJson(
        QStringLiteral("posts_rss/size/10/active_gt/%1/replys/2").arg(first.value(QStringLiteral("max_active")).toInteger()));
    ASSERT_EQ(newer.value(QStringLiteral("posts")).toArray().size(), 1);
    EXPECT_EQ(newer.value(QStringLiteral("posts")).toArray().at(0).toObject().value(QStringLiteral("post")).toObject().value(QStringLiteral("tid")),
              fresh.value(QStringLiteral("tid")));
    EXPECT_EQ(student.getJson(QStringLiteral("posts_nums")).value(QStringLiteral("total")).toInt(), 1);
    // A post of a community he has not joined is not his.
    wang.json("POST", QStringLiteral("posts_post"), postBody(16, kBigCommunity, QStringLiteral("别处")));
    EXPECT_EQ(student.getJson(QStringLiteral("posts_rss/size/50/replys/0")).value(QStringLiteral("total")).toInt(), 34);
}

TEST_F(ForumPostsTest, OwnListsAndTheCityAndChoiceFeeds)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    struct Case {
        QString path;
        int total;
    };
    const QList<Case> cases{
        {QStringLiteral("posts_my/page/1/size/10"), 12},
        {QStringLiteral("posts_my_reply/page/1/size/10"), 4},
        {QStringLiteral("posts_great/page/1/size/10"), 17},
        {QStringLiteral("posts_city/page/1/size/10/city/%1").arg(ForumTestClient::escape(QStringLiteral("厦门"))), 38},
        {QStringLiteral("posts_community_hot/id/101/page/1/size/5"), 25},
    };
    for (const Case& test : cases) {
        const QJsonObject page = student.getJson(test.path);
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), test.total) << test.path.toStdString();
        EXPECT_EQ(page.value(QStringLiteral("count")).toInt(), std::min(test.total, test.path.contains(QStringLiteral("size/5")) ? 5 : 10))
            << test.path.toStdString();
    }
    const QJsonObject replies = student.getJson(QStringLiteral("posts_my_reply/page/1/size/10"));
    const QJsonObject first = replies.value(QStringLiteral("posts")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("type")).toString(), QStringLiteral("c"));
    EXPECT_EQ(first.value(QStringLiteral("my_posts")).toObject().value(QStringLiteral("user_info")).toObject().value(QStringLiteral("uid")),
              qint64(kStudentUid));
}

TEST_F(ForumPostsTest, SeededPostsNameOnlySmileysOfTheClientsTable)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject page = student.getJson(QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/0/size/25"));
    const ClientSmileyCodes smileys = ClientSmileyCodes::of(page.value(QStringLiteral("data")));
    ASSERT_FALSE(smileys.codes.isEmpty()) << "the seeded posts carry smileys";
    EXPECT_TRUE(smileys.unknown.isEmpty()) << smileys.unknown.join(u' ').toStdString() << ": no smileys the client knows";
}
