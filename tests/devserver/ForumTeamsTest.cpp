#include "ForumFixture.h"

using namespace devserver_test;
using namespace devserver_test::forum_seed;

namespace {

class ForumTeamsTest : public ForumTest {
protected:
    static QJsonObject newTeam(const QString& name, quint64 category)
    {
        return QJsonObject{{QStringLiteral("name"), name},
                           {QStringLiteral("category"), QJsonArray{qint64(category)}},
                           {QStringLiteral("tags"), QJsonArray{1, 2}},
                           {QStringLiteral("intro"), QStringLiteral("新队伍")},
                           {QStringLiteral("avatar"), 10001}};
    }
    static QList<quint64> teamIds(const QJsonObject& page) { return ids(page, QStringLiteral("list"), QStringLiteral("id")); }
};

} // namespace

TEST_F(ForumTeamsTest, TagsCategoriesAndTheStudentsTeams)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    QList<int> tagPages;
    for (int page = 1; page <= 3; ++page) {
        const QJsonObject reply = student.getJson(QStringLiteral("get_team_tags?page=%1&size=10").arg(page));
        EXPECT_EQ(reply.value(QStringLiteral("total")).toInt(), 25);
        tagPages.append(int(reply.value(QStringLiteral("list")).toArray().size()));
    }
    EXPECT_EQ(tagPages, (QList<int>{10, 10, 5}));
    struct Case {
        QString path;
        int total;
    };
    const QList<Case> cases{
        {QStringLiteral("get_team_category?page=1&size=10"), 12},
        {QStringLiteral("team_kinds?category=1&page=1&size=10"), 15},
        {QStringLiteral("team_following?page=1&size=10"), 14},
        {QStringLiteral("team_my?page=1&size=10"), 3},
        {QStringLiteral("team_lists?status=0&page=1&size=10"), 1},
        {QStringLiteral("team_lists?status=1&page=1&size=50"), 39},
        {QStringLiteral("team_followers?id=1&page=1&size=10"), 7},
    };
    for (const Case& test : cases)
        EXPECT_EQ(student.getJson(test.path).value(QStringLiteral("total")).toInt(), test.total) << test.path.toStdString();
    const QJsonArray managed = student.getJson(QStringLiteral("team_my?page=1&size=10")).value(QStringLiteral("list")).toArray();
    QList<int> roles;
    for (const auto& team : managed)
        roles.append(team.toObject().value(QStringLiteral("grade")).toInt());
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, (QList<int>{2, 2, 3}));
}

TEST_F(ForumTeamsTest, DetailsOfSeveralTeamsNameTheOnesNotDelivered)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject reply = student.getJson(QStringLiteral("team_info?id=5,9"));
    EXPECT_EQ(reply.value(QStringLiteral("succ_count")).toInt(), 1);
    EXPECT_EQ(reply.value(QStringLiteral("fail_list")).toArray(), QJsonArray{9});
    const QJsonObject team = reply.value(QStringLiteral("succ_list")).toArray().at(0).toObject();
    EXPECT_EQ(team.value(QStringLiteral("id")).toInt(), 5);
    EXPECT_TRUE(team.value(QStringLiteral("category")).toArray().at(0).isObject());
    EXPECT_EQ(team.value(QStringLiteral("tags")).toArray().size(), 2);
    EXPECT_EQ(student.getJson(QStringLiteral("team_info?id=3")).value(QStringLiteral("succ_list")).toArray().at(0).toObject().value(
                  QStringLiteral("name")),
              QStringLiteral("R&D/机器人协会"));
    EXPECT_EQ(student.getJson(QStringLiteral("team_info?id=%1").arg(kPendingTeam)).value(QStringLiteral("fail_count")).toInt(), 1);
    EXPECT_EQ(student.get(QStringLiteral("team_info?id=5,,9")).status, 400);
}

