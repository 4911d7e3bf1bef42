#include "user/core/DetailUserInfo.h"
#include "user/core/RoleInfo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

namespace {

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

} // namespace

TEST(DetailUserInfo, ReadsTheServiceJson)
{
    const auto info = DetailUserInfo::fromJSONDictionary(json(R"({
        "uid": 9223372036854775807, "username": "张子涵", "nickname": null, "sysavatar": 3, "blood": "2",
        "unitid": "123", "type": 2, "isactive": 1, "wem_account": "zz", "arrBelongDepts": [1], "gender": "1",
        "unknown": 5, "note": "n", "status": null})"));
    EXPECT_EQ(info->qwUid, 9223372036854775807ull);
    EXPECT_EQ(info->strUserName, QStringLiteral("张子涵"));
    EXPECT_TRUE(info->strNickName.isNull()) << "a JSON null leaves no text";
    EXPECT_EQ(info->dwSysAvatar, 3u);
    EXPECT_EQ(info->dwBlood, 2u);
    EXPECT_EQ(info->dwUnitID, 123u);
    EXPECT_EQ(info->dwType, 2);
    EXPECT_TRUE(info->isActive);
    EXPECT_EQ(info->strWemAccount, QStringLiteral("zz"));
    EXPECT_FALSE(info->arrBelongDepts.has_value());
    EXPECT_EQ(info->dwSex, 0u) << "only blood and unitid take numbers as texts";
    EXPECT_EQ(info->strNoteName, QStringLiteral("n"));

    EXPECT_EQ(DetailUserInfo::fromJSONDictionary(json(R"({"unitid": "abc"})"))->dwUnitID, 0u);
    const DetailUserInfo fresh;
    EXPECT_FALSE(fresh.strUserName.isNull());
    EXPECT_TRUE(fresh.strWemAccount.isNull());
}

// Numbers with a fraction, an exponent or more digits than 64 bits hold arrive as doubles.
TEST(DetailUserInfo, NumbersBeyondTheIntegerRangesSaturate)
{
    const struct {
        const char* json;
        std::uint64_t uid;
        std::int64_t type;
    } cases[] = {
        {R"({"uid": 12.75, "type": -3.5})", 12, -3},
        {R"({"uid": 90071992547409931001, "type": 90071992547409931001})", std::numeric_limits<std::uint64_t>::max(),
         std::numeric_limits<std::int64_t>::max()},
        {R"({"uid": 1e300, "type": -1e300})", std::numeric_limits<std::uint64_t>::max(),
         std::numeric_limits<std::int64_t>::min()},
        {R"({"uid": -1e300, "type": 1e19})", 0, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        const auto info = DetailUserInfo::fromJSONDictionary(json(c.json));
        EXPECT_EQ(info->qwUid, c.uid) << c.json;
        EXPECT_EQ(info->dwType, c.type) << c.json;
    }
}

TEST(DetailUserInfo, DisplayName)
{
    struct Case {
        QString note, nick, user;
        std::uint64_t uid;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("N"), QStringLiteral("K"), QStringLiteral("U"), 1, QStringLiteral("N")},
        {QStringLiteral(""), QStringLiteral("K"), QStringLiteral("U"), 1, QStringLiteral("K")},
        {QString(), QString(), QStringLiteral("U"), 1, QStringLiteral("U")},
        {QString(), QString(), QString(), 42, QStringLiteral("42")},
        {QString(), QString(), QString(), 0, QStringLiteral("")},
    };
    for (const Case& c : cases) {
        DetailUserInfo info;
        info.strNoteName = c.note;
        info.strNickName = c.nick;
        info.strUserName = c.user;
        info.qwUid = c.uid;
        EXPECT_EQ(info.name(), c.expected);
    }
}

