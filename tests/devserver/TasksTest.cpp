#include "MultipartBody.h"
#include "PointsFixture.h"

#include "platform/Clock.h"

#include <QCryptographicHash>

using namespace devserver_test;
using namespace devserver_test::items_seed;
using namespace devserver_test::points_seed;

namespace {

class TasksTest : public PointsTest {
protected:
    qint64 unclaimedExp() { return expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks")), 200).value(QStringLiteral("exp_rec")).toInteger(); }
    qint64 done(const QString& code) { return task(m_owner, code).value(QStringLiteral("condition_n")).toInteger(); }

    HttpResult vote(const QString& sid, const QByteArray& form)
    {
        return http().post(QStringLiteral("/morePoint/vote"), form, "application/x-www-form-urlencoded", TestHttpClient::sessionCookie(sid));
    }

    // A photo-wall upload of one chunk.
    HttpResult uploadPhoto(const QString& sid)
    {
        const QByteArray png = pngPicture(40, 30, Qt::darkGreen);
        MultipartBody body;
        body.field(QStringLiteral("offset"), QStringLiteral("0"));
        body.field(QStringLiteral("flag"), QStringLiteral("0"));
        body.field(QStringLiteral("wizard"), QStringLiteral("0"));
        body.field(QStringLiteral("filesize"), QString::number(png.size()));
        body.field(QStringLiteral("md5"), QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex()));
        body.file(QStringLiteral("file"), QStringLiteral("photo.png"), "image/png", png);
        return http().post(QStringLiteral("/photowall/upload"), body.bytes(), body.contentType(), TestHttpClient::sessionCookie(sid));
    }
};

} // namespace

