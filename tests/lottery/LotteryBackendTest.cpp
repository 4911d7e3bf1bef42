// The lottery's requests at the stand-in backend, signed in as 张磊 (five ordinary tickets,
// 45 winnings): the manager from login to logout (nothing sent without it), the jackpot, a draw
// spending a ticket and the service's 409 and 403 refusals, the winner lists (one started on a
// background thread) and their empty and malformed replies, the grade lists told twice when empty, the claim and the delete as the
// backend receives them, and the picture addresses.
#include "LotteryCalls.h"

#include "lottery/net/LotteryCache.h"
#include "lottery/net/LotteryRequestManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"
#include "user/core/CurUserInfo.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhangLei = 100001;
constexpr quint64 kLiuNa = 100004;

class LotteryBackendTest : public testsupport::StandInBackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }

    void SetUp() override
    {
        StandInBackendTest::SetUp();
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA
        signIn(u"2021110101@1001"_s, u"tv100001"_s, kZhangLei);
        LotteryCache::shareInstance().createNetRequestmanager();
    }
    void TearDown() override
    {
        LotteryCache::shareInstance().deleteNetRequestmanager();
        CurUserInfo::instance().setStrSid(QString());
        StandInBackendTest::TearDown();
    }

    void signIn(const QString& account, const QString& password, quint64 uid)
    {
        const QString sid = testsupport::loginSession(server(), account, password);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setStrSid(sid);
        user.setQwUid(uid);
        user.setDwUnitId(testsupport::kSeedUnitId);
    }
    void script(const QString& path, const QJsonValue& body, int status = 200)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}});
    }
    QList<loopback_http::HttpRequest> requestsTo(const QString& path)
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }
    std::optional<Jackpot> jackpot()
    {
        LotteryCalls<std::optional<Jackpot>> calls;
        EXPECT_TRUE(LotteryRequestNet::getJackpotListWithOperationBlock(calls.block()));
        EXPECT_TRUE(calls.waitForCall());
        return calls.calls.isEmpty() ? std::nullopt : calls.last().result;
    }
};

} // namespace

TEST_F(LotteryBackendTest, NothingIsSentWithoutAManagerAndLoginsKeepOneManager)
{
    LotteryCache& cache = LotteryCache::shareInstance();
    const auto first = cache.netManager();
    ASSERT_TRUE(first);
    cache.createNetRequestmanager();
    EXPECT_EQ(cache.netManager(), first) << "a second login keeps the manager";

    cache.deleteNetRequestmanager();
    EXPECT_FALSE(cache.netManager());
    LotteryCalls<std::optional<LotteryWinningLogs>> calls;
    EXPECT_FALSE(LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(calls.block()));
    EXPECT_FALSE(LotteryRequestNet::getLotteryVerify(402, u"张磊"_s, QString(), LotteryCalls<QVariant>().block()));
    EXPECT_TRUE(LotteryRequestNet::getOnePrizeImage(402, 1001, 128).isEmpty());
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(calls.calls.isEmpty());
    EXPECT_EQ(count(u"/api/log/marquee"_s), 0);
    EXPECT_EQ(count(u"/lottery/verify"_s), 0);

    cache.createNetRequestmanager();
    const auto again = cache.netManager();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->baseURL(), first->baseURL()) << "the host outlives the managers";
    EXPECT_TRUE(LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(calls.block()));
    ASSERT_TRUE(calls.waitForCall());
    EXPECT_TRUE(calls.last().success);
    EXPECT_EQ(count(u"/api/log/marquee"_s), 1);
}

TEST_F(LotteryBackendTest, TheHostIsThePointEntryWithHttpsInFrontAndTheCookieGoesAlong)
{
    const QString host = LotteryRequestManager::hostUrlString();
    EXPECT_EQ(host, u"https://127.0.0.1:%1"_s.arg(server().port()));
    EXPECT_EQ(LotteryRequestManager::hostUrlString(), host);
    EXPECT_EQ(LotteryCache::shareInstance().netManager()->baseURL(), QUrl(host));

    const auto seeded = jackpot();
    ASSERT_TRUE(seeded);
    const auto requests = requestsTo(u"/api/jackpot/list"_s);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().cookieValue("KIVSID"), CurUserInfo::instance().strSid().toUtf8());
}

