#include "ItemsFixture.h"

#include <QJsonDocument>
#include <QSet>

using namespace devserver_test;
using namespace devserver_test::items_seed;

namespace {

constexpr quint64 kNoFlowers = 100004; // 刘娜

class FlowersTest : public ItemsTest {
protected:
    QJsonObject info(const Asker& asker, quint64 fuid)
    {
        const HttpResult result = get(asker, QStringLiteral("/flowerc/userflowerinfo"), QStringLiteral("fuid=%1").arg(fuid));
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        return result.json();
    }
    HttpResult sendFlowers(const Asker& asker, quint64 tuid, qint64 amount)
    {
        return post(asker, QStringLiteral("/itemc/useitem"),
                    {{QStringLiteral("itemtype"), kFlower}, {QStringLiteral("amount"), amount},
                     {QStringLiteral("sendflower"), QJsonObject{{QStringLiteral("tuid"), qint64(tuid)}}}});
    }
    QJsonArray ranking(qint64 history, qint64 deptid, qint64 gender, qint64 rankMin, qint64 count = 20)
    {
        const HttpResult result = post(owner(), QStringLiteral("/flowerc/userflowersrank"),
                                       {{QStringLiteral("history"), history}, {QStringLiteral("deptid"), deptid},
                                        {QStringLiteral("gender"), gender}, {QStringLiteral("count"), count},
                                        {QStringLiteral("rank_min"), rankMin}, {QStringLiteral("rank_max"), 0}});
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        return result.json().value(QStringLiteral("data")).toArray();
    }
    // Every rank of a ranking, by pages of 20.
    QList<QJsonObject> wholeRanking(qint64 history, qint64 deptid, qint64 gender)
    {
        QList<QJsonObject> rows;
        for (qint64 rankMin = 1; rankMin < 1000; rankMin += 20) {
            const QJsonArray page = ranking(history, deptid, gender, rankMin);
            for (const QJsonValue& row : page)
                rows.append(row.toObject());
            if (page.size() < 20)
                break;
        }
        return rows;
    }
};

QSet<qint64> uidsOf(const QList<QJsonObject>& rows)
{
    QSet<qint64> uids;
    for (const QJsonObject& row : rows)
        uids.insert(row.value(QStringLiteral("uid")).toInteger());
    return uids;
}

} // namespace

TEST_F(FlowersTest, InfoAndListsCarryTheTotalOnlyWhenAskedAndOrderByCount)
{
    const QJsonObject his = info(friendOf(), kOwner);
    EXPECT_EQ(his.value(QStringLiteral("flower")).toInteger(), 128);
    EXPECT_EQ(his.value(QStringLiteral("flowerleft")).toInteger(), 0) << "王刚's own flowers";
    EXPECT_FALSE(his.value(QStringLiteral("message")).toString().isEmpty());
    // Asked by 张磊, whose own sends are all last week: 王刚's of this week fall between Monday
    // and now, so on a Monday he has given today.
    EXPECT_EQ(info(owner(), kFriend).value(QStringLiteral("issend")).toInt(), 0);
    EXPECT_FALSE(info(owner(), kFriend).value(QStringLiteral("voiceurl")).toString().isEmpty()) << "王刚's voice message";
    EXPECT_EQ(info(owner(), kNoFlowers).value(QStringLiteral("flower")).toInteger(), 0);
    EXPECT_EQ(info(owner(), kOwner).value(QStringLiteral("flowerleft")).toInteger(), 30);

    struct Case {
        const char* what;
        QJsonObject extra;
        qint64 pos;
        bool total;
    };
    for (const bool byCount : {false, true}) {
        QList<qint64> counts;
        QSet<qint64> givers;
        for (qint64 pos : {0, 20, 40, 60}) {
            QJsonObject body{{QStringLiteral("tuid"), qint64(kOwner)}, {QStringLiteral("pos"), pos}, {QStringLiteral("size"), 20}};
            if (pos == 0)
                body.insert(QStringLiteral("total"), 1);
            if (byCount)
                body.insert(QStringLiteral("order"), 1);
            const QJsonObject page = post(friendOf(), QStringLiteral("/flowerc/flowerinforecv"), body).json();
            EXPECT_EQ(page.contains(QStringLiteral("flowertotal")), pos == 0) << pos;
            if (pos == 0)
                EXPECT_EQ(page.value(QStringLiteral("flowertotal")).toInteger(), 128);
            for (const QJsonValue& row : page.value(QStringLiteral("data")).toArray()) {
                counts.append(row.toObject().value(QStringLiteral("count")).toInteger());
                givers.insert(row.toObject().value(QStringLiteral("fuid")).toInteger());
            }
        }
        EXPECT_EQ(givers.size(), 45) << byCount;
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), qint64(0)), 128) << byCount;
        if (byCount)
            EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end(), std::greater<>()));
        else
            EXPECT_FALSE(std::is_sorted(counts.begin(), counts.end(), std::greater<>())) << "newest first: this week's threes, then last week's";
    }
    const QJsonArray sent = post(owner(), QStringLiteral("/flowerc/flowerinfosend"), {{QStringLiteral("pos"), 0}, {QStringLiteral("size"), 20}})
                                .json().value(QStringLiteral("data")).toArray();
    EXPECT_EQ(sent.size(), 12);
    EXPECT_TRUE(sent.first().toObject().contains(QStringLiteral("tuid")));
    EXPECT_EQ(post(owner(), QStringLiteral("/flowerc/flowerinfosend"), {{QStringLiteral("pos"), 0}, {QStringLiteral("size"), 0}}).status, 400);
}

