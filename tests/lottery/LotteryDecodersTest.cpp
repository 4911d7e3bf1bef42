// The decoders of the lottery's grade and prize lists: the groups in the order the reply text
// writes them (a parsed object sorts its keys), every field read, absent texts left without a
// value, and replies of the wrong kind refused.
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/net/detail/JsonMemberOrder.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant parsed(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

template <typename Entry>
const Entry& entryAt(const TLotteryLogList& group, qsizetype index)
{
    return dynamic_cast<const Entry&>(*group.prizeArray().at(index));
}

} // namespace

TEST(LotteryJsonMemberOrderTest, MemberNamesComeInTheOrderTheTextWritesThem)
{
    struct Case {
        const char* json;
        QStringList names;
    } const cases[] = {
        {R"({"2":{"rank":2},"10":{"rank":10},"1":{"rank":1}})", {u"2"_s, u"10"_s, u"1"_s}},
        {R"( { "b" : [1, {"z":"}"}], "a": "x,\"y\"}" , "c":null } )", {u"b"_s, u"a"_s, u"c"_s}},
        {R"({"\u4e00":1,"k\"q":2,"b":3,"\u4e00":4})", {u"一"_s, u"k\"q"_s, u"b"_s}},
        {R"({})", {}},
        {R"([{"a":1}])", {}},
        {R"({"a":{"deep":[[]]},"b":1,"c":)", {u"a"_s, u"b"_s, u"c"_s}},
        {R"({"a":"unterminated)", {u"a"_s}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lottery_net::jsonMemberNames(QByteArray(c.json)), c.names) << c.json;
}

TEST(LotteryDecodersTest, WinnerGroupsKeepTheGivenOrderAndReadEveryField)
{
    const QByteArray body = R"({"2":{"alltotal":5,"total":1,"rank":2,"prize":[{"id":31,"uid":4294967301,
        "user_name":"王芳","prize_id":201,"prize_name":"耳机","type":1,"rank":2,"create_dt":1765000000,
        "flag":1,"category":2,"status":"1"}]},"10":{"total":0,"rank":10,"prize":[]},"1":{"rank":1}})";
    const auto groups = LotteryRequestNet::decodeGetLotteryLogList(parsed(body), lottery_net::jsonMemberNames(body));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups.value().size(), 3);
    EXPECT_EQ(groups.value().at(0).rank, 2);
    EXPECT_EQ(groups.value().at(1).rank, 10);
    EXPECT_EQ(groups.value().at(2).rank, 1);
    const TLotteryLogList& second = groups.value().at(0);
    EXPECT_EQ(second.allTotal, 5);
    EXPECT_EQ(second.total, 1);
    ASSERT_EQ(second.prizeArray().size(), 1);
    const auto& winner = entryAt<TLotteryInfoLog>(second, 0);
    EXPECT_EQ(winner.log_id, 31);
    EXPECT_EQ(winner.uid, 4294967301ll);
    EXPECT_EQ(winner.user_name, u"王芳"_s);
    EXPECT_EQ(winner.prize_id, 201);
    EXPECT_EQ(winner.prize_name, u"耳机"_s);
    EXPECT_EQ(winner.type, 1);
    EXPECT_EQ(winner.rank, 2);
    EXPECT_EQ(winner.create_dt, 1765000000);
    EXPECT_EQ(winner.flag, 1);
    EXPECT_EQ(winner.category, 2);
    EXPECT_EQ(winner.status, 1);
    EXPECT_EQ(groups.value().at(2).allTotal, 0) << "absent numbers read 0";
    EXPECT_TRUE(groups.value().at(2).prizeArray().isEmpty());

    const auto sorted = LotteryRequestNet::decodeGetLotteryLogList(parsed(body));
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted.value().at(0).rank, 1) << "without an order the groups come in key order";
    EXPECT_EQ(sorted.value().at(1).rank, 10);
}

TEST(LotteryDecodersTest, PrizeListsReadTheirEntriesAndLeaveAbsentTextsWithoutAValue)
{
    const QByteArray body = R"({"4":{"total":2,"rank":4,"alltotal":9,"prize":[{"prize_id":401,"prize_name":"笔",
        "short_name":"笔","type":1,"rank":4,"cate_id":6,"cate_name":"四等奖","flag":1,"category":6,"status":1},
        {"prize_id":402}]},"3":{"total":0,"rank":3,"prize":[]}})";
    const auto groups = LotteryRequestNet::decodeGetPrizeList(parsed(body), lottery_net::jsonMemberNames(body));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups.value().size(), 2);
    const TLotteryLogList& fourth = groups.value().at(0);
    EXPECT_EQ(fourth.rank, 4);
    EXPECT_EQ(fourth.allTotal, 0) << "prize groups carry no overall count";
    ASSERT_EQ(fourth.prizeArray().size(), 2);
    const auto& pen = entryAt<TPrize>(fourth, 0);
    EXPECT_EQ(pen.prize_id, 401);
    EXPECT_EQ(pen.short_name, u"笔"_s);
    EXPECT_EQ(pen.cate_id, 6);
    EXPECT_EQ(pen.cate_name, u"四等奖"_s);
    EXPECT_EQ(pen.category, 6);
    const auto& bare = entryAt<TPrize>(fourth, 1);
    EXPECT_TRUE(bare.prize_name.isNull());
    EXPECT_TRUE(bare.cate_name.isNull());

    const auto listed = LotteryRequestNet::decodeGetLotteryList(
        parsed(R"({"prize":[{"prize_id":101,"prize_name":"自行车","cate_id":1,"cate_name":"一等奖","rank":1}]})"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed.value().size(), 1);
    EXPECT_EQ(listed.value().at(0).prize_id, 101);
    EXPECT_EQ(listed.value().at(0).rank, 1);
    EXPECT_EQ(listed.value().at(0).cate_id, 0) << "the main host's list reads no category";
    EXPECT_EQ(listed.value().at(0).cate_name, u""_s);

    const auto byRank = LotteryRequestNet::decodeGetLotteryLogByRank(parsed(R"({"prize":[{"id":5,"uid":100002}]})"));
    ASSERT_TRUE(byRank);
    ASSERT_EQ(byRank.value().size(), 1);
    EXPECT_EQ(byRank.value().at(0).uid, 100002);
    EXPECT_TRUE(LotteryRequestNet::decodeGetLotteryLogByRank(parsed(R"({"total":0})")).value().isEmpty());
}

TEST(LotteryDecodersTest, RepliesOfTheWrongKindAreRefused)
{
    const char* groupReplies[] = {R"([{"rank":1}])", R"({"1":3})", R"({"1":{"prize":{}}})", R"({"1":{"prize":[2]}})",
                                  R"({"1":{"rank":[]}})", R"({"1":{"prize":[{"rank":{}}]}})"};
    for (const char* json : groupReplies) {
        EXPECT_FALSE(LotteryRequestNet::decodeGetLotteryLogList(parsed(json))) << json;
        EXPECT_FALSE(LotteryRequestNet::decodeGetPrizeList(parsed(json))) << json;
    }
    const char* listReplies[] = {R"([1])", R"({"prize":7})", R"({"prize":[null]})", R"({"prize":[{"rank":[]}]})"};
    for (const char* json : listReplies) {
        EXPECT_FALSE(LotteryRequestNet::decodeGetLotteryLogByRank(parsed(json))) << json;
        EXPECT_FALSE(LotteryRequestNet::decodeGetLotteryList(parsed(json))) << json;
    }
}