TEST_F(LotteryBackendTest, TheJackpotNeedsATotalOfAtLeastOne)
{
    const auto seeded = jackpot();
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->turnID, 1u);
    EXPECT_EQ(seeded->total, 9u);
    ASSERT_TRUE(seeded->categories());
    ASSERT_EQ(seeded->categories()->size(), 9);
    EXPECT_EQ(seeded->categories()->first().cate_id, 1u);

    struct Case {
        const char* name;
        QJsonObject reply;
        bool jackpot;
    } const cases[] = {
        {"total 0", {{u"total"_s, 0}, {u"turnid"_s, 2}}, false},
        {"total \"0\"", {{u"total"_s, u"0"_s}, {u"turnid"_s, 2}}, false},
        {"no total", {{u"turnid"_s, 2}}, false},
        {"total 3", {{u"total"_s, 3}, {u"turnid"_s, 2}, {u"categories"_s, QJsonArray{QJsonObject{{u"cate_id"_s, 5}}}}}, true},
        {"total \"3\"", {{u"total"_s, u"3"_s}, {u"turnid"_s, 2}}, true},
    };
    for (const Case& c : cases) {
        script(u"/api/jackpot/list"_s, c.reply);
        LotteryCalls<std::optional<Jackpot>> calls;
        ASSERT_TRUE(LotteryRequestNet::getJackpotListWithOperationBlock(calls.block()));
        ASSERT_TRUE(calls.waitForCall()) << c.name;
        ASSERT_EQ(calls.calls.size(), 1) << c.name;
        EXPECT_TRUE(calls.last().success) << c.name;
        EXPECT_EQ(calls.last().message, QString()) << c.name;
        EXPECT_EQ(bool(calls.last().result), c.jackpot) << c.name;
        if (calls.last().result)
            EXPECT_EQ(calls.last().result->turnID, 2u) << c.name;
    }
}

TEST_F(LotteryBackendTest, RepliesThatCannotBeReadFailAsNotADictionary)
{
    struct Case {
        const char* path;
        QJsonValue reply;
    } const cases[] = {
        {"/api/log/marquee", QJsonArray{1, 2}},
        {"/api/log/marquee", QJsonObject{{u"total"_s, 1}, {u"prize"_s, QJsonArray{3}}}},
        {"/api/log/marquee", QJsonObject{{u"total"_s, 1}, {u"prize"_s, QJsonArray{QJsonObject{{u"uid"_s, QJsonArray()}}}}}},
        {"/api/jackpot/list", QJsonObject{{u"total"_s, QJsonValue::Null}}},
        {"/api/jackpot/list", QJsonArray{}},
        {"/api/lottery", QJsonArray{QJsonObject{{u"id"_s, 1}}}},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        script(path, c.reply);
        QString message;
        int calls = 0;
        bool success = true;
        const auto record = [&](const LotteryRequestNet::OperationPtr&, const QString& text, bool ok, const auto&) {
            ++calls;
            message = text;
            success = ok;
        };
        if (path == u"/api/log/marquee"_s)
            ASSERT_TRUE(LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(record));
        else if (path == u"/api/jackpot/list"_s)
            ASSERT_TRUE(LotteryRequestNet::getJackpotListWithOperationBlock(record));
        else
            ASSERT_TRUE(LotteryRequestNet::lottery(1u, record));
        ASSERT_TRUE(testsupport::waitUntil([&] { return calls > 0; }, testsupport::kBackendPatience)) << c.path;
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_FALSE(success) << c.path;
        EXPECT_EQ(message, u"不是NSDictionary类型"_s) << c.path;
    }
}

