// The points records as the replies build them: defaults, the keys that also take texts, the
// 16-bit codes, the lists, the absent texts of an item row and exact 64-bit ids.
#include "experience/core/IntegralILevel.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/IntegralScore.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A reply as the network layer hands it over: JSON text read with its numbers exact.
QVariantMap reply(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap();
}

} // namespace

TEST(ExperienceRecordsTest, LevelsReadNumbersAndNumericTexts)
{
    struct Case {
        const char* name;
        QVariant dictionary;
        IntegralILevel expected;
    } const cases[] = {
        {"nothing", QVariant(), IntegralILevel(0, 0, 0)},
        {"numbers", reply(R"({"level": 4, "minscore": 600, "maxscore": 1000})"), IntegralILevel(4, 600, 1000)},
        {"texts", reply(R"({"level": "12", "minscore": "300", "maxscore": "600"})"), IntegralILevel(12, 300, 600)},
        {"a level cut to 16 bits", reply(R"({"level": "65537"})"), IntegralILevel(1, 0, 0)},
        {"a text that is no number", reply(R"({"level": "high", "minscore": "x"})"), IntegralILevel(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegralILevel::levelFromDictionary(c.dictionary), c.expected) << c.name;
    EXPECT_EQ(IntegralILevel::initWithLevel(3, 300, 600), IntegralILevel(3, 300, 600));
}

TEST(ExperienceRecordsTest, SignInRepliesTakeALevelUpTextAndAlwaysHaveAnItemList)
{
    const SignInInfo signIn = SignInInfo::initFromDictionary(reply(R"({
        "code": 200, "msg": "签到成功", "unitid": 1001, "uid": 100001, "signstatus": 1, "totalexp": 10,
        "totalmoney": 5, "totalflower": 2, "levelup": "1", "fullsignstatus": 0, "fullsignpercent": "0.5",
        "updatetime": 1766102400, "signday": "2026-12-19",
        "signitems": [{"exp": 10, "money": 5, "flower": 2, "itemcode": "SIGNIN", "itemname": "签到", "signtip": "t"},
                      {"itemcode": "FULLSIGN"}]})"));
    EXPECT_EQ(signIn.swResultCode, 200);
    EXPECT_EQ(signIn.strMsg, u"签到成功"_s);
    EXPECT_EQ(signIn.qwUnitId, 1001u);
    EXPECT_EQ(signIn.qwUid, 100001u);
    EXPECT_EQ(signIn.swSignInStatus, 1);
    EXPECT_EQ(signIn.qwTotalExp, 10u);
    EXPECT_EQ(signIn.qwTotalMoney, 5u);
    EXPECT_EQ(signIn.qwTotalFlower, 2u);
    EXPECT_EQ(signIn.swLevelUp, 1) << "a sign-in takes its level-up as text";
    EXPECT_DOUBLE_EQ(signIn.fullSignPercent, 0.5);
    EXPECT_EQ(signIn.qwUpdateTime, 1766102400u);
    EXPECT_EQ(signIn.strDate, u"2026-12-19"_s);
    ASSERT_EQ(signIn.arrSignInItems.size(), 2);
    EXPECT_EQ(signIn.arrSignInItems[0].qwExp, 10u);
    EXPECT_EQ(signIn.arrSignInItems[0].qwFlower, 2u);
    EXPECT_EQ(signIn.arrSignInItems[0].strTip, u"t"_s);
    EXPECT_EQ(signIn.arrSignInItems[1].strItemCode, u"FULLSIGN"_s);
    EXPECT_EQ(signIn.arrSignInItems[1].qwExp, ~std::uint64_t(0)) << "an item without \"exp\" keeps \"not given\"";

    const SignInInfo bare = SignInInfo::initFromDictionary(reply(R"({"code": 201})"));
    EXPECT_TRUE(bare.arrSignInItems.isEmpty());
    EXPECT_EQ(bare.strMsg, u""_s);
    EXPECT_FALSE(bare.strMsg.isNull()) << "texts default to the empty text";

    const RecevieScoreInfo claim = RecevieScoreInfo::initFromDictionary(reply(R"({"code": 200, "levelup": "1", "exp": 20})"));
    EXPECT_EQ(claim.swLevelUp, 0) << "a claim takes its level-up from numbers only";
    EXPECT_EQ(claim.qwExp, 20u);
    EXPECT_EQ(RecevieScoreInfo::initFromDictionary(reply(R"({"levelup": 1})")).swLevelUp, 1);
}

TEST(ExperienceRecordsTest, ResultCodesAreUnsigned16Bit)
{
    for (const char* json : {R"({"code": -1})", R"({"code": 65535})"}) {
        EXPECT_EQ(SignInInfo::initFromDictionary(reply(json)).swResultCode, 65535) << json;
        EXPECT_EQ(UserLevelInfo::initFromDictionary(reply(json)).swResultCode, 65535) << json;
        EXPECT_EQ(RecevieScoreInfo::initFromDictionary(reply(json)).swResultCode, 65535) << json;
    }
}

TEST(ExperienceRecordsTest, InfoWithoutScoreHasZerosAndALevelRecord)
{
    const UserLevelInfo bare = UserLevelInfo::initFromDictionary(reply(R"({"code": 200, "msg": "ok"})"));
    EXPECT_EQ(bare.swResultCode, 200);
    EXPECT_EQ(bare.strMsg, u"ok"_s);
    EXPECT_EQ(bare.qwUid, 0u);
    EXPECT_EQ(bare.qwTotalExp, 0u);
    EXPECT_EQ(bare.levelInfo, IntegralILevel(0, 0, 0));

    const UserLevelInfo full = UserLevelInfo::initFromDictionary(reply(R"({"code": 200, "score": {
        "uid": 9007199254740993, "signstatus": 1, "lotterychance": 2, "totalexp": 305, "totalmoney": 125,
        "updatetime": 7, "levelinfo": {"level": 3, "minscore": 300, "maxscore": 600}}})"));
    EXPECT_EQ(full.qwUid, 9007199254740993u) << "ids above 2^53 stay exact";
    EXPECT_EQ(full.swSignInStatus, 1);
    EXPECT_EQ(full.swCurLotteryCount, 2);
    EXPECT_EQ(full.qwTotalExp, 305u);
    EXPECT_EQ(full.qwTotalMoney, 125u);
    EXPECT_EQ(full.qwUpdateTime, 7u);
    EXPECT_EQ(full.levelInfo, IntegralILevel(3, 300, 600));
}

TEST(ExperienceRecordsTest, WaysAndItemRowsStartFromTheirParentsDefaults)
{
    EXPECT_EQ(ActionItem().swStatus, -1);
    EXPECT_EQ(ActionItem::initFromDictionary(reply(R"({"itemcode": "PHOTO"})")).swStatus, 0)
        << "a way read from a reply without \"status\" has 0";
    const ActionItem way = ActionItem::initFromDictionary(
        reply(R"({"exp": 20, "money": 4, "actionid": 7, "status": 1, "itemcode": "PHOTO", "itemname": "照片", "flower": 9})"));
    EXPECT_EQ(way.qwExp, 20u);
    EXPECT_EQ(way.qwMoney, 4u);
    EXPECT_EQ(way.swActionId, 7u);
    EXPECT_EQ(way.swStatus, 1);
    EXPECT_EQ(way.strItemName, u"照片"_s);
    EXPECT_EQ(way.qwFlower, 0u) << "a way does not read \"flower\"";

    const ActionItemExt plain;
    EXPECT_EQ(plain.swScoreType, -1);
    EXPECT_EQ(plain.strUrl, std::optional<QString>(u""_s));
    const ActionItemExt bare = ActionItemExt::initFromDictionary(reply(R"({"itemcode": "VOTE", "actionid": 5})"));
    EXPECT_EQ(bare.swStatus, -1) << "a row starts from the way's defaults";
    EXPECT_EQ(bare.swScoreType, 0) << "but not from its own";
    EXPECT_FALSE(bare.strUrl.has_value()) << "no \"url\": no text at all";
    EXPECT_FALSE(bare.strCondition.has_value());
    EXPECT_EQ(bare.swActionId, 0u) << "a row does not read \"actionid\"";
    const ActionItemExt row = ActionItemExt::initFromDictionary(reply(R"({"scoretype": 2, "status": 1, "statusimg": 2,
        "isopen": 1, "condition": "1/3", "url": "https://oa/morePoint/vote"})"));
    EXPECT_EQ(row.swScoreType, 2);
    EXPECT_EQ(row.swStatus, 1);
    EXPECT_EQ(row.swStatusImg, 2);
    EXPECT_EQ(row.swIsOpen, 1);
    EXPECT_EQ(row.strCondition, std::optional<QString>(u"1/3"_s));
    EXPECT_EQ(row.strUrl, std::optional<QString>(u"https://oa/morePoint/vote"_s));
}

TEST(ExperienceRecordsTest, TheOlderScoreRecordsReadTheirKeys)
{
    const IntegralItem item = IntegralItem::initFromDictionary(reply(R"({"isopen": 1, "addtime": 3, "status": 2,
        "addscore": 40, "joinurl": "u", "itemMsg": "m", "scoretype": 5})"));
    EXPECT_EQ(item.swopenFlag, 1);
    EXPECT_EQ(item.qwAddTime, 3u);
    EXPECT_EQ(item.swStatus, 2);
    EXPECT_EQ(item.dwAddScore, 40u);
    EXPECT_EQ(item.strJoinUrl, u"u"_s);
    EXPECT_EQ(item.strItemMsg, u"m"_s);
    EXPECT_EQ(item.numScoreType.toInt(), 5);
    EXPECT_EQ(IntegralItem().swStatus, -3);
    EXPECT_FALSE(IntegralItem().numScoreType.isValid());

    const IntegralScore score = IntegralScore::initFromDictionary(reply(R"({"uid": 1, "totalscore": 50, "updatetime": 2,
        "unitid": 1001, "getscore": 5, "scorelevel": {"level": 1, "minscore": 0, "maxscore": 100}})"));
    EXPECT_EQ(score.qwUid, 1u);
    EXPECT_EQ(score.qwTotalScore, 50u);
    EXPECT_EQ(score.qwUnitId, 1001u);
    EXPECT_EQ(score.qwGetScore, 5u);
    EXPECT_EQ(score.level, IntegralILevel(1, 0, 100));

    const IntegralUserScore balance =
        IntegralUserScore::initFromDictionary(reply(R"({"totalscore": 9, "unusedscore": 4, "consumescore": 5})"));
    EXPECT_EQ(balance.qwTotalScore, 9u);
    EXPECT_EQ(balance.qwUnUsed, 4u);
    EXPECT_EQ(balance.qwConsumeScore, 5u);
}
