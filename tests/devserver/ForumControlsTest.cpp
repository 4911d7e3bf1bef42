#include "ForumFixture.h"

using namespace devserver_test;
using namespace devserver_test::forum_seed;

namespace {

class ForumControlsTest : public ForumTest {
protected:
    QJsonObject act(const QJsonObject& body)
    {
        const HttpResult result = controls().postJson(QStringLiteral("/control/forum/act"), body);
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        return result.json();
    }
};

} // namespace

TEST_F(ForumControlsTest, TwentyFiveRepliesToOneCommentAtOnceAreEachCountedOnce)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    // 张磊 comments on a floor of the floor post; his reply box starts read.
    const QJsonObject floors = student.getJson(
        QStringLiteral("posts_list/region_type/128/region_id/%1/post_type/7/replys/0/page/1/size/1").arg(kFloorPost));
    const qint64 floor = floors.value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("tid")).toInteger();
    const qint64 comment = student
                               .json("POST", QStringLiteral("posts_post"),
                                     {{QStringLiteral("post_type"), 8}, {QStringLiteral("region_type"), 256},
                                      {QStringLiteral("region_id"), floor}, {QStringLiteral("content"), QStringLiteral("我的评论")}})
                               .value(QStringLiteral("rid"))
                               .toInteger();
    const int before = student.getJson(QStringLiteral("notify_comment/page/1/size/10")).value(QStringLiteral("total")).toInt();

    const QJsonObject done = act({{QStringLiteral("uid"), qint64(kWangGangUid)}, {QStringLiteral("action"), QStringLiteral("comment")},
                                  {QStringLiteral("region_id"), floor}, {QStringLiteral("to_rid"), comment},
                                  {QStringLiteral("content"), QStringLiteral("回复你")}, {QStringLiteral("times"), 25}});
    const QJsonArray ids = done.value(QStringLiteral("ids")).toArray();
    EXPECT_EQ(ids.size(), 25);
    QSet<qint64> distinct;
    for (const auto& id : ids)
        distinct.insert(id.toInteger());
    EXPECT_EQ(distinct.size(), 25);
    EXPECT_EQ(student.getJson(QStringLiteral("notify_counter")).value(QStringLiteral("reply")).toInt(), 25);
    const QJsonObject box = student.getJson(QStringLiteral("notify_comment/page/1/size/10"));
    EXPECT_EQ(box.value(QStringLiteral("total")).toInt(), before + 25);
    const QJsonObject newest = box.value(QStringLiteral("list")).toArray().at(0).toObject();
    EXPECT_EQ(newest.value(QStringLiteral("reply_info")).toObject().value(QStringLiteral("to_rid")).toInteger(), comment);
    EXPECT_EQ(newest.value(QStringLiteral("to_post_info")).toObject().value(QStringLiteral("rid")).toInteger(), comment);
}

TEST_F(ForumControlsTest, OneHundredTwentyPraisesByAnotherUserAtOnce)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    student.getJson(QStringLiteral("notify_praise/size/10"));
    const QJsonObject mine = student.getJson(QStringLiteral("posts_my/page/1/size/1"));
    const qint64 post = mine.value(QStringLiteral("posts")).toArray().at(0).toObject().value(QStringLiteral("tid")).toInteger();
    act({{QStringLiteral("uid"), qint64(kWangGangUid)}, {QStringLiteral("action"), QStringLiteral("praise")},
         {QStringLiteral("post_type"), 2}, {QStringLiteral("post_id"), post}, {QStringLiteral("times"), 120}});
    const QJsonObject counter = student.getJson(QStringLiteral("notify_counter"));
    EXPECT_EQ(counter.value(QStringLiteral("praise")).toInt(), 120);
    EXPECT_EQ(counter.value(QStringLiteral("latest_u")).toString(), QStringLiteral("praise"));
    // The post is praised by him once, whatever the badge says.
    const QJsonArray counts = student.get(QStringLiteral("posts_uia/post_type/2/post_id/%1").arg(post)).jsonArray();
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(student.getJson(QStringLiteral("praise_api_list/post_type/2/post_id/%1/size/50").arg(post)).value(QStringLiteral("total")).toInt(),
              counts.at(0).toObject().value(QStringLiteral("p")).toObject().value(QStringLiteral("num")).toInt());

    // Praises of a user's items go round them; mentions and publishing reach the boxes too.
    student.getJson(QStringLiteral("notify_at/page/1/size/10"));
    act({{QStringLiteral("uid"), qint64(kLiXiaotongUid)}, {QStringLiteral("action"), QStringLiteral("mention")},
         {QStringLiteral("to"), qint64(kStudentUid)}, {QStringLiteral("region_type"), 16}, {QStringLiteral("region_id"), 105},
         {QStringLiteral("article"), QStringLiteral("看这里")}, {QStringLiteral("times"), 3}});
    EXPECT_EQ(student.getJson(QStringLiteral("notify_counter")).value(QStringLiteral("mention")).toInt(), 3);
    const HttpResult unknown = controls().postJson(QStringLiteral("/control/forum/act"),
                                                   {{QStringLiteral("uid"), 999}, {QStringLiteral("action"), QStringLiteral("praise")},
                                                    {QStringLiteral("to"), qint64(kStudentUid)}});
    EXPECT_EQ(unknown.status, 404);
}

