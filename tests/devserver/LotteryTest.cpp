#include "PointsFixture.h"

#include <QImage>
#include <QJsonDocument>

using namespace devserver_test;
using namespace devserver_test::items_seed;

namespace {

constexpr quint64 kNoTickets = 100004; // 刘娜
const QString kNoTicketsNumber = QStringLiteral("2021110104");
const QString kNoTicketsPassword = QStringLiteral("tv100004");

class LotteryTest : public PointsTest {
protected:
    HttpResult lotteryGet(const QString& sid, const QString& pathAndQuery) { return pointsGet(sid, pathAndQuery); }
    qint64 turn() { return lotteryGet(m_owner, QStringLiteral("/api/jackpot/list")).json().value(QStringLiteral("turnid")).toInteger(); }
    HttpResult draw(const QString& sid, qint64 turnid, qint64 itemtype = kTicket)
    {
        return pointsPost(sid, QStringLiteral("/api/lottery"), {{QStringLiteral("turnid"), turnid}, {QStringLiteral("itemtype"), itemtype}});
    }
    QJsonObject userLog(const QString& query) { return lotteryGet(m_friend, QStringLiteral("/api/log/user?") + query).json(); }
    qint64 totalExp()
    {
        return pointsGet(m_owner, QStringLiteral("/ajax/score/info")).json().value(QStringLiteral("score")).toObject().value(QStringLiteral("totalexp")).toInteger();
    }
    // The keys of a JSON object in the order its text writes them.
    static QStringList keysInOrder(const QByteArray& body)
    {
        QStringList keys;
        int depth = 0;
        for (qsizetype i = 0; i < body.size(); ++i) {
            const char c = body.at(i);
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']')
                --depth;
            else if (c == '"' && depth == 1) {
                const qsizetype end = body.indexOf('"', i + 1);
                keys.append(QString::fromUtf8(body.mid(i + 1, end - i - 1)));
                i = body.indexOf(':', end);
            }
        }
        return keys;
    }
};

} // namespace

TEST_F(LotteryTest, AFixedDrawOfEachFlagSpendsATicketAndAWinIsLoggedAndTold)
{
    // Far from a level's end, so that no prize of points levels 张磊 up (which grants a ticket).
    control(QStringLiteral("/control/points/set"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("totalexp"), 400}});
    const auto im = imClient(kOwner, m_owner);
    const QJsonObject jackpot = lotteryGet(m_owner, QStringLiteral("/api/jackpot/list")).json();
    EXPECT_EQ(jackpot.value(QStringLiteral("total")).toInt(), 9);
    const QJsonArray categories = jackpot.value(QStringLiteral("categories")).toArray();
    ASSERT_EQ(categories.size(), 9);
    EXPECT_EQ(categories.last().toObject().value(QStringLiteral("cate_name")).toString(), QStringLiteral("谢谢参与"));

    const struct {
        qint64 category;
        int flag;
        qint64 prize;
        qint64 expGained;
    } cases[] = {{7, 1, 402, 0}, {6, 2, 401, 50}, {8, 3, 403, 0}, {9, 0, 0, 0}};
    for (const auto& test : cases) {
        control(QStringLiteral("/control/lottery"), {{QStringLiteral("next"), test.category}});
        const qint64 tickets = held(owner(), kTicket);
        const qint64 exp = totalExp();
        const HttpResult drawn = draw(m_owner, turn());
        ASSERT_EQ(drawn.status, 200) << drawn.body.toStdString();
        const QJsonObject won = drawn.json();
        EXPECT_EQ(won.value(QStringLiteral("cate_id")).toInteger(), test.category);
        EXPECT_EQ(won.value(QStringLiteral("flag")).toInt(), test.flag);
        EXPECT_EQ(won.value(QStringLiteral("prize_id")).toInteger(), test.prize);
        EXPECT_EQ(held(owner(), kTicket), tickets - 1) << test.category;
        EXPECT_EQ(totalExp(), exp + test.expGained) << test.category;
        const qint64 newest = userLog(QStringLiteral("uid=%1&start=0&size=1").arg(kOwner)).value(QStringLiteral("prize")).toArray().first().toObject().value(QStringLiteral("id")).toInteger();
        const qint64 marquee = lotteryGet(m_owner, QStringLiteral("/api/log/marquee")).json().value(QStringLiteral("prize")).toArray().first().toObject().value(QStringLiteral("id")).toInteger();
        if (test.flag == 0) {
            EXPECT_EQ(won.value(QStringLiteral("id")).toInteger(), 0);
            EXPECT_NE(newest, 0) << "nothing won is not logged";
            continue;
        }
        EXPECT_EQ(newest, won.value(QStringLiteral("id")).toInteger()) << test.category;
        EXPECT_EQ(marquee, won.value(QStringLiteral("id")).toInteger()) << test.category;
        const auto told = nextAppMessage(*im, QStringLiteral("9180"));
        ASSERT_TRUE(told) << test.category;
        EXPECT_EQ(told->appid, 9122u);
        EXPECT_EQ(told->msgbody.value(QStringLiteral("type")).toInt(), 2);
        EXPECT_EQ(told->msgbody.value(QStringLiteral("uid")).toInteger(), qint64(kOwner)) << "the winner, whom the client words it for";
        EXPECT_EQ(told->msgbody.value(QStringLiteral("prize_name")).toString(), won.value(QStringLiteral("prize_name")).toString());
        EXPECT_EQ(told->msgbody.value(QStringLiteral("rank")).toInt(), won.value(QStringLiteral("rank")).toInt());
    }
}