TEST_F(ForumTeamsTest, ANewTeamWaitsForApprovalThenIsListed)
{
    forumControl(QStringLiteral("team"), {{QStringLiteral("approvalDelayMs"), 0}});
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient admin = forumAs(kAdministratorNumber, kAdministratorUid);
    const QJsonObject created = student.json("POST", QStringLiteral("team_create"), newTeam(QStringLiteral("新的社团"), 1));
    const qint64 id = created.value(QStringLiteral("id")).toInteger();
    ASSERT_GT(id, 41);
    auto listed = [&] {
        return teamIds(student.getJson(QStringLiteral("team_kinds?category=1&page=1&size=50"))).contains(quint64(id));
    };
    EXPECT_FALSE(listed());
    EXPECT_TRUE(teamIds(student.getJson(QStringLiteral("team_lists?status=0&page=1&size=10"))).contains(quint64(id)));
    EXPECT_EQ(student.getJson(QStringLiteral("team_info?id=%1").arg(id)).value(QStringLiteral("fail_count")).toInt(), 1);

    // Only an administrator decides.
    const QString approve = QStringLiteral("team_approval?id=%1&approval_action=1&approval_info=ok").arg(id);
    EXPECT_EQ(student.getJson(approve).value(QStringLiteral("code")).toString(), QStringLiteral("105010403"));
    EXPECT_FALSE(admin.getJson(approve).contains(QStringLiteral("code")));
    EXPECT_EQ(admin.getJson(approve).value(QStringLiteral("code")).toString(), QStringLiteral("105010405"));
    EXPECT_TRUE(listed());
    EXPECT_TRUE(teamIds(student.getJson(QStringLiteral("team_my?page=1&size=10"))).contains(quint64(id)));

    // The name is taken in its category now, not in another.
    const HttpResult taken = student.post(QStringLiteral("team_create"), newTeam(QStringLiteral("新的社团"), 1));
    EXPECT_EQ(taken.json().value(QStringLiteral("code")).toString(), QStringLiteral("105010402"));
    EXPECT_EQ(taken.json().value(QStringLiteral("msg")).toString(), QStringLiteral("该类型群名称已被使用"));
    EXPECT_EQ(student.post(QStringLiteral("team_create"), newTeam(QStringLiteral("篮球社"), 1)).json().value(QStringLiteral("code")),
              QStringLiteral("105010402"));
    EXPECT_FALSE(student.json("POST", QStringLiteral("team_create"), newTeam(QStringLiteral("新的社团"), 2)).contains(QStringLiteral("code")));
}

TEST_F(ForumTeamsTest, TheBackendApprovesAfterItsDelay)
{
    forumControl(QStringLiteral("team"), {{QStringLiteral("approvalDelayMs"), 1}});
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const qint64 id = student.json("POST", QStringLiteral("team_create"), newTeam(QStringLiteral("很快通过"), 3))
                          .value(QStringLiteral("id"))
                          .toInteger();
    // One millisecond passes between two requests on any machine; wait for the state, not a time.
    bool approved = false;
    for (int attempt = 0; attempt < 1000 && !approved; ++attempt)
        approved = student.getJson(QStringLiteral("team_info?id=%1").arg(id)).value(QStringLiteral("succ_count")).toInt() == 1;
    EXPECT_TRUE(approved);
}

TEST_F(ForumTeamsTest, ModifyKeepsNullMembersAndChecksWhoAsks)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient wang = forumAs(kWangGangNumber, kWangGangUid);
    // 张磊 created team 19 (the eighteenth of the seed).
    const quint64 team = 19;
    const QJsonObject before = student.getJson(QStringLiteral("team_info?id=%1").arg(team)).value(QStringLiteral("succ_list")).toArray().at(0).toObject();
    struct Case {
        const char* what;
        const ForumTestClient* as;
        QJsonObject body;
        QString code;
    };
    const QJsonValue null = QJsonValue::Null;
    const QList<Case> cases{
        {"a stranger", &wang, {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("intro"), QStringLiteral("x")}}, QStringLiteral("105010404")},
        {"an empty name", &student, {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("name"), QStringLiteral("")}}, QStringLiteral("105010407")},
        {"only the intro", &student,
         {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("name"), null}, {QStringLiteral("category"), null},
          {QStringLiteral("tags"), null}, {QStringLiteral("intro"), QStringLiteral("新的介绍")}},
         {}},
        {"avatar 0", &student, {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("avatar"), 0}}, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.as->json("POST", QStringLiteral("team_modify"), test.body).value(QStringLiteral("code")).toString(), test.code)
            << test.what;
    const QJsonObject after = student.getJson(QStringLiteral("team_info?id=%1").arg(team)).value(QStringLiteral("succ_list")).toArray().at(0).toObject();
    EXPECT_EQ(after.value(QStringLiteral("name")), before.value(QStringLiteral("name")));
    EXPECT_EQ(after.value(QStringLiteral("tags")), before.value(QStringLiteral("tags")));
    EXPECT_EQ(after.value(QStringLiteral("intro")).toString(), QStringLiteral("新的介绍"));
    EXPECT_EQ(after.value(QStringLiteral("avatar")).toInt(), 0);
    EXPECT_EQ(student.post(QStringLiteral("team_modify"), {{QStringLiteral("id"), QStringLiteral("19")}}).status, 400);
}

