// The lottery's records as the service's JSON builds them: numbers or numeric texts cut to the
// fields' widths, nulls and absent members keeping the defaults, a member of the wrong kind
// stopping the reading (caught and reported by the prize type and the prize, handed up by the
// others), the contact in a winning's comment, and a jackpot's categories.
#include "lottery/model/Jackpot.h"
#include "lottery/model/LotteryLog.h"
#include "lottery/model/LotteryType.h"
#include "lottery/model/PrizeInfo.h"
#include "lottery/model/Winning.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/RecordingAnalytics.h"

#include "platform/Services.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

class LotteryModelTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::setAnalytics(analytics); }
    void TearDown() override { platform::Services::reset(); }

    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
};

} // namespace

TEST_F(LotteryModelTest, APrizeKeepsTheLowBitsOfGradeAndCategoryAndReadsStatusAsATruthValue)
{
    struct Case {
        const char* json;
        std::uint16_t rank;
        std::uint8_t category;
        bool enabled;
    } const cases[] = {
        {R"({"rank":65537,"category":300})", 1, 44, true},
        {R"({"rank":"65537","category":"300","status":0})", 1, 44, false},
        {R"({"rank":3,"category":4,"status":2})", 3, 4, true},
        {R"({"rank":" 7th","status":"1"})", 7, 0, true},
        {R"({"rank":2.9,"category":-1,"status":"0"})", 2, 255, false},
        {R"({"rank":null,"category":null,"status":null})", 0, 0, true},
    };
    for (const Case& c : cases) {
        const PrizeInfo prize = PrizeInfo::initFromDictionary(parsed(c.json));
        EXPECT_EQ(prize.swRank, c.rank) << c.json;
        EXPECT_EQ(prize.cwCategory, c.category) << c.json;
        EXPECT_EQ(prize.bEnable, c.enabled) << c.json;
    }
    EXPECT_TRUE(analytics->errors().empty());
}

TEST_F(LotteryModelTest, APrizeReadsItsIdTypeAndNamesAndAnAbsentDictionaryGivesTheDefaults)
{
    const PrizeInfo prize = PrizeInfo::initFromDictionary(
        parsed(R"({"prize_id":"402","type":1,"prize_name":"保温杯","short_name":"杯","status":1})"));
    EXPECT_EQ(prize.dwPrizeId, 402);
    EXPECT_EQ(prize.ltType.dwId, 1);
    EXPECT_EQ(prize.strPrizeName, u"保温杯"_s);
    EXPECT_EQ(prize.strPrizeShortName, u"杯"_s);

    const PrizeInfo empty = PrizeInfo::initFromDictionary(QVariant());
    EXPECT_EQ(empty.dwPrizeId, 0);
    EXPECT_TRUE(empty.bEnable);
    EXPECT_FALSE(empty.strPrizeName.isNull()) << "the default name is the empty text";
    EXPECT_EQ(empty.strImgUrl, u""_s);
}

TEST_F(LotteryModelTest, ANullMemberKeepsTheDefaultAndIsLoggedWithItsKey)
{
    testsupport::LogRecorder log;
    const PrizeInfo prize = PrizeInfo::initFromDictionary(parsed(R"({"prize_id":5,"prize_name":null})"));
    EXPECT_EQ(prize.dwPrizeId, 5);
    EXPECT_EQ(prize.strPrizeName, u""_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"prize_name"_s));

    const auto record = LotteryLog::initFromDictionary(parsed(R"({"id":1,"comment":null,"user_name":null})"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record.value().strComment.isNull()) << "no comment without one";
    EXPECT_EQ(record.value().strName, u""_s);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"comment"_s));
}