TEST_F(ForumControlsTest, PrefixScriptsCoverRoutesWithValuesInTheirPath)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QString list = QStringLiteral("posts_list/region_type/8/region_id/1/post_type/2/replys/0/size/5");
    struct Case {
        const char* what;
        QJsonObject script;
        int status;
        QByteArray contains;
    };
    const QJsonObject business{{QStringLiteral("code"), QStringLiteral("105010204")}, {QStringLiteral("msg"), QStringLiteral("原帖不存在")}};
    const QList<Case> cases{
        {"404", {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("no")}}}}, 404, "no"},
        {"500", {{QStringLiteral("status"), 500}, {QStringLiteral("body"), QStringLiteral("oops")}}, 500, "oops"},
        {"business error", {{QStringLiteral("body"), business}}, 200, "105010204"},
        {"stall", {{QStringLiteral("stallMs"), 50}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("total"), 0}}}}, 200, "\"total\":0"},
        // The client tries a GET again on a reset kept-alive connection: reset every try.
        {"reset", {{QStringLiteral("fault"), QStringLiteral("reset")}, {QStringLiteral("times"), 10}}, 0, {}},
    };
    for (const Case& test : cases) {
        QJsonObject script = test.script;
        script.insert(QStringLiteral("path"), QStringLiteral("/mg/api/aid/posts_list/"));
        script.insert(QStringLiteral("prefix"), true);
        control(QStringLiteral("/control/script"), script);
        const HttpResult scripted = student.get(list);
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what << ": " << scripted.body.toStdString();
        if (test.status == 0) {
            EXPECT_NE(scripted.error, QNetworkReply::NoError) << test.what;
            control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/mg/api/aid/posts_list/")},
                                                        {QStringLiteral("prefix"), true}, {QStringLiteral("times"), 0}});
        }
        // Used up: the route answers itself again.
        EXPECT_EQ(student.getJson(list).value(QStringLiteral("total")).toInt(), 25) << test.what;
    }
    // An exact script wins over a prefix one; both are counted as their paths.
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/mg/api/aid/")},
                                                {QStringLiteral("prefix"), true}, {QStringLiteral("status"), 503},
                                                {QStringLiteral("times"), 5}});
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/mg/api/aid/notify_counter")},
                                                {QStringLiteral("status"), 418}});
    EXPECT_EQ(student.get(QStringLiteral("notify_counter")).status, 418);
    EXPECT_EQ(student.get(QStringLiteral("notify_counter")).status, 503);
    EXPECT_EQ(student.get(list).status, 503);
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/mg/api/aid/")},
                                                {QStringLiteral("prefix"), true}, {QStringLiteral("times"), 0}});
    EXPECT_EQ(student.get(QStringLiteral("notify_counter")).status, 200);
    EXPECT_EQ(count(QStringLiteral("/mg/api/aid/notify_counter")), 3);
}

TEST_F(ForumControlsTest, DeleteAsOwnerDecideTeamsAndLatency)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    forumControl(QStringLiteral("delete"), {{QStringLiteral("post_type"), 2}, {QStringLiteral("post_id"), qint64(kFloorPost)}});
    EXPECT_EQ(student.getJson(QStringLiteral("posts_detail/post_type/2/post_id/%1").arg(kFloorPost)).value(QStringLiteral("code")),
              QStringLiteral("105010204"));
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/forum/delete"),
                                  {{QStringLiteral("post_type"), 2}, {QStringLiteral("post_id"), qint64(kFloorPost)}})
                  .status,
              409);

    forumControl(QStringLiteral("team"), {{QStringLiteral("id"), qint64(kPendingTeam)}, {QStringLiteral("approve"), true}});
    EXPECT_EQ(student.getJson(QStringLiteral("team_info?id=%1").arg(kPendingTeam)).value(QStringLiteral("succ_count")).toInt(), 1);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/forum/team"), {{QStringLiteral("id"), qint64(kPendingTeam)}}).status, 409);

    forumControl(QStringLiteral("latency"), {{QStringLiteral("group"), QStringLiteral("boxes")}, {QStringLiteral("ms"), 20}});
    EXPECT_EQ(student.get(QStringLiteral("notify_counter")).status, 200);
    forumControl(QStringLiteral("latency"), {{QStringLiteral("group"), QStringLiteral("all")}, {QStringLiteral("ms"), 0}});
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/forum/latency"), {{QStringLiteral("group"), QStringLiteral("nope")},
                                                                            {QStringLiteral("ms"), 1}})
                  .status,
              400);
}