TEST_F(LotteryTest, RefusedDrawsSpendNothing)
{
    const QString noTickets = jobNumberLogin(kNoTicketsNumber, kNoTicketsPassword);
    ASSERT_FALSE(noTickets.isEmpty());
    const qint64 current = turn();
    const qint64 tickets = held(owner(), kTicket);
    const struct {
        const char* what;
        QString sid;
        qint64 turnid;
        qint64 itemtype;
        int status;
    } cases[] = {
        {"an old turn", m_owner, current - 1, kTicket, 409},
        {"no ticket held", noTickets, current, kTicket, 403},
        {"no ticket type", m_owner, current, kFlower, 400},
    };
    for (const auto& test : cases) {
        const HttpResult refused = draw(test.sid, test.turnid, test.itemtype);
        EXPECT_EQ(refused.status, test.status) << test.what;
        EXPECT_TRUE(refused.hasMessage()) << test.what;
    }
    EXPECT_EQ(held(owner(), kTicket), tickets);
    control(QStringLiteral("/control/lottery"), {{QStringLiteral("newTurn"), true}});
    EXPECT_EQ(draw(m_owner, current).status, 409) << "a new turn refuses the old one";
    EXPECT_EQ(draw(m_owner, turn()).status, 200);
    EXPECT_EQ(pointsPost(m_owner, QStringLiteral("/api/lottery"), {{QStringLiteral("turnid"), QStringLiteral("x")}}).status, 400);
}