TEST_F(LotteryModelTest, ATypeWithAListForItsFreeDrawsKeepsWhatCameBeforeAndReportsTheFault)
{
    std::optional<platform::Error> error;
    const QVariant dictionary = parsed(R"({"id":"12","need_zq_money":30,"need_free_count":[1]})");
    const LotteryType type = LotteryType::initFromDictionary(dictionary, &error);
    EXPECT_EQ(type.dwId, 12);
    EXPECT_EQ(type.dwNeedZqCoin, 30);
    EXPECT_EQ(type.dwNeedFree, 0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, u"RequestResponsSerializationErrorDomain"_s);
    EXPECT_EQ(error->code, 0);
    EXPECT_TRUE(error->localizedDescription().startsWith(u"反序列化对象失败: "_s)) << error->localizedDescription().toStdString();
    EXPECT_TRUE(error->localizedDescription().contains(u"need_zq_money"_s)) << "the description names the dictionary";

    const auto reports = analytics->errors();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.at(0).identifier, u"LotteryType.cpp"_s);
    EXPECT_EQ(reports.at(0).message, u"initFromDictionary"_s);
    EXPECT_TRUE(reports.at(0).reason.contains(u"need_free_count"_s));
    EXPECT_EQ(reports.at(1).identifier, u"LotteryType.cpp_initFromDictionary_"_s + reports.at(0).reason);
    EXPECT_EQ(reports.at(1).message, u"initFromDictionary"_s);

    EXPECT_EQ(LotteryType::initFromDictionary(dictionary).dwNeedZqCoin, 30) << "the error slot is optional";
}

TEST_F(LotteryModelTest, APrizeOfTheWrongShapeStopsAtTheFaultAndReportsOnce)
{
    std::optional<platform::Error> error;
    const PrizeInfo prize =
        PrizeInfo::initFromDictionary(parsed(R"({"prize_id":7,"type":1,"rank":{"a":1},"prize_name":"笔"})"), &error);
    EXPECT_EQ(prize.dwPrizeId, 7);
    EXPECT_EQ(prize.ltType.dwId, 1);
    EXPECT_EQ(prize.swRank, 0);
    EXPECT_EQ(prize.strPrizeName, u""_s) << "members after the fault are not read";
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, LotteryType::kSerializationErrorDomain);
    const auto reports = analytics->errors();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports.at(0).identifier.startsWith(u"PrizeInfo.cpp_initFromDictionary_"_s));

    std::optional<platform::Error> notAnObject;
    (void)PrizeInfo::initFromDictionary(QVariant(u"402"_s), &notAnObject);
    EXPECT_TRUE(notAnObject);
}

TEST_F(LotteryModelTest, AWinningRecordKeepsItsFullUserIdAndItsLowBitsAndFailsOnAWrongKind)
{
    const auto record = LotteryLog::initFromDictionary(parsed(
        R"({"id":"9","uid":4294967301,"user_name":"张磊","prize_id":402,"type":1,"rank":65537,"prize_name":"保温杯",
            "create_dt":1765000000,"flag":65538,"status":1,"sale":"1","comment":"请联系（118069）"})"));
    ASSERT_TRUE(record);
    const LotteryLog& log = record.value();
    EXPECT_EQ(log.dwLogId, 9u);
    EXPECT_EQ(log.qwUid, 4294967301ull);
    EXPECT_EQ(log.strName, u"张磊"_s);
    EXPECT_EQ(log.prizeInfo.dwPrizeId, 402);
    EXPECT_EQ(log.prizeInfo.ltType.dwId, 1);
    EXPECT_EQ(log.prizeInfo.swRank, 1);
    EXPECT_EQ(log.prizeInfo.strPrizeName, u"保温杯"_s);
    EXPECT_EQ(log.qwLotteryTime, 1765000000u);
    EXPECT_EQ(log.swFlag, 2);
    EXPECT_EQ(log.swStatus, 1);
    EXPECT_EQ(log.swSale, 1);
    EXPECT_EQ(log.getContactUID(), 118069u);

    EXPECT_EQ(LotteryLog::initFromDictionary(parsed(R"({"uid":"3000000000"})")).value().qwUid, 3000000000ull);
    const auto wrong = LotteryLog::initFromDictionary(parsed(R"({"id":1,"uid":[1]})"));
    ASSERT_FALSE(wrong);
    EXPECT_TRUE(wrong.error().localizedDescription().contains(u"uid"_s));
    EXPECT_TRUE(analytics->errors().empty()) << "the request that read the reply reports it";
}

