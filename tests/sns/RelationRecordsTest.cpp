// The people records read from the relation, black-list and secret-love services' entries:
// nulls and missing values, ids beyond 32 bits, and the follow entries the requests drop; and the
// student recommendations.
#include "sns/model/FriendRecommend.h"
#include "sns/model/SNSPeople.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"
#include "sns/model/YbQXPeopleFollowChange.h"
#include "sns/model/YbQXPeopleSecretLove.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

TEST(RelationRecordsTest, FollowEntriesReadTheirUserCountsFlagsAndTime)
{
    struct Case {
        const char* name;
        const char* entry;
        quint64 id;
        QString nickname;
        int sex;
        bool followIt;
        bool followMe;
        double followTime;
    };
    const Case cases[] = {
        {"whole", R"({"idols":12,"fans":3,"is_following":1,"follow_me":1,"ts":1704067200,
                      "user":{"uid":4294967397,"nickname":"王刚","gender":1}})",
         4294967397ULL, u"王刚"_s, 1, true, true, 1704067200},
        {"without user", R"({"idols":1,"is_following":1,"ts":5})", 0, u""_s, 0, true, false, 5},
        {"user not an object", R"({"user":"100002","ts":"7"})", 0, u""_s, 0, false, false, 7},
        {"gender 3", R"({"user":{"uid":5,"nickname":"x","gender":3}})", 5, u"x"_s, 0, false, false, 0},
        {"gender absent", R"({"user":{"uid":5,"nickname":"x"}})", 5, u"x"_s, 0, false, false, 0},
        {"gender 2 as text", R"({"user":{"uid":5,"gender":"2"}})", 5, QString(), 2, false, false, 0},
        {"following as text", R"({"is_following":"1","follow_me":"0","user":{"uid":5}})", 5, QString(), 0, true, false, 0},
        {"following 2", R"({"is_following":2,"follow_me":2,"user":{"uid":5}})", 5, QString(), 0, false, false, 0},
        {"nulls", R"({"is_following":null,"ts":null,"user":{"uid":null,"nickname":null}})", 0, QString(), 0, false, false, 0},
        {"user's ts is not the follow time", R"({"user":{"uid":5,"ts":99}})", 5, QString(), 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const YbQXPeopleFollowPtr follow = YbQXPeopleFollow::instanceFromJsonOfFollowList(json(c.entry));
        EXPECT_EQ(follow->_id, c.id) << c.name;
        EXPECT_EQ(follow->name, c.nickname) << c.name;
        EXPECT_EQ(follow->name.isNull(), c.nickname.isNull()) << c.name << ": an absent nickname is no text at all";
        EXPECT_EQ(follow->sex, c.sex) << c.name;
        EXPECT_EQ(follow->followIt, c.followIt) << c.name;
        EXPECT_EQ(follow->followMe, c.followMe) << c.name;
        EXPECT_EQ(follow->followTime, c.followTime) << c.name;
    }
    const YbQXPeopleFansPtr fan = YbQXPeopleFans::instanceFromJsonOfFansList(json(R"({"idols":8,"fans":9,"user":{"uid":3}})"));
    EXPECT_EQ(fan->followCount, 8u);
    EXPECT_EQ(fan->fansCount, 9u);
    EXPECT_EQ(fan->_id, 3u);
}

TEST(RelationRecordsTest, FollowChangesKeepIdsAbove32BitsAndTheTimeAsSent)
{
    struct Case {
        const char* name;
        const char* entry;
        quint64 id;
        quint64 weiboUid;
        quint64 type;
        quint64 user;
        QString time;
    };
    const Case cases[] = {
        {"ids above 2^32", R"({"id":8589934593,"weibo_uid":4294967401,"change_type":1,"user":{"uid":100002},"ts":"1708473601"})",
         8589934593ULL, 4294967401ULL, 1, 100002, u"1708473601"_s},
        {"time as a number", R"({"id":3,"change_type":2,"user":{"uid":9},"ts":1708473602})", 3, 0, 2, 9,
         u"1708473602"_s},
        {"no user", R"({"id":4,"change_type":1})", 4, 0, 1, 0, QString()},
    };
    for (const Case& c : cases) {
        const YbQXPeopleFollowChangePtr change = YbQXPeopleFollowChange::instanceFromJsonOfFollowChange(json(c.entry));
        EXPECT_EQ(change->_id, c.id) << c.name;
        EXPECT_EQ(change->weiboUid, c.weiboUid) << c.name;
        EXPECT_EQ(change->changeType, c.type) << c.name;
        ASSERT_TRUE(change->user) << c.name;
        EXPECT_EQ(change->user->uid, c.user) << c.name;
        EXPECT_EQ(change->timeStr, c.time) << c.name;
    }
}

TEST(RelationRecordsTest, BlackListAdvisedAndSecretLoveEntriesReadIdAndName)
{
    const YbQXPeopleBlackPtr black = YbQXPeopleBlack::instanceFromJsonOfBlacklist(json(R"({"uid":100125,"username":"陈"})"));
    EXPECT_EQ(black->_id, 100125u);
    EXPECT_EQ(black->name, u"陈"_s);
    const YbQXPeopleAdvisedFollowPtr advised =
        YbQXPeopleAdvisedFollow::instanceFromJsonOfDictInfo(json(R"({"uid":100007,"nickname":"李"})"));
    EXPECT_EQ(advised->_id, 100007u);
    EXPECT_EQ(advised->name, u"李"_s);

    // The avatar comes from the personal-home module, for user 0 as well.
    PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory::factory());
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    ASSERT_TRUE(home);
    const YbQXPeopleSecretLovePtr love = YbQXPeopleSecretLove::instanceFromJsonOfDictInfo(json(R"({"uid":100003,"nickname":"赵"})"));
    EXPECT_EQ(love->_id, 100003u);
    EXPECT_EQ(love->name, u"赵"_s);
    EXPECT_EQ(love->avatar, home->avatarURLOfUserID(100003));
    const YbQXPeopleSecretLovePtr nobody = YbQXPeopleSecretLove::instanceFromJsonOfDictInfo(json(R"({"nickname":"无"})"));
    EXPECT_EQ(nobody->_id, 0u);
    EXPECT_EQ(nobody->avatar, home->avatarURLOfUserID(0));
}

TEST(RelationRecordsTest, ARecommendationSaysWhyFromItsFlag)
{
    struct Case {
        const char* entry;
        quint64 uid;
        QString name;
        QString relationship;
    };
    const Case cases[] = {
        {R"({"rfid": 5, "username": "王芳", "flag": 1})", 5, u"王芳"_s, u"同乡"_s},
        {R"({"rfid": "4294967397", "username": "李", "flag": "1"})", 4294967397ULL, u"李"_s, u"同乡"_s},
        {R"({"rfid": 6, "flag": 2})", 6, QString(), u"同学"_s},
        {R"({"username": "无号"})", 0, u"无号"_s, u"同学"_s},
    };
    for (const Case& c : cases) {
        const FriendRecommendPtr recommend = FriendRecommend::instanceWithDictionary(json(c.entry));
        EXPECT_EQ(recommend->uid, c.uid) << c.entry;
        EXPECT_EQ(recommend->name, c.name) << c.entry;
        EXPECT_EQ(recommend->relationship, c.relationship) << c.entry;
        EXPECT_FALSE(recommend->followIt);
    }
}

} // namespace