TEST_F(FlowersTest, ASendMovesBothSidesAndTheThirdOfTheDayCompletesTheTask)
{
    const auto im = imClient(kFriend, m_friend);
    const qint64 before = info(owner(), kFriend).value(QStringLiteral("flower")).toInteger();
    const HttpResult first = sendFlowers(owner(), kFriend, 1);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QJsonObject sendflower = first.json().value(QStringLiteral("sendflower")).toObject();
    EXPECT_EQ(sendflower.value(QStringLiteral("num")).toInteger(), before + 1);
    EXPECT_EQ(sendflower.value(QStringLiteral("data")).toArray().size(), 1);
    EXPECT_EQ(first.json().value(QStringLiteral("itemids")).toArray().first().toObject().value(QStringLiteral("amount")).toInteger(), 29);
    EXPECT_GT(first.json().value(QStringLiteral("servertime")).toInteger(), 0);
    const auto notice = nextAppMessage(*im, QStringLiteral("4513"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->appid, 1064u);
    EXPECT_EQ(notice->msgbody.value(QStringLiteral("type")).toInt(), 2);
    EXPECT_EQ(notice->msgbody.value(QStringLiteral("uid")).toInteger(), qint64(kOwner));
    EXPECT_FALSE(notice->msgbody.value(QStringLiteral("content")).toString().isEmpty());

    // Two more make the day's three: the answer adds the task's message.
    const QJsonArray third = sendFlowers(owner(), kFriend, 2).json().value(QStringLiteral("sendflower")).toObject().value(QStringLiteral("data")).toArray();
    ASSERT_EQ(third.size(), 2);
    EXPECT_FALSE(third.at(1).toObject().value(QStringLiteral("msg")).toString().isEmpty());
    EXPECT_EQ(sendFlowers(owner(), kFriend, 1).json().value(QStringLiteral("sendflower")).toObject().value(QStringLiteral("data")).toArray().size(), 1)
        << "only the send that crosses three";
    EXPECT_EQ(info(owner(), kFriend).value(QStringLiteral("issend")).toInt(), 1);
    EXPECT_EQ(held(owner(), kFlower), 26);
    const QJsonArray received = post(friendOf(), QStringLiteral("/flowerc/flowerinforecv"),
                                     {{QStringLiteral("tuid"), qint64(kFriend)}, {QStringLiteral("pos"), 0}, {QStringLiteral("size"), 20}})
                                    .json().value(QStringLiteral("data")).toArray();
    EXPECT_EQ(received.first().toObject().value(QStringLiteral("fuid")).toInteger(), qint64(kOwner)) << "newest first";
    EXPECT_EQ(received.first().toObject().value(QStringLiteral("count")).toInteger(), 5) << "today's four and last week's one";

    const struct {
        const char* what;
        quint64 tuid;
        qint64 amount;
        int status;
    } refused[] = {{"short", kFriend, 27, 409}, {"oneself", kOwner, 1, 400}, {"an unknown user", 999999, 1, 404}, {"none", kFriend, 0, 400}};
    for (const auto& test : refused) {
        const HttpResult answer = sendFlowers(owner(), test.tuid, test.amount);
        EXPECT_EQ(answer.status, test.status) << test.what << ": " << answer.body.toStdString();
        EXPECT_TRUE(answer.hasMessage()) << test.what;
    }
    EXPECT_EQ(held(owner(), kFlower), 26) << "refusals spend nothing";
}

TEST_F(FlowersTest, MessagesAreTextOrVoiceByMtypeAndDeletedByDtype)
{
    const QByteArray voice = QByteArray("#!AMR\n") + QByteArray(320, '\x3c');
    const HttpResult set = post(owner(), QStringLiteral("/itemc/setmessage"),
                                {{QStringLiteral("mtype"), 1}, {QStringLiteral("voicedata"), QString::fromLatin1(voice.toBase64())}});
    ASSERT_EQ(set.status, 200) << set.body.toStdString();
    const QString url = set.json().value(QStringLiteral("voiceurl")).toString();
    EXPECT_TRUE(url.endsWith(QStringLiteral(".amr")));
    const auto message = [&](qint64 mtype) {
        return get(friendOf(), QStringLiteral("/itemc/getmessage"), QStringLiteral("mtype=%1&fuid=%2").arg(mtype).arg(kOwner)).json();
    };
    EXPECT_EQ(message(1).value(QStringLiteral("voiceurl")).toString(), url);
    EXPECT_EQ(message(2).value(QStringLiteral("message")).toString(), QStringLiteral("收到你的花啦，谢谢[笑脸]"));
    const QUrl link(url);
    EXPECT_EQ(http().get(link.path() + QLatin1Char('?') + link.query(QUrl::FullyEncoded)).body, voice);

    struct Case {
        const char* what;
        QString query;
        int status;
    };
    const QList<Case> deletes{
        {"a text delete of a voice", QStringLiteral("mtype=1&dtype=0"), 404},
        {"the voice", QStringLiteral("mtype=1&dtype=1"), 200},
        {"again", QStringLiteral("mtype=1&dtype=1"), 404},
        {"the thank-you text", QStringLiteral("mtype=2&dtype=0"), 200},
        {"an unknown mtype", QStringLiteral("mtype=3&dtype=0"), 400},
        {"no dtype", QStringLiteral("mtype=1"), 400},
    };
    for (const Case& test : deletes) {
        const HttpResult answer = get(owner(), QStringLiteral("/itemc/delmessage"), test.query);
        EXPECT_EQ(answer.status, test.status) << test.what << ": " << answer.body.toStdString();
        EXPECT_TRUE(answer.hasMessage()) << test.what;
    }
    EXPECT_TRUE(message(1).value(QStringLiteral("voiceurl")).toString().isEmpty());
    EXPECT_TRUE(message(2).value(QStringLiteral("message")).toString().isEmpty());

    const QList<std::pair<const char*, QJsonObject>> badSets{
        {"both", {{QStringLiteral("mtype"), 2}, {QStringLiteral("message"), QStringLiteral("谢谢")}, {QStringLiteral("voicedata"), QString::fromLatin1(voice.toBase64())}}},
        {"neither", {{QStringLiteral("mtype"), 2}}},
        {"mtype 0", {{QStringLiteral("mtype"), 0}, {QStringLiteral("message"), QStringLiteral("谢谢")}}},
        {"no AMR", {{QStringLiteral("mtype"), 1}, {QStringLiteral("voicedata"), QStringLiteral("AAAA")}}},
    };
    for (const auto& [what, body] : badSets)
        EXPECT_EQ(post(owner(), QStringLiteral("/itemc/setmessage"), body).status, 400) << what;
    const HttpResult text = post(owner(), QStringLiteral("/itemc/setmessage"), {{QStringLiteral("mtype"), 2}, {QStringLiteral("message"), QStringLiteral("多谢")}});
    EXPECT_EQ(text.json().value(QStringLiteral("message")).toString(), QStringLiteral("多谢"));
    EXPECT_EQ(message(2).value(QStringLiteral("message")).toString(), QStringLiteral("多谢"));
}

TEST_F(FlowersTest, RankingsPageByWeekGenderAndDepartment)
{
    QList<qsizetype> sizes;
    for (qint64 rankMin : {1, 21, 41})
        sizes.append(ranking(0, 0, 0, rankMin).size());
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 20, 5}));
    const QList<QJsonObject> week = wholeRanking(0, 0, 0);
    ASSERT_EQ(week.size(), 45);
    for (qsizetype i = 0; i < week.size(); ++i) {
        EXPECT_EQ(week.at(i).value(QStringLiteral("rank")).toInteger(), i + 1);
        EXPECT_FALSE(week.at(i).value(QStringLiteral("nickname")).toString().isEmpty());
        if (i == 0)
            continue;
        const qint64 total = week.at(i).value(QStringLiteral("total")).toInteger();
        const qint64 above = week.at(i - 1).value(QStringLiteral("total")).toInteger();
        EXPECT_LE(total, above);
        if (total == above)
            EXPECT_GT(week.at(i).value(QStringLiteral("uid")).toInteger(), week.at(i - 1).value(QStringLiteral("uid")).toInteger());
    }
    EXPECT_EQ(week.first().value(QStringLiteral("uid")).toInteger(), qint64(kOwner)) << "张磊's 60 this week";
    EXPECT_EQ(week.first().value(QStringLiteral("total")).toInteger(), 60);
    EXPECT_FALSE(uidsOf(week).contains(kNoFlowers));
    EXPECT_EQ(wholeRanking(1, 0, 0).size(), 27) << "last week";

    const QSet<qint64> men = uidsOf(wholeRanking(0, 0, 1));
    const QSet<qint64> women = uidsOf(wholeRanking(0, 0, 2));
    EXPECT_FALSE(men.isEmpty());
    EXPECT_FALSE(women.isEmpty());
    EXPECT_FALSE(men.intersects(women));
    EXPECT_EQ(men.size() + women.size(), 45);

    // A department holds its classes; a class may be asked by its own id.
    const QSet<qint64> foreignLanguages = uidsOf(wholeRanking(0, 12, 0));
    EXPECT_FALSE(foreignLanguages.isEmpty());
    EXPECT_EQ(uidsOf(wholeRanking(0, 2201, 0)), foreignLanguages);
    EXPECT_TRUE(uidsOf(wholeRanking(0, 11, 0)).contains(kOwner));
    EXPECT_FALSE(foreignLanguages.contains(kOwner));
    EXPECT_EQ(uidsOf(wholeRanking(0, 10, 0)).size(), 45) << "the top department holds all";
    EXPECT_EQ(post(owner(), QStringLiteral("/flowerc/userflowersrank"), {{QStringLiteral("history"), 2}}).status, 400);

    const QJsonArray ad = get(owner(), QStringLiteral("/flowerc/rankad")).json().value(QStringLiteral("data")).toArray();
    ASSERT_EQ(ad.size(), 2);
    const QList<QJsonObject> firstWomen = wholeRanking(0, 0, 2).mid(0, 4);
    const QList<QJsonObject> firstMen = wholeRanking(0, 0, 1).mid(0, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ad.at(0).toArray().at(i).toInteger(), firstWomen.at(i).value(QStringLiteral("uid")).toInteger());
        EXPECT_EQ(ad.at(1).toArray().at(i).toInteger(), firstMen.at(i).value(QStringLiteral("uid")).toInteger());
    }
}