TEST(LotteryLogContactTest, TheContactIsTheNumberBetweenTheFirstFullWidthBrackets)
{
    struct Case {
        const char* comment;
        std::uint64_t uid;
    } const cases[] = {
        {"（118069）", 118069},
        {"奖品由奖品服务（118069）寄出（周一）", 118069},
        {"118069", 0},
        {"（）", 0},
        {"）（118069", 0},
        {"）118069（", 0},
        {"（12ab）", 12},
        {"(118069)", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        LotteryLog log;
        log.strComment = QString::fromUtf8(c.comment);
        EXPECT_EQ(log.getContactUID(), c.uid) << c.comment;
    }
    EXPECT_EQ(LotteryLog().getContactUID(), 0u) << "no comment";
}

TEST(LotteryJackpotTest, CategoriesComeInReplyOrderAndAnEmptyListIsNotAnAbsentOne)
{
    const auto jackpot = Jackpot::initFromDictionary(parsed(
        R"({"turnid":"3","total":2,"section":1,"categories":[{"cate_id":9,"rank":0,"cate_name":"谢谢参与"},null,
            {"cate_id":"1","rank":"1","cate_name":"一等奖"}]})"));
    ASSERT_TRUE(jackpot);
    EXPECT_EQ(jackpot.value().turnID, 3u);
    EXPECT_EQ(jackpot.value().total, 2u);
    EXPECT_EQ(jackpot.value().section, 1u);
    ASSERT_TRUE(jackpot.value().categories());
    const QList<Award>& categories = *jackpot.value().categories();
    ASSERT_EQ(categories.size(), 2) << "a null element is skipped";
    EXPECT_EQ(categories.at(0).cate_id, 9u);
    EXPECT_EQ(categories.at(0).cate_name, u"谢谢参与"_s);
    EXPECT_EQ(categories.at(1).cate_id, 1u);
    EXPECT_EQ(categories.at(1).rank, 1u);

    const auto empty = Jackpot::initFromDictionary(parsed(R"({"total":1,"categories":[]})"));
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty.value().categories());
    EXPECT_TRUE(empty.value().categories()->isEmpty());
    EXPECT_FALSE(Jackpot::initFromDictionary(parsed(R"({"total":1})")).value().categories());

    for (const char* wrong : {R"({"categories":[3]})", R"({"categories":{"cate_id":1}})",
                              R"({"categories":[{"cate_id":[1]}]})", R"({"turnid":{}})"})
        EXPECT_FALSE(Jackpot::initFromDictionary(parsed(wrong))) << wrong;
}

TEST(LotteryWinningTest, TheGradeIsReadAsA32BitIntegerAndTheRestAsTheyCome)
{
    const auto winning = Winning::initFromDictionary(
        parsed(R"({"id":11,"prize_id":"402","cate_id":7,"rank":4294967299,"prize_name":"保温杯","flag":1})"));
    ASSERT_TRUE(winning);
    EXPECT_EQ(winning.value().winningID, 11u);
    EXPECT_EQ(winning.value().prize_id, 402u);
    EXPECT_EQ(winning.value().cate_id, 7u);
    EXPECT_EQ(winning.value().rank, 3u);
    EXPECT_EQ(winning.value().prize_name, u"保温杯"_s);
    EXPECT_EQ(winning.value().flag, 1u);
    EXPECT_TRUE(Winning::initFromDictionary(QVariant()).value().prize_name.isNull()) << "no name without one";
    EXPECT_FALSE(Winning::initFromDictionary(parsed(R"({"flag":[]})")));
}