TEST_F(TasksTest, TheDaysTasksCarryTheirKindsLevelAndUnclaimedSums)
{
    const QJsonObject list = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks")), 200);
    EXPECT_EQ(list.value(QStringLiteral("level")).toInt(), 2);
    EXPECT_EQ(list.value(QStringLiteral("exp")).toInteger(), kOwnerExp);
    EXPECT_EQ(list.value(QStringLiteral("exp_up")).toInteger(), 300);
    EXPECT_EQ(list.value(QStringLiteral("exp_rec")).toInteger(), 35) << "the two seeded rewards";
    EXPECT_EQ(list.value(QStringLiteral("money_rec")).toInteger(), 7);
    EXPECT_EQ(list.value(QStringLiteral("process")).toDouble(), 0.0);
    EXPECT_FALSE(list.value(QStringLiteral("range")).toString().isEmpty());
    EXPECT_FALSE(list.value(QStringLiteral("reward")).toString().isEmpty());

    QStringList codes;
    for (const QJsonValue& task : list.value(QStringLiteral("tasks")).toArray())
        codes.append(task.toObject().value(QStringLiteral("itemcode")).toString());
    EXPECT_EQ(codes, (QStringList{QStringLiteral("SIGNIN"), QStringLiteral("FLOWER"), QStringLiteral("BIRTHBLESS"), QStringLiteral("SCORE"),
                                  QStringLiteral("PHOTO"), QStringLiteral("VOTE"), QStringLiteral("CAMPUSRUN"), QStringLiteral("MICROBLOG"),
                                  QStringLiteral("COMMENT"), QStringLiteral("CAMPUSWEEK")}));

    struct Case {
        const char* code;
        const char* key;
        QJsonValue value;
    };
    const QList<Case> cases{
        {"FLOWER", "condition_m", 3},     {"FLOWER", "condition_n", 0},   {"FLOWER", "status", 0},
        {"CAMPUSRUN", "itemtype", 1},     {"MICROBLOG", "isnew", 1},      {"COMMENT", "awardratio", 2},
        {"SIGNIN", "itemtype", 0},        {"SIGNIN", "isnew", 0},         {"SIGNIN", "awardratio", 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(task(m_owner, QLatin1String(test.code)).value(QLatin1String(test.key)), test.value) << test.code << " " << test.key;
    EXPECT_FALSE(task(m_owner, QStringLiteral("CAMPUSRUN")).value(QStringLiteral("expiredate")).toString().isEmpty());
    EXPECT_TRUE(task(m_owner, QStringLiteral("VOTE")).value(QStringLiteral("url")).toString().endsWith(QStringLiteral("/morePoint/vote")));
    EXPECT_TRUE(task(m_owner, QStringLiteral("CAMPUSWEEK")).value(QStringLiteral("url")).toString().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(tasks(m_friend).size(), 6) << "everybody's six daily tasks";

    // The special task is gone once it expired.
    moveServerTo(platform::Clock::shared().now().date().addDays(4));
    EXPECT_EQ(tasks(m_owner).size(), 9);
}

TEST_F(TasksTest, ActsFinishTasksWhoseRewardsWaitAsActionsUntilClaimed)
{
    const qint64 before = unclaimedExp();
    const auto sendFlowers = [&](qint64 amount) {
        return post(owner(), QStringLiteral("/itemc/useitem"),
                    {{QStringLiteral("itemtype"), kFlower}, {QStringLiteral("amount"), amount},
                     {QStringLiteral("sendflower"), QJsonObject{{QStringLiteral("tuid"), qint64(kFriend)}}}});
    };
    ASSERT_EQ(sendFlowers(2).status, 200);
    EXPECT_EQ(done(QStringLiteral("FLOWER")), 2);
    EXPECT_EQ(task(m_owner, QStringLiteral("FLOWER")).value(QStringLiteral("status")).toInt(), 0);
    EXPECT_EQ(unclaimedExp(), before);
    ASSERT_EQ(sendFlowers(1).status, 200);
    EXPECT_EQ(done(QStringLiteral("FLOWER")), 3);
    EXPECT_EQ(task(m_owner, QStringLiteral("FLOWER")).value(QStringLiteral("status")).toInt(), 1);
    EXPECT_EQ(unclaimedExp(), before + 15);

    expectCode(pointsPost(m_owner, QStringLiteral("/ajax/sign/usersign")), 200);
    EXPECT_EQ(done(QStringLiteral("SIGNIN")), 1);

    const HttpResult page = http().get(QStringLiteral("/morePoint/vote"));
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<form")) << page.body.toStdString();
    EXPECT_EQ(vote(m_owner, "option=9").status, 400);
    EXPECT_EQ(vote(QString(), "option=1").status, 401);
    EXPECT_EQ(done(QStringLiteral("VOTE")), 0) << "refused votes count nothing";
    const HttpResult voted = vote(m_owner, "option=2");
    ASSERT_EQ(voted.status, 200) << voted.body.toStdString();
    EXPECT_TRUE(voted.body.contains("/morePoint/receivePoint")) << voted.body.toStdString();
    EXPECT_TRUE(voted.body.contains("/morePoint/returnBack"));
    EXPECT_EQ(done(QStringLiteral("VOTE")), 1);

    const HttpResult uploaded = uploadPhoto(m_owner);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    EXPECT_EQ(done(QStringLiteral("PHOTO")), 1);

    control(QStringLiteral("/control/tasks/finish"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("itemcode"), QStringLiteral("COMMENT")}});
    EXPECT_EQ(task(m_owner, QStringLiteral("COMMENT")).value(QStringLiteral("status")).toInt(), 1);
    // Flowers 15, sign-in 10, vote 10, photo 20 and the doubled comment 2 x 10.
    EXPECT_EQ(unclaimedExp(), before + 15 + 10 + 10 + 20 + 20);

    const QJsonObject list = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks")), 200);
    EXPECT_DOUBLE_EQ(list.value(QStringLiteral("process")).toDouble(), 50.0) << "5 of 10";
    const QJsonObject mine = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/personal")), 200);
    EXPECT_EQ(mine.value(QStringLiteral("process")).toInt(), 50);
    EXPECT_TRUE(mine.value(QStringLiteral("summary")).toString().contains(QStringLiteral("5/10")));

    EXPECT_EQ(expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/reward")), 200).value(QStringLiteral("exp")).toInteger(), 0);
    expectCode(pointsPost(m_owner, QStringLiteral("/ajax/score/receivescore"), {{QStringLiteral("itemcode"), QStringLiteral("COMMENT")}}), 200);
    EXPECT_EQ(expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/reward")), 200).value(QStringLiteral("exp")).toInteger(), 20);
    EXPECT_EQ(unclaimedExp(), before + 15 + 10 + 10 + 20);

    // The signals are the client's to intercept: nothing loaded them on the way.
    for (const char* signal : {"/morePoint/returnBack", "/morePoint/receivePoint"}) {
        EXPECT_EQ(count(QLatin1String(signal)), 0) << signal;
        const HttpResult loaded = http().get(QLatin1String(signal));
        EXPECT_EQ(loaded.status, 200) << signal;
        EXPECT_EQ(count(QLatin1String(signal)), 1) << signal;
    }

    // The next day starts again from nothing.
    moveServerTo(platform::Clock::shared().now().date().addDays(1));
    EXPECT_EQ(done(QStringLiteral("FLOWER")), 0);
    EXPECT_EQ(expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/reward")), 200).value(QStringLiteral("exp")).toInteger(), 0);
}

TEST_F(TasksTest, TheShowOffNamesClassmatesAndEditsMarkATaskSeen)
{
    const QJsonObject flaunt = expectCode(pointsGet(m_owner, QStringLiteral("/ajax/tasks/finish")), 200);
    EXPECT_EQ(flaunt.value(QStringLiteral("level")).toInt(), 2);
    EXPECT_FALSE(flaunt.value(QStringLiteral("summary")).toString().isEmpty());
    EXPECT_TRUE(flaunt.value(QStringLiteral("range")).isDouble());
    const QJsonArray classmates = flaunt.value(QStringLiteral("ranges")).toArray();
    EXPECT_EQ(classmates.size(), 6) << "class 2101 has more than six others";
    for (const QJsonValue& mate : classmates) {
        EXPECT_NE(mate.toObject().value(QStringLiteral("id")).toInteger(), qint64(kOwner));
        EXPECT_FALSE(mate.toObject().value(QStringLiteral("name")).toString().isEmpty());
    }

    const QJsonObject seen = expectCode(pointsPost(m_owner, QStringLiteral("/ajax/tasks/edit"), {{QStringLiteral("itemid"), 8}, {QStringLiteral("isnew"), 0}}), 200);
    EXPECT_EQ(seen.value(QStringLiteral("exp")).toInteger(), 0);
    EXPECT_EQ(task(m_owner, QStringLiteral("MICROBLOG")).value(QStringLiteral("isnew")).toInt(), 0);

    struct Case {
        const char* what;
        QJsonObject body;
    };
    for (const Case& test : {Case{"unknown task", {{QStringLiteral("itemid"), 999}, {QStringLiteral("isnew"), 0}}},
                             Case{"isnew 1", {{QStringLiteral("itemid"), 8}, {QStringLiteral("isnew"), 1}}},
                             Case{"text id", {{QStringLiteral("itemid"), QStringLiteral("x")}, {QStringLiteral("isnew"), 0}}},
                             Case{"no isnew", {{QStringLiteral("itemid"), 8}}}}) {
        const HttpResult refused = pointsPost(m_owner, QStringLiteral("/ajax/tasks/edit"), test.body);
        EXPECT_EQ(refused.status, 400) << test.what;
        EXPECT_FALSE(refused.json().value(QStringLiteral("err_msg")).toString().isEmpty()) << test.what;
        EXPECT_TRUE(refused.json().contains(QStringLiteral("err_data"))) << test.what;
    }
}

TEST_F(TasksTest, EveryRouteNeedsASessionAndScriptsAnswerErrorsWithErrMsg)
{
    const QList<std::pair<QByteArray, QString>> routes{
        {"GET", QStringLiteral("/ajax/tasks")},          {"GET", QStringLiteral("/ajax/tasks/finish")},
        {"GET", QStringLiteral("/ajax/tasks/personal")}, {"GET", QStringLiteral("/ajax/tasks/reward")},
        {"POST", QStringLiteral("/ajax/tasks/edit")},    {"POST", QStringLiteral("/ajax/sign/usersign")},
        {"POST", QStringLiteral("/ajax/sign/getsignlist")}, {"GET", QStringLiteral("/ajax/score/info")},
        {"GET", QStringLiteral("/ajax/score/getitemlist")}, {"GET", QStringLiteral("/ajax/score/getactionlist")},
        {"POST", QStringLiteral("/ajax/score/receivescore")},
    };
    for (const auto& [method, path] : routes)
        EXPECT_EQ(http().send(method, path, method == "POST" ? QByteArray("{}") : QByteArray(), {}).status, 401) << path.toStdString();

    for (const int status : {400, 409, 500}) {
        const QJsonObject body{{QStringLiteral("err_msg"), QStringLiteral("任务服务出错 %1").arg(status)},
                               {QStringLiteral("err_data"), QJsonObject{{QStringLiteral("retry"), true}}}};
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/ajax/tasks")}, {QStringLiteral("prefix"), true},
                                                    {QStringLiteral("status"), status}, {QStringLiteral("body"), body}});
        const HttpResult scripted = pointsGet(m_owner, QStringLiteral("/ajax/tasks/personal"));
        EXPECT_EQ(scripted.status, status);
        EXPECT_EQ(scripted.json(), body) << status;
    }
    EXPECT_EQ(pointsGet(m_owner, QStringLiteral("/ajax/tasks/personal")).status, 200) << "each script answered once";
}