TEST_F(LotteryBackendTest, ADrawSpendsATicketAndTheServiceRefusesAFinishedTurnOrNoTicket)
{
    const auto turn = jackpot();
    ASSERT_TRUE(turn);
    control(u"/control/lottery"_s, {{u"next"_s, 2}});
    LotteryCalls<std::optional<Winning>> draw;
    ASSERT_TRUE(LotteryRequestNet::lottery(turn->turnID, LotteryRequestNet::kOrdinaryTicketType, draw.block()));
    ASSERT_TRUE(draw.waitForCall());
    ASSERT_TRUE(draw.last().success) << draw.last().message.toStdString();
    ASSERT_TRUE(draw.last().result);
    EXPECT_EQ(draw.last().result->cate_id, 2u);
    EXPECT_EQ(draw.last().result->rank, 2u);
    EXPECT_GT(draw.last().result->winningID, 0u);
    EXPECT_FALSE(draw.last().result->prize_name.isEmpty());
    const auto sent = requestsTo(u"/api/lottery"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().jsonBody().object(), (QJsonObject{{u"turnid"_s, 1}, {u"itemtype"_s, 10000}}));

    LotteryCalls<QVariant> count;
    ASSERT_TRUE(LotteryRequestNet::getCountWithItemType(10000, count.block()));
    ASSERT_TRUE(count.waitForCall());
    EXPECT_EQ(count.last().result.toMap().value(u"count"_s).toLongLong(), 4) << "five tickets, one spent";

    control(u"/control/lottery"_s, {{u"newTurn"_s, true}});
    LotteryCalls<std::optional<Winning>> stale;
    ASSERT_TRUE(LotteryRequestNet::lottery(std::uint32_t(turn->turnID), stale.block()));
    ASSERT_TRUE(stale.waitForCall());
    EXPECT_FALSE(stale.last().success);
    EXPECT_FALSE(stale.last().result);
    EXPECT_EQ(stale.last().message, u"奖池已更新，请刷新"_s);

    LotteryCache::shareInstance().deleteNetRequestmanager();
    signIn(u"2021110104@1001"_s, u"tv100004"_s, kLiuNa);
    LotteryCache::shareInstance().createNetRequestmanager();
    LotteryCalls<std::optional<Winning>> noTicket;
    ASSERT_TRUE(LotteryRequestNet::lottery(turn->turnID + 1, 10000, noTicket.block()));
    ASSERT_TRUE(noTicket.waitForCall());
    EXPECT_FALSE(noTicket.last().success);
    EXPECT_EQ(noTicket.last().message, u"没有抽奖券了"_s);
}

TEST_F(LotteryBackendTest, TheWinnerListsAnswerRecordsOnlyForATotalAndEntries)
{
    LotteryCalls<std::optional<LotteryWinningLogs>> own;
    ASSERT_TRUE(LotteryRequestNet::getCurUserWinningLogWithStart(0, 20, own.block()));
    ASSERT_TRUE(own.waitForCall());
    ASSERT_TRUE(own.last().success);
    ASSERT_TRUE(own.last().result);
    EXPECT_EQ(own.last().result->total.toLongLong(), 45);
    ASSERT_EQ(own.last().result->prize.size(), 20);
    EXPECT_EQ(own.last().result->prize.first().qwUid, kZhangLei);
    const QUrlQuery asked = requestsTo(u"/api/log/user"_s).last().query();
    EXPECT_EQ(asked.queryItemValue(u"uid"_s), u"100001"_s);
    EXPECT_EQ(asked.queryItemValue(u"start"_s), u"0"_s);
    EXPECT_EQ(asked.queryItemValue(u"size"_s), u"20"_s);
    EXPECT_FALSE(asked.hasQueryItem(u"time"_s)) << "no time for the own history";

    // Started on a background thread, as the draw history does; answered on the main thread.
    LotteryCalls<std::optional<LotteryWinningLogs>> other;
    bool onMainThread = false;
    const auto block = other.block();
    inBackground([&] {
        EXPECT_TRUE(LotteryRequestNet::getWinningLogWithUid(
            kZhangLei, 0, 20, 7, [&](const auto& operation, const QString& message, bool success, const auto& result) {
                onMainThread = QThread::currentThread() == qApp->thread();
                block(operation, message, success, result);
            }));
    });
    ASSERT_TRUE(other.waitForCall());
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(requestsTo(u"/api/log/user"_s).last().query().queryItemValue(u"time"_s), u"7"_s);

    LotteryCalls<std::optional<LotteryWinningLogs>> grade;
    ASSERT_TRUE(LotteryRequestNet::getWinningLogWithRank(2, 0, 100, grade.block()));
    ASSERT_TRUE(grade.waitForCall());
    ASSERT_TRUE(grade.last().result);
    EXPECT_EQ(grade.last().result->prize.size(), 5);

    struct Case {
        const char* name;
        QJsonObject reply;
    } const empty[] = {
        {"total 0", {{u"total"_s, 0}, {u"prize"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}}}}},
        {"total 5 with []", {{u"total"_s, 5}, {u"prize"_s, QJsonArray()}}},
        {"no prize", {{u"total"_s, 5}}},
    };
    for (const Case& c : empty) {
        script(u"/api/log/user"_s, c.reply);
        LotteryCalls<std::optional<LotteryWinningLogs>> calls;
        ASSERT_TRUE(LotteryRequestNet::getCurUserWinningLogWithStart(0, 20, calls.block()));
        ASSERT_TRUE(calls.waitForCall()) << c.name;
        EXPECT_TRUE(calls.last().success) << c.name;
        EXPECT_FALSE(calls.last().result) << c.name;
    }
}