TEST_F(FlowersTest, ControlsSendAsAnotherUserAndPushARankingNotice)
{
    const auto im = imClient(kOwner, m_owner);
    control(QStringLiteral("/control/items/grant"),
            {{QStringLiteral("uid"), qint64(kFriend)}, {QStringLiteral("itemtype"), kFlower}, {QStringLiteral("amount"), 5}});
    control(QStringLiteral("/control/flowers/send"),
            {{QStringLiteral("uid"), qint64(kFriend)}, {QStringLiteral("tuid"), qint64(kOwner)}, {QStringLiteral("amount"), 5}});
    EXPECT_EQ(info(owner(), kOwner).value(QStringLiteral("flower")).toInteger(), 133);
    const auto flowers = nextAppMessage(*im, QStringLiteral("4513"));
    ASSERT_TRUE(flowers);
    EXPECT_EQ(flowers->msgbody.value(QStringLiteral("uid")).toInteger(), qint64(kFriend));

    for (const qint64 appid : {qint64(1064), qint64(45)}) {
        control(QStringLiteral("/control/flowers/ranknotice"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("appid"), appid},
                                                               {QStringLiteral("title"), QStringLiteral("鲜花榜")},
                                                               {QStringLiteral("content"), QStringLiteral("你上周排名第 1")}});
        const auto notice = nextAppMessage(*im, QStringLiteral("4514"));
        ASSERT_TRUE(notice) << appid;
        EXPECT_EQ(qint64(notice->appid), appid);
        EXPECT_EQ(notice->msgbody, (QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("title"), QStringLiteral("鲜花榜")},
                                                {QStringLiteral("content"), QStringLiteral("你上周排名第 1")}}));
    }
    const QList<QJsonObject> refused{
        {{QStringLiteral("uid"), qint64(kFriend)}, {QStringLiteral("tuid"), qint64(kOwner)}, {QStringLiteral("amount"), 5}},
        {{QStringLiteral("uid"), QStringLiteral("x")}, {QStringLiteral("tuid"), qint64(kOwner)}, {QStringLiteral("amount"), 1}},
    };
    for (const QJsonObject& body : refused)
        EXPECT_EQ(controls().postJson(QStringLiteral("/control/flowers/send"), body).status, 400);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/flowers/ranknotice"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("appid"), 7},
                                                                                  {QStringLiteral("title"), QStringLiteral("t")}, {QStringLiteral("content"), QStringLiteral("c")}})
                  .status,
              400);
}

