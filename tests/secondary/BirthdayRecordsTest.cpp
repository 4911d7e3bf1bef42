// The nine birthday records from reply dictionaries: the single-record replies assign every
// field (a missing or null text becomes no text), the lists and their items keep defaults for
// missing and null keys, an absent list stays absent, 64-bit ids keep every digit.
#include "secondary/birthday_wishes/model/BirthRemindList.h"
#include "secondary/birthday_wishes/model/BirthUserListModel.h"
#include "secondary/birthday_wishes/model/BirthdayUserInfo.h"
#include "secondary/birthday_wishes/model/BirthdayWishInfo.h"
#include "secondary/birthday_wishes/model/MyBlessListModel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A reply as the response serializer hands it over: parsed JSON, nulls included.
QVariantMap birthdayReply(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap();
}

constexpr qint64 kBigUid = 9007199254740993; // 2^53 + 1: lost through a double

} // namespace

TEST(BirthdayRecordsTest, TheWishReplyAssignsEveryField)
{
    const struct {
        const char* json;
        BirthdayWishInfo expected;
        bool messageIsText;
    } cases[] = {
        {R"({"code":200,"msg":"祝福已送达","uid":9007199254740993,"blesscount":4,"exp":5,"money":2,"updatetime":1766000000})",
         {200, u"祝福已送达"_s, quint64(kBigUid), 4, 5, 2, 1766000000}, true},
        {R"({"code":409,"msg":"今天已经祝福过了","uid":100003})", {409, u"今天已经祝福过了"_s, 100003, 0, 0, 0, 0}, true},
        {R"({"code":null,"msg":null,"uid":null,"exp":null})", {0, QString(), 0, 0, 0, 0, 0}, false},
        {R"({"uid":7})", {0, QString(), 7, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const BirthdayWishInfo info = BirthdayWishInfo::initFromDictionary(birthdayReply(c.json));
        EXPECT_EQ(info.resultCode, c.expected.resultCode) << c.json;
        EXPECT_EQ(info.message, c.expected.message) << c.json;
        EXPECT_EQ(!info.message.isNull(), c.messageIsText) << c.json;
        EXPECT_EQ(info.uid, c.expected.uid) << c.json;
        EXPECT_EQ(info.blessCount, c.expected.blessCount) << c.json;
        EXPECT_EQ(info.exp, c.expected.exp) << c.json;
        EXPECT_EQ(info.money, c.expected.money) << c.json;
        EXPECT_EQ(info.updateTime, c.expected.updateTime) << c.json;
    }
    const BirthdayWishInfo defaults;
    EXPECT_TRUE(defaults.message.isEmpty() && !defaults.message.isNull()) << "the default is the empty text";
}

TEST(BirthdayRecordsTest, AUsersRecordHasDataOnlyWhenTheReplyHasIt)
{
    const BirthdayUserInfo full = BirthdayUserInfo::initFromDictionary(
        birthdayReply(R"({"code":200,"msg":"","uid":100002,"data":{"birthday":"1976-02-11","blesscount":3,"isblessed":1},"updatetime":9})"));
    EXPECT_EQ(full.resultCode, 200);
    EXPECT_EQ(full.uid, 100002u);
    EXPECT_EQ(full.updateTime, 9u);
    ASSERT_TRUE(full.data);
    EXPECT_EQ(full.data->birthday, u"1976-02-11"_s);
    EXPECT_EQ(full.data->blessCount, 3u);
    EXPECT_EQ(full.data->isBlessed, 1);

    for (const char* json : {R"({"code":200,"uid":1})", R"({"code":200,"uid":1,"data":null})"})
        EXPECT_FALSE(BirthdayUserInfo::initFromDictionary(birthdayReply(json)).data) << json;

    const BirthdayUserInfo nulls = BirthdayUserInfo::initFromDictionary(birthdayReply(R"({"code":404,"data":{"birthday":null}})"));
    ASSERT_TRUE(nulls.data);
    EXPECT_TRUE(nulls.data->birthday.isNull()) << "no text, not the empty default";
    EXPECT_EQ(nulls.data->blessCount, 0u);
    EXPECT_TRUE(nulls.message.isNull());
}

TEST(BirthdayRecordsTest, TheBirthdayUsersKeepDefaultsForMissingKeys)
{
    const BirthUserListModel list = BirthUserListModel::initFromDictionary(birthdayReply(
        R"({"code":200,"msg":null,"tip":"近几天有 2 位校友过生日","updatetime":1766000000,"birth_users":[
            {"uid":9007199254740993,"username":"王刚","unit_id":1001,"deptid":12,"deptname":"计算机学院","blesscount":3,"isblessed":1},
            {"username":null,"deptname":null,"isblessed":null}]})"));
    EXPECT_EQ(list.swResultCode, 200);
    EXPECT_EQ(list.strMsg, u""_s);
    EXPECT_FALSE(list.strMsg.isNull()) << "a null keeps the default";
    EXPECT_EQ(list.strTip, u"近几天有 2 位校友过生日"_s);
    EXPECT_EQ(list.qwUpdateTime, 1766000000);
    ASSERT_TRUE(list.birthUsers);
    ASSERT_EQ(list.birthUsers->size(), 2);
    const BirthUserModel& first = list.birthUsers->at(0);
    EXPECT_EQ(first.qwUid, kBigUid);
    EXPECT_EQ(first.strUserName, u"王刚"_s);
    EXPECT_EQ(first.qwUnitId, 1001);
    EXPECT_EQ(first.qwDeptId, 12);
    EXPECT_EQ(first.strDeptName, u"计算机学院"_s);
    EXPECT_EQ(first.qwBlessCount, 3);
    EXPECT_EQ(first.swIsBlessed, 1);
    EXPECT_TRUE(first.bIsAvatar);
    const BirthUserModel& second = list.birthUsers->at(1);
    EXPECT_EQ(second.qwUid, 0);
    EXPECT_EQ(second.strUserName, u""_s);
    EXPECT_EQ(second.swIsBlessed, 0);
    EXPECT_TRUE(second.strPortrait.isEmpty()) << "no uid, no portrait";

    const struct {
        const char* json;
        std::optional<qsizetype> users;
    } lists[] = {
        {R"({"code":200})", std::nullopt},
        {R"({"code":200,"birth_users":null})", std::nullopt},
        {R"({"code":200,"birth_users":[]})", 0},
    };
    for (const auto& c : lists) {
        const auto users = BirthUserListModel::initFromDictionary(birthdayReply(c.json)).birthUsers;
        EXPECT_EQ(users.has_value(), c.users.has_value()) << c.json;
        if (users && c.users)
            EXPECT_EQ(users->size(), *c.users) << c.json;
    }
    const BirthUserListModel empty = BirthUserListModel::initFromDictionary({});
    EXPECT_EQ(empty.swResultCode, 0);
    EXPECT_FALSE(empty.birthUsers);
}

TEST(BirthdayRecordsTest, TheReceivedWishesAndTheRemindListReadTheirItemsInOrder)
{
    const MyBlessListModel wishes = MyBlessListModel::initFromDictionary(birthdayReply(
        R"({"code":200,"total":150,"updatetime":5,"bless_users":[
            {"uid":100002,"username":"王刚","workid":2021110102,"addtime":1765900000},{"uid":100003}]})"));
    EXPECT_EQ(wishes.qwTotal, 150);
    EXPECT_EQ(wishes.qwUpdateTime, 5);
    ASSERT_TRUE(wishes.blessUsers);
    ASSERT_EQ(wishes.blessUsers->size(), 2);
    EXPECT_EQ(wishes.blessUsers->at(0).qwWorkId, 2021110102);
    EXPECT_EQ(wishes.blessUsers->at(0).qwAddTime, 1765900000);
    EXPECT_EQ(wishes.blessUsers->at(1).qwUid, 100003);
    EXPECT_EQ(wishes.blessUsers->at(1).strUserName, u""_s);

    const BirthRemindList remind = BirthRemindList::initFromDictionary(birthdayReply(
        R"({"code":200,"updatetime":7,"remind_users":[
            {"uid":100002,"type":0,"username":"王刚","workid":1,"birthday":"19760211"},{"uid":100005,"type":1}]})"));
    EXPECT_EQ(remind.qwUpdateTime, 7);
    ASSERT_TRUE(remind.remindUsers);
    ASSERT_EQ(remind.remindUsers->size(), 2);
    EXPECT_EQ(remind.remindUsers->at(0).strBirthday, u"19760211"_s);
    EXPECT_EQ(remind.remindUsers->at(0).swType, 0);
    EXPECT_EQ(remind.remindUsers->at(1).swType, 1);
    EXPECT_EQ(remind.remindUsers->at(1).strBirthday, u""_s);

    const BirthRemindList refused = BirthRemindList::initFromDictionary(birthdayReply(R"({"code":500,"msg":"稍后再试"})"));
    EXPECT_EQ(refused.swResultCode, 500);
    EXPECT_EQ(refused.strMsg, u"稍后再试"_s);
    EXPECT_FALSE(refused.remindUsers) << "an absent list, not an empty one";
}