TEST_F(LotteryTest, WinningLogsPageAndAnotherUsersShowTheDaysAsked)
{
    const struct {
        QString query;
        qint64 total;
        qsizetype listed;
    } cases[] = {
        {QStringLiteral("uid=%1&start=0&size=20").arg(kOwner), 45, 20},
        {QStringLiteral("uid=%1&start=20&size=20").arg(kOwner), 45, 20},
        {QStringLiteral("uid=%1&start=40&size=20").arg(kOwner), 45, 5},
        {QStringLiteral("uid=%1&start=0&size=20&time=7").arg(kOwner), 6, 6},
    };
    for (const auto& test : cases) {
        const QJsonObject log = userLog(test.query);
        EXPECT_EQ(log.value(QStringLiteral("total")).toInteger(), test.total) << test.query.toStdString();
        EXPECT_EQ(log.value(QStringLiteral("prize")).toArray().size(), test.listed) << test.query.toStdString();
    }
    const QJsonObject record = userLog(QStringLiteral("uid=%1&start=0&size=1").arg(kOwner)).value(QStringLiteral("prize")).toArray().first().toObject();
    for (const char* key : {"id", "uid", "user_name", "prize_id", "prize_name", "type", "rank", "create_dt", "flag", "status", "sale", "comment"})
        EXPECT_TRUE(record.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(lotteryGet(m_owner, QStringLiteral("/api/log/marquee")).json().value(QStringLiteral("prize")).toArray().size(), 12);
    const QJsonObject third = lotteryGet(m_owner, QStringLiteral("/api/log/rank?rank=3&start=0&size=100")).json();
    EXPECT_EQ(third.value(QStringLiteral("total")).toInt(), 120);
    EXPECT_EQ(third.value(QStringLiteral("prize")).toArray().size(), 100);

    // The owner removes a record of his own only.
    const qint64 own = record.value(QStringLiteral("id")).toInteger();
    EXPECT_EQ(pointsPost(m_friend, QStringLiteral("/api/log/del?id=%1").arg(own), {{QStringLiteral("id"), own}}).status, 403);
    EXPECT_EQ(pointsPost(m_owner, QStringLiteral("/api/log/del?id=%1").arg(own), {{QStringLiteral("id"), own}}).status, 200);
    EXPECT_EQ(pointsPost(m_owner, QStringLiteral("/api/log/del?id=%1").arg(own), {{QStringLiteral("id"), own}}).status, 404);
    EXPECT_EQ(userLog(QStringLiteral("uid=%1&start=0&size=20").arg(kOwner)).value(QStringLiteral("total")).toInt(), 44);
}

TEST_F(LotteryTest, GradeListsComeInGradeOrder)
{
    const HttpResult winners = lotteryGet(m_owner, QStringLiteral("/api/log/list"));
    ASSERT_EQ(winners.status, 200);
    EXPECT_EQ(keysInOrder(winners.body), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    const QJsonObject byGrade = winners.json();
    const QList<int> allTotals{0, 5, 120, 45};
    for (int rank = 1; rank <= 4; ++rank) {
        const QJsonObject group = byGrade.value(QString::number(rank)).toObject();
        EXPECT_EQ(group.value(QStringLiteral("rank")).toInt(), rank);
        EXPECT_EQ(group.value(QStringLiteral("alltotal")).toInt(), allTotals.at(rank - 1)) << rank;
        EXPECT_EQ(group.value(QStringLiteral("prize")).toArray().size(), std::min(allTotals.at(rank - 1), 10)) << rank;
    }
    const HttpResult prizes = lotteryGet(m_owner, QStringLiteral("/api/prize/list"));
    EXPECT_EQ(keysInOrder(prizes.body), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    const QList<int> perGrade{1, 2, 4, 6};
    for (int rank = 1; rank <= 4; ++rank)
        EXPECT_EQ(prizes.json().value(QString::number(rank)).toObject().value(QStringLiteral("prize")).toArray().size(), perGrade.at(rank - 1)) << rank;
    // A prize won before but no longer listed appears among the winnings only.
    EXPECT_FALSE(prizes.body.contains("\"prize_id\":499"));
    bool wonUnlisted = false;
    for (const QJsonValue& win : userLog(QStringLiteral("uid=%1&start=0&size=100").arg(kOwner)).value(QStringLiteral("prize")).toArray())
        wonUnlisted |= win.toObject().value(QStringLiteral("prize_id")).toInteger() == 499;
    EXPECT_TRUE(wonUnlisted);
    EXPECT_EQ(lotteryGet(m_owner, QStringLiteral("/lottery/list")).json().value(QStringLiteral("prize")).toArray().size(), 13);
}

TEST_F(LotteryTest, AWaitingPrizeIsClaimedOnce)
{
    const struct {
        const char* what;
        QString sid;
        QJsonObject body;
        int code;
    } cases[] = {
        {"another user's prize", m_friend, {{QStringLiteral("id"), QStringLiteral("402")}}, 404},
        {"a received prize", m_owner, {{QStringLiteral("id"), QStringLiteral("404")}}, 404},
        {"the waiting prize", m_owner, {{QStringLiteral("id"), QStringLiteral("402")}, {QStringLiteral("username"), QStringLiteral("张磊")}, {QStringLiteral("tel"), QStringLiteral("13800000001")}}, 200},
        {"the same again", m_owner, {{QStringLiteral("id"), QStringLiteral("402")}}, 404},
    };
    for (const auto& test : cases) {
        const HttpResult answer = pointsPost(test.sid, QStringLiteral("/lottery/verify"), test.body);
        EXPECT_EQ(answer.status, 200) << test.what;
        EXPECT_EQ(answer.json().value(QStringLiteral("code")).toInt(), test.code) << test.what;
    }
    EXPECT_EQ(pointsPost(m_owner, QStringLiteral("/lottery/verify"), {{QStringLiteral("id"), 402}}).status, 400) << "the id comes as text";
}

TEST_F(LotteryTest, ImagesAreDrawnPngsPerIdAndSize)
{
    const struct {
        QString path;
        int size;
    } cases[] = {
        {QStringLiteral("/api/jackpot/img?cid=1&unitid=1001&size=128"), 128},
        {QStringLiteral("/api/jackpot/img?cid=9&unitid=1001&size=280"), 280},
        {QStringLiteral("/api/prize/img?pid=101&unitid=1001&size=128"), 128},
        {QStringLiteral("/api/prize/img?pid=499&unitid=1001&size=280"), 280},
        {QStringLiteral("/lottery/img?pid=402&size=280"), 280},
    };
    for (const auto& test : cases) {
        const HttpResult image = http().get(test.path);
        ASSERT_EQ(image.status, 200) << test.path.toStdString();
        EXPECT_EQ(image.header("Content-Type"), "image/png");
        EXPECT_EQ(QImage::fromData(image.body, "PNG").size(), QSize(test.size, test.size)) << test.path.toStdString();
    }
    for (const char* unknown : {"/api/jackpot/img?cid=99&size=128", "/api/prize/img?pid=9999&size=128", "/lottery/img?pid=9999&size=280"})
        EXPECT_EQ(http().get(QString::fromLatin1(unknown)).status, 404) << unknown;
}

TEST_F(LotteryTest, TicketsGrantedAndLevelUpsAreToldAsDrawChances)
{
    const auto im = imClient(kOwner, m_owner);
    // 张磊's first sign-in crosses level 3, which grants a ticket.
    expectCode(pointsPost(m_owner, QStringLiteral("/ajax/sign/usersign")), 200);
    const auto chance = nextAppMessage(*im, QStringLiteral("9180"));
    ASSERT_TRUE(chance);
    EXPECT_EQ(chance->appid, 9122u);
    EXPECT_EQ(chance->msgbody.value(QStringLiteral("type")).toInt(), 1);
    EXPECT_EQ(chance->msgbody.value(QStringLiteral("count")).toInt(), 1);
    EXPECT_FALSE(chance->msgbody.value(QStringLiteral("content")).toString().isEmpty());
    control(QStringLiteral("/control/items/grant"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("itemtype"), kSpecialDayTicket}, {QStringLiteral("amount"), 3}});
    const auto granted = nextAppMessage(*im, QStringLiteral("9180"));
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->msgbody.value(QStringLiteral("count")).toInt(), 3);
}

TEST_F(LotteryTest, ControlsFixTheNextDrawAndScriptTheRoutes)
{
    expectControlRefusals({
        {QStringLiteral("/control/lottery"), {{QStringLiteral("next"), 99}}},
        {QStringLiteral("/control/lottery"), {{QStringLiteral("latencyMs"), -5}}},
        {QStringLiteral("/control/lottery"), {{QStringLiteral("newTurn"), QStringLiteral("yes")}}},
    });
    for (const ScriptedReply& test : scriptedReplies(403, {{QStringLiteral("msg"), QStringLiteral("没有抽奖券了")}}, {{QStringLiteral("turnid"), 1}})) {
        scriptPrefix(QStringLiteral("/api/"), test);
        const HttpResult scripted = lotteryGet(m_owner, QStringLiteral("/api/jackpot/list"));
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what;
        unscriptPrefix(QStringLiteral("/api/"));
    }
    control(QStringLiteral("/control/lottery"), {{QStringLiteral("latencyMs"), 20}});
    EXPECT_EQ(lotteryGet(m_owner, QStringLiteral("/api/jackpot/list")).json().value(QStringLiteral("total")).toInt(), 9);
}

TEST_F(LotteryTest, ThePrizeServiceIsAStaffAccountReachableOverIm)
{
    constexpr quint64 kPrizeService = 118069;
    const QString sid = jobNumberLogin(QStringLiteral("T8069"), QStringLiteral("tv118069"));
    ASSERT_FALSE(sid.isEmpty()) << "a staff member of the directory";
    const auto service = imClient(kPrizeService, sid);
    const auto winner = imClient(kOwner, m_owner);
    const auto answer = winner->request(cmd::Msg, bodies::msg(kPrizeService, "我的奖品什么时候寄出？"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const auto pushed = service->expect(cmd::SrvMsg);
    ASSERT_TRUE(pushed);
    const auto message = bodies::readSrvMsg(pushed->body);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->sender, kOwner);
    EXPECT_EQ(message->content, QByteArray("我的奖品什么时候寄出？"));
}