TEST_F(FlowersTest, TheMessageControlSetsAndTakesAwayAUsersMessage)
{
    const auto message = [&](qint64 mtype) {
        return get(friendOf(), QStringLiteral("/itemc/getmessage"), QStringLiteral("mtype=%1&fuid=%2").arg(mtype).arg(kOwner)).json();
    };
    control(QStringLiteral("/control/flowers/message"),
            {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("mtype"), 2}, {QStringLiteral("text"), QStringLiteral("谢谢你的花")}});
    EXPECT_EQ(message(2).value(QStringLiteral("message")).toString(), QStringLiteral("谢谢你的花"));
    control(QStringLiteral("/control/flowers/message"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("mtype"), 1}});
    EXPECT_TRUE(message(1).value(QStringLiteral("message")).toString().isEmpty()) << "an empty text takes the message away";
    EXPECT_EQ(message(2).value(QStringLiteral("message")).toString(), QStringLiteral("谢谢你的花")) << "the other kind stays";

    const QList<QJsonObject> refused{
        {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("mtype"), 3}},
        {{QStringLiteral("uid"), qint64(999999)}, {QStringLiteral("mtype"), 1}},
        {{QStringLiteral("mtype"), 1}},
    };
    for (const QJsonObject& body : refused)
        EXPECT_EQ(controls().postJson(QStringLiteral("/control/flowers/message"), body).status, 400)
            << QJsonDocument(body).toJson().toStdString();
}