TEST_F(LotteryBackendTest, TheGradeListsComeInGradeOrderAndAnEmptyReplyIsToldTwice)
{
    LotteryCalls<std::optional<QList<TLotteryLogList>>> winners;
    ASSERT_TRUE(LotteryRequestNet::getLotteryLogListwithOperationBlock(winners.block()));
    ASSERT_TRUE(winners.waitForCall());
    ASSERT_EQ(winners.calls.size(), 1);
    ASSERT_TRUE(winners.last().result);
    QList<std::int64_t> ranks;
    for (const TLotteryLogList& group : *winners.last().result)
        ranks.append(group.rank);
    EXPECT_EQ(ranks, (QList<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(winners.last().result->at(2).allTotal, 120);

    LotteryCalls<std::optional<QList<TLotteryLogList>>> prizes;
    ASSERT_TRUE(LotteryRequestNet::getPrizeListwithOperationBlock(prizes.block()));
    ASSERT_TRUE(prizes.waitForCall());
    ASSERT_TRUE(prizes.last().result);
    ASSERT_EQ(prizes.last().result->size(), 4);
    EXPECT_EQ(prizes.last().result->at(3).prizeArray().size(), 6);

    LotteryCalls<std::optional<QList<TLotteryInfoLog>>> byRank;
    ASSERT_TRUE(LotteryRequestNet::getLotteryLogByRank(2, byRank.block()));
    ASSERT_TRUE(byRank.waitForCall());
    ASSERT_TRUE(byRank.last().result);
    EXPECT_EQ(byRank.last().result->size(), 5);
    const QUrlQuery asked = requestsTo(u"/api/log/rank"_s).last().query();
    EXPECT_EQ(asked.queryItemValue(u"start"_s), u"0"_s);
    EXPECT_EQ(asked.queryItemValue(u"size"_s), u"100"_s);

    LotteryCalls<std::optional<QList<TPrize>>> listed;
    ASSERT_TRUE(LotteryRequestNet::getLotteryListwithOperationBlock(listed.block()));
    ASSERT_TRUE(listed.waitForCall());
    ASSERT_TRUE(listed.last().result);
    EXPECT_EQ(listed.last().result->size(), 13);

    script(u"/api/log/list"_s, QJsonObject());
    LotteryCalls<std::optional<QList<TLotteryLogList>>> none;
    ASSERT_TRUE(LotteryRequestNet::getLotteryLogListwithOperationBlock(none.block()));
    ASSERT_TRUE(none.waitForCall());
    testsupport::spinFor(std::chrono::milliseconds(20));
    ASSERT_EQ(none.calls.size(), 2);
    EXPECT_FALSE(none.calls.at(0).success);
    EXPECT_EQ(none.calls.at(0).message, u"没有中奖记录"_s);
    EXPECT_TRUE(none.calls.at(1).success);
    EXPECT_EQ(none.calls.at(1).message, QString());
    EXPECT_FALSE(none.calls.at(1).result);
}

TEST_F(LotteryBackendTest, TheClaimAndTheDeleteSendTheirIdsAsTheBackendExpects)
{
    LotteryCalls<QVariant> claim;
    ASSERT_TRUE(LotteryRequestNet::getLotteryVerify(42, u"张磊"_s, QString(), claim.block()));
    ASSERT_TRUE(claim.waitForCall());
    EXPECT_TRUE(claim.last().success);
    EXPECT_EQ(claim.last().message, u"42"_s);
    EXPECT_EQ(claim.last().result.toMap().value(u"code"_s).toInt(), 404) << "no prize 42 waits for 张磊";
    EXPECT_EQ(requestsTo(u"/lottery/verify"_s).last().jsonBody().object(),
              (QJsonObject{{u"id"_s, u"42"_s}, {u"username"_s, u"张磊"_s}}));

    LotteryCalls<QVariant> waiting;
    ASSERT_TRUE(LotteryRequestNet::getLotteryVerify(402, u"张磊"_s, u"13800000000"_s, waiting.block()));
    ASSERT_TRUE(waiting.waitForCall());
    EXPECT_EQ(waiting.last().result.toMap().value(u"code"_s).toInt(), 200);
    EXPECT_EQ(requestsTo(u"/lottery/verify"_s).last().jsonBody().object().value(u"tel"_s), u"13800000000"_s);

    LotteryCalls<QVariant> removal;
    ASSERT_TRUE(LotteryRequestNet::deleteWinningLog(7, removal.block()));
    ASSERT_TRUE(removal.waitForCall());
    const auto deletes = requestsTo(u"/api/log/del"_s);
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().method(), "POST");
    EXPECT_EQ(deletes.first().query().queryItemValue(u"id"_s), u"7"_s);
    EXPECT_EQ(deletes.first().jsonBody().object(), (QJsonObject{{u"id"_s, 7}}));
    EXPECT_TRUE(removal.last().success) << "record 7 is 张磊's";
    EXPECT_EQ(removal.last().result.toMap().value(u"code"_s).toInt(), 200);

    LotteryCalls<QVariant> again;
    ASSERT_TRUE(LotteryRequestNet::deleteWinningLog(7, again.block()));
    ASSERT_TRUE(again.waitForCall());
    EXPECT_FALSE(again.last().success);
    EXPECT_EQ(again.last().message, u"没有这条中奖记录"_s);
}

TEST_F(LotteryBackendTest, PictureAddressesNameTheirHostsAndIds)
{
    const QString lottery = LotteryRequestManager::hostUrlString();
    const QString main = LotteryRequestManager::mainHost();
    EXPECT_EQ(LotteryRequestNet::getOneAwardImage(3, 1001, 128), lottery + u"/api/jackpot/img?cid=3&unitid=1001&size=128"_s);
    EXPECT_EQ(LotteryRequestNet::getOnePrizeImage(402, 1001, 280), lottery + u"/api/prize/img?pid=402&unitid=1001&size=280"_s);
    EXPECT_EQ(LotteryRequestNet::getLotteryImgUrl(402, 1001), u"https://%1/lottery/img?pid=402"_s.arg(main));
    EXPECT_EQ(LotteryRequestNet::getLotteryImgUrl2(402, 1001), u"https://%1/api/prize/img?pid=402&unitid=1001"_s.arg(main));

    LotteryCalls<QVariant> picture;
    ASSERT_TRUE(LotteryRequestNet::getStrUrl(LotteryRequestNet::getOneAwardImage(3, 1001, 128), {}, picture.block()));
    ASSERT_TRUE(picture.waitForCall());
    EXPECT_FALSE(picture.last().success) << "a picture is no JSON reply";
    EXPECT_EQ(requestsTo(u"/api/jackpot/img"_s).size(), 1);
}