TEST_F(ForumTeamsTest, FollowThenUnfollowAreBothApplied)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const quint64 team = 25; // not among his
    auto following = [&] { return teamIds(student.getJson(QStringLiteral("team_following?page=1&size=50"))).contains(team); };
    EXPECT_FALSE(following());
    student.json("POST", QStringLiteral("team_follow"), {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("follow_action"), 1}});
    EXPECT_TRUE(following());
    student.json("POST", QStringLiteral("team_follow"), {{QStringLiteral("id"), qint64(team)}, {QStringLiteral("follow_action"), 0}});
    EXPECT_FALSE(following());
    // The creator stays.
    EXPECT_EQ(student.json("POST", QStringLiteral("team_follow"), {{QStringLiteral("id"), 19}, {QStringLiteral("follow_action"), 0}})
                  .value(QStringLiteral("code")),
              QStringLiteral("105010408"));
}

TEST_F(ForumTeamsTest, TagsAndCategoriesAreWrittenByAdministrators)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const ForumTestClient admin = forumAs(kAdministratorNumber, kAdministratorUid);
    EXPECT_EQ(student.json("POST", QStringLiteral("add_team_tags"), {{QStringLiteral("name"), QStringLiteral("新标签")}}).value(QStringLiteral("code")),
              QStringLiteral("105010403"));
    const QJsonObject tag = admin.json("POST", QStringLiteral("add_team_tags"), {{QStringLiteral("name"), QStringLiteral("新标签")}});
    const qint64 tagId = tag.value(QStringLiteral("id")).toInteger();
    EXPECT_EQ(tagId, 26);
    EXPECT_EQ(admin.json("PUT", QStringLiteral("modi_team_tags"), {{QStringLiteral("id"), tagId}, {QStringLiteral("name"), QStringLiteral("改名")}})
                  .value(QStringLiteral("name")),
              QStringLiteral("改名"));
    const QJsonObject category = admin.json("POST", QStringLiteral("add_team_category"),
                                            {{QStringLiteral("name"), QStringLiteral("新分类")}, {QStringLiteral("intro"), QStringLiteral("")}, {QStringLiteral("avatar"), 0}});
    const qint64 categoryId = category.value(QStringLiteral("id")).toInteger();
    EXPECT_EQ(admin.json("PUT", QStringLiteral("modi_team_category"),
                         {{QStringLiteral("id"), categoryId}, {QStringLiteral("name"), QStringLiteral("新分类")}, {QStringLiteral("intro"), QStringLiteral("介绍")}})
                  .value(QStringLiteral("intro")),
              QStringLiteral("介绍"));
    EXPECT_FALSE(admin.json("DELETE", QStringLiteral("del_team_tags?id=%1").arg(tagId)).contains(QStringLiteral("code")));
    EXPECT_FALSE(admin.json("DELETE", QStringLiteral("del_team_category?id=%1").arg(categoryId)).contains(QStringLiteral("code")));
    EXPECT_EQ(admin.json("DELETE", QStringLiteral("del_team_tags?id=%1").arg(tagId)).value(QStringLiteral("code")), QStringLiteral("105010406"));
    EXPECT_EQ(student.getJson(QStringLiteral("get_team_tags?page=1&size=50")).value(QStringLiteral("total")).toInt(), 25);
}

TEST_F(ForumTeamsTest, HotTeamsPageUnderAGhostVersionThatAgesOut)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QJsonObject first = student.getJson(QStringLiteral("team_hots/page/1/size/10"));
    EXPECT_EQ(first.value(QStringLiteral("total")).toInt(), 39);
    const qint64 teamVersion = first.value(QStringLiteral("ghost_v")).toInteger();
    const qint64 postVersion = student.getJson(QStringLiteral("posts_hots/page/1/size/10/replys/0")).value(QStringLiteral("ghost_v")).toInteger();
    for (int rerank = 1; rerank <= 3; ++rerank) {
        forumControl(QStringLiteral("rerank"), {{QStringLiteral("heat"), QJsonObject{{QStringLiteral("10002"), 500 + rerank}}}});
        const QString code = rerank < 3 ? QString() : QStringLiteral("105010011");
        EXPECT_EQ(student.getJson(QStringLiteral("posts_hots/ghost_v/%1/page/2/size/10/replys/0").arg(postVersion))
                      .value(QStringLiteral("code"))
                      .toString(),
                  code)
            << rerank;
        EXPECT_EQ(student.getJson(QStringLiteral("team_hots/ghost_v/%1/page/2/size/10").arg(teamVersion)).value(QStringLiteral("code")).toString(),
                  code)
            << rerank;
    }
    // The newest ranking has the re-heated post first.
    const QJsonObject newest = student.getJson(QStringLiteral("posts_hots/page/1/size/10/replys/0"));
    EXPECT_EQ(ids(newest, QStringLiteral("posts")).value(0), 10002u);
    EXPECT_EQ(newest.value(QStringLiteral("total")).toInt(), 26);
}