TEST(DetailUserInfo, MergesOnlyTheFieldsOfTheMode)
{
    DetailUserInfo cached;
    cached.qwUid = 1;
    cached.strSignature = QStringLiteral("old sign");
    cached.strNickName = QStringLiteral("old nick");
    cached.strNoteName = QStringLiteral("note");
    cached.strUserName = QStringLiteral("old name");
    cached.arrBelongDepts = QVariantList{1};

    DetailUserInfo incoming;
    incoming.qwUid = 1;
    incoming.strSignature = QStringLiteral("new sign");
    incoming.strNickName = QStringLiteral("new nick");
    incoming.strNoteName = QString();
    incoming.strUserName = QStringLiteral("new name");
    incoming.dwType = 4;

    DetailUserInfo master = cached;
    master.mergeValuesFormModel(&incoming, DetailUserInfo::MergeClassMasters);
    EXPECT_EQ(master.strSignature, QStringLiteral("old sign"));
    EXPECT_EQ(master.strNickName, QStringLiteral("old nick"));
    EXPECT_EQ(master.strNoteName, QStringLiteral("note"));
    EXPECT_EQ(master.strUserName, QStringLiteral("new name"));
    EXPECT_EQ(master.dwType, 4);

    DetailUserInfo complete = cached;
    complete.mergeValuesFormModel(&incoming, DetailUserInfo::MergeCompleteProfile);
    EXPECT_EQ(complete.strNoteName, QStringLiteral("note"));
    EXPECT_FALSE(complete.arrBelongDepts.has_value()) << "mode 0 overwrites the department list too";
    EXPECT_EQ(complete.strSignature, QStringLiteral("new sign"));

    DetailUserInfo friendList = cached;
    friendList.mergeValuesFormModel(&incoming, DetailUserInfo::MergeFriendList);
    EXPECT_TRUE(friendList.strNoteName.isNull());

    DetailUserInfo untouched = cached;
    untouched.mergeValuesFormModel(&incoming, 6);
    untouched.mergeValuesFormModel(nullptr, 0);
    EXPECT_EQ(untouched, cached);
    EXPECT_FALSE(DetailUserInfo::mergeKeysInMode(6));
    EXPECT_EQ(DetailUserInfo::mergeKeysInMode(4)->size(), 7);
}

TEST(DetailUserInfo, AvatarSizes)
{
    const std::pair<int, int> specs[] = {{0, 40}, {1, 100}, {2, 152}, {3, 640}, {7, 100}};
    for (const auto& [spec, size] : specs)
        EXPECT_EQ(DetailUserInfo::getAvatarSizeWithAvatarSpec(spec), size);
    EXPECT_EQ(DetailUserInfo::getUserAvatarSpecWithSize(640), 3);
    EXPECT_EQ(DetailUserInfo::getUserAvatarSpecWithSize(99), 1);
    EXPECT_EQ(DetailUserInfo::getPhotowallSizeWithPhotowallSpec(1), 1920);
    EXPECT_EQ(DetailUserInfo::getPhotowallSizeWithPhotowallSpec(0), 300);
}

TEST(RoleInfo, ReadsIdentityEntries)
{
    EXPECT_FALSE(RoleInfo::roleInfoWithDictionary(std::nullopt));
    EXPECT_EQ(RoleInfo().dwSysAvatar, 1u);
    const auto asText = RoleInfo::roleInfoWithDictionary(json(R"({"uid": "200001", "unitid": 1001, "username": "z"})"));
    const auto asNumber = RoleInfo::roleInfoWithDictionary(json(R"({"uid": 200001, "unitid": "1001", "username": "z"})"));
    ASSERT_TRUE(asText && asNumber);
    EXPECT_EQ(*asText, *asNumber);
    EXPECT_EQ(asText->qwUid, 200001u);
    EXPECT_EQ(asText->dwType, 0u);
    EXPECT_EQ(asText->typeName(), QStringLiteral(""));
    EXPECT_EQ(asText->dwSysAvatar, 0u) << "a missing number is 0";
    EXPECT_TRUE(asText->strDuty.isNull());
}
