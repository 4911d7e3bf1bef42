#include "user/core/CurUserInfo.h"
#include "user/core/UserConfigStore.h"
#include "user/core/UserInterface.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QVariantMap parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap();
}

// Records which store a save reached.
class RecordingStore final : public UserConfigStore {
public:
    void saveUserConfig(const UserConfig& config) override { passSaves.append(config.qwLastUid()); }
    void saveJobNumberConfig(const JobNumberConfig& config) override { jobNumberSaves.append(config.strJobNumber()); }
    QList<std::uint64_t> passSaves;
    QStringList jobNumberSaves;
};

DetailUserInfoPtr profileOf(std::uint64_t uid, std::uint32_t sysAvatar)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    info->dwSysAvatar = sysAvatar;
    return info;
}

} // namespace

TEST(CurUserInfo, NobodyBeforeALogin)
{
    const CurUserInfo& user = CurUserInfo::instance();
    EXPECT_EQ(user.qwUid(), 0u);
    EXPECT_TRUE(user.strSid().isNull());
    EXPECT_TRUE(UserInterface::curUserSession().isNull());
    EXPECT_FALSE(user.isCurUserUid(10003057));
}

TEST(CurUserInfo, TheLoggedInUserIsReadEverywhere)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(18446744073709551615ull);
    user.setUserType(2);
    user.setStrSid(QStringLiteral("sid-1"));
    EXPECT_TRUE(user.isCurUserUid(18446744073709551615ull));
    EXPECT_FALSE(user.isCurUserUid(1));
    EXPECT_EQ(user.getCurUid(), 18446744073709551615ull);
    EXPECT_EQ(user.userType(), 2);
    EXPECT_EQ(UserInterface::curUserSession(), QStringLiteral("sid-1"));
}

TEST(UserConfig, ANewRecordHasTheDocumentedDefaults)
{
    const UserConfig config;
    EXPECT_EQ(config.enumStatus(), 0u);
    EXPECT_FALSE(config.bLogin());
    EXPECT_TRUE(config.bGroupMsg());
    EXPECT_TRUE(config.bVoiceChat());
    EXPECT_FALSE(config.bVoiceGroup());
    EXPECT_TRUE(config.bVoiceApp());
    EXPECT_TRUE(config.bVoiceSys());
    EXPECT_FALSE(config.bSilent());
    EXPECT_FALSE(config.bVibra());
    EXPECT_TRUE(config.bRecvPushMsg());
    EXPECT_TRUE(config.bRecvPushMsgAllDay());
    EXPECT_TRUE(config.bAutoRole());
    EXPECT_FALSE(config.bAutoLogin());
    EXPECT_FALSE(config.bSavePassword());
}

TEST(UserConfig, GroupSettingsArePerUserAndFallBackToTheSwitch)
{
    UserConfig config;
    config.setQwLastUid(100);
    EXPECT_TRUE(config.isRecvGroupMsg(QStringLiteral("g1")));
    config.setIsRecvGroupMsg(false, QStringLiteral("g1"));
    EXPECT_FALSE(config.isRecvGroupMsg(QStringLiteral("g1")));
    EXPECT_TRUE(config.isRecvGroupMsg(QStringLiteral("g2")));
    config.setBGroupMsg(false);
    EXPECT_FALSE(config.isRecvGroupMsg(QStringLiteral("g2")));
    config.setBGroupMsg(true);
    config.setQwLastUid(200); // another user: the earlier settings no longer apply
    EXPECT_TRUE(config.isRecvGroupMsg(QStringLiteral("g1")));
}

TEST(UserConfig, GroupSettingsTextRoundTrips)
{
    UserConfig config;
    EXPECT_EQ(parsed(config.strForGroupSetting()), (QVariantMap{{QStringLiteral("total"), true}}));

    config.setQwLastUid(18446744073709551615ull);
    config.setIsRecvGroupMsg(false, QStringLiteral("42"));
    config.setBGroupMsg(false);
    const QString text = config.strForGroupSetting();
    EXPECT_TRUE(text.contains(QLatin1Char('\n'))) << "indented JSON";

    UserConfig other;
    other.setQwLastUid(18446744073709551615ull);
    other.setIsRecvGroupMsg(true, QStringLiteral("7"));
    other.praseGroupMsgSetting(text);
    EXPECT_FALSE(other.bGroupMsg());
    EXPECT_FALSE(other.isRecvGroupMsg(QStringLiteral("42")));
    EXPECT_FALSE(other.isRecvGroupMsg(QStringLiteral("7"))) << "the old entries are gone; falls back to the switch";

    UserConfig fresh;
    UserConfig reader;
    reader.setQwLastUid(1);
    reader.setIsRecvGroupMsg(false, QStringLiteral("9"));
    reader.setBGroupMsg(false);
    reader.praseGroupMsgSetting(fresh.strForGroupSetting());
    EXPECT_TRUE(reader.bGroupMsg());
    EXPECT_TRUE(reader.isRecvGroupMsg(QStringLiteral("9")));

    reader.praseGroupMsgSetting(QStringLiteral("{not json"));
    EXPECT_TRUE(reader.bGroupMsg());
}

TEST(UserConfig, SoundAndVibrationTextsRoundTripAndKeepWhatIsMissing)
{
    UserConfig config;
    config.setBSilent(true);
    config.setBVoiceChat(false);
    config.setBVoiceGroup(true);
    config.setBVibra(true);
    config.setBVibraMsg(true);
    config.setBVibraSys(true);
    EXPECT_EQ(parsed(config.strForVibraSetting()).value(QStringLiteral("key")), QVariant(true));

    UserConfig copy;
    copy.praseVoiceSetting(config.strForVoiceSetting());
    copy.praseVibraSetting(config.strForVibraSetting());
    EXPECT_EQ(copy.strForVoiceSetting(), config.strForVoiceSetting());
    EXPECT_EQ(copy.strForVibraSetting(), config.strForVibraSetting());

    struct Case {
        const char* name;
        QString voice;
        QString vibra;
        bool silent, chat, vibraOn, vibraMsg;
    };
    const Case cases[] = {
        {"total only makes it silent", QStringLiteral("{\"total\": true}"), QString(), true, true, false, false},
        {"vibration without msg", QString(), QStringLiteral("{\"total\": true, \"msg\": null}"), false, true, true, false},
        {"unparsable texts change nothing", QStringLiteral("[1]"), QStringLiteral("oops"), false, true, false, false},
    };
    for (const Case& c : cases) {
        UserConfig record;
        record.praseVoiceSetting(c.voice);
        record.praseVibraSetting(c.vibra);
        EXPECT_EQ(record.bSilent(), c.silent) << c.name;
        EXPECT_EQ(record.bVoiceChat(), c.chat) << c.name;
        EXPECT_EQ(record.bVibra(), c.vibraOn) << c.name;
        EXPECT_EQ(record.bVibraMsg(), c.vibraMsg) << c.name;
    }
}

TEST(UserConfig, LoadSharesTheGroupDictionaryAndSkipsWemUidAndPushAllDay)
{
    UserConfig source;
    source.setQwLastUid(5);
    source.setQwWemUid(99);
    source.setStrTicket(QStringLiteral("t"));
    source.setBRecvPushMsgAllDay(false);
    source.setBAutoRotate(true);
    UserConfig target;
    target.loadUserConfig(source);
    EXPECT_EQ(target.qwLastUid(), 5u);
    EXPECT_EQ(target.qwWemUid(), 0u);
    EXPECT_TRUE(target.bRecvPushMsgAllDay());
    EXPECT_TRUE(target.bAutoRotate());
    EXPECT_EQ(target.strTicket(), QStringLiteral("t"));
    EXPECT_EQ(target.dicAllGroupMsgSetting(), source.dicAllGroupMsgSetting());
}

TEST(UserConfig, DictionarySetterIgnoresEntriesOfTheWrongKind)
{
    UserConfig config;
    config.setCurUserConfigsDictionary({
        {QStringLiteral("qwLastUid"), QVariant::fromValue<quint64>(18446744073709551615ull)},
        {QStringLiteral("dwLastUnitId"), QStringLiteral("12")},
        {QStringLiteral("bSilent"), 1},
        {QStringLiteral("bAutoLogin"), QStringLiteral("yes")},
        {QStringLiteral("strAccount"), QStringLiteral("zhang")},
        {QStringLiteral("strTicket"), 7},
        {QStringLiteral("bAutoRotate"), true},
    });
    EXPECT_EQ(config.qwLastUid(), 18446744073709551615ull);
    EXPECT_EQ(config.dwLastUnitId(), 0u);
    EXPECT_TRUE(config.bSilent());
    EXPECT_FALSE(config.bAutoLogin());
    EXPECT_EQ(config.strAccount(), QStringLiteral("zhang"));
    EXPECT_EQ(config.strTicket(), QStringLiteral(""));
    EXPECT_FALSE(config.bAutoRotate()) << "not settable through the dictionary";
}

TEST(CurUserInfo, SessionCookiesFollowAnyCookieAlreadyThere)
{
    CurUserInfo& user = CurUserInfo::instance();
    EXPECT_EQ(user.sessionCookieProperties(std::nullopt), CurUserInfo::HeaderFields()) << "no session: unchanged";

    user.setStrSid(QStringLiteral(""));
    EXPECT_EQ(user.sessionCookieProperties(std::nullopt).value(QStringLiteral("Cookie")),
              QStringLiteral("KIVSID=; PHPSESSID="));

    user.setStrSid(QStringLiteral("s1"));
    const CurUserInfo::HeaderFields input{{QStringLiteral("Cookie"), QStringLiteral("a=b")},
                                          {QStringLiteral("X"), QStringLiteral("y")}};
    const CurUserInfo::HeaderFields result = user.sessionCookieProperties(input);
    EXPECT_EQ(result.value(QStringLiteral("Cookie")), QStringLiteral("a=b; KIVSID=s1; PHPSESSID=s1"));
    EXPECT_EQ(result.value(QStringLiteral("X")), QStringLiteral("y"));
    EXPECT_EQ(input.value(QStringLiteral("Cookie")), QStringLiteral("a=b"));
}

TEST(CurUserInfo, AddingARoleReplacesTheRoleOfTheSameUnitInPlace)
{
    CurUserInfo& user = CurUserInfo::instance();
    RoleInfo first;
    first.dwUnitId = 1;
    first.qwUid = 10;
    RoleInfo second;
    second.dwUnitId = 2;
    second.qwUid = 20;
    user.addToCurrentRoleList(first);
    user.addToCurrentRoleList(second);
    RoleInfo replacement = first;
    replacement.qwUid = 11;
    user.addToCurrentRoleList(replacement);
    const RoleInfoList roles = user.arrRole().value();
    ASSERT_EQ(roles.size(), 2);
    EXPECT_EQ(roles[0].qwUid, 11u);
    EXPECT_EQ(roles[1].qwUid, 20u);
}

TEST(CurUserInfo, RenewalClearsThePreviousUserButKeepsTheProfile)
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(7);
    user.setQwWemUid(8);
    user.setStrSid(QStringLiteral("sid"));
    user.setStrJobNumber(QStringLiteral("T1@1001"));
    user.setStrTicket(QStringLiteral("ticket"));
    user.setBSilent(true);
    user.setArrRole(RoleInfoList{RoleInfo()});
    user.setDataOfKey(QByteArrayLiteral("im-key"));
    user.setDetailUserInfo(profileOf(7, 3));
    user.setUserType(2);

    user.renewInstance();
    EXPECT_EQ(user.qwUid(), 0u);
    EXPECT_EQ(user.qwWemUid(), 0u);
    EXPECT_EQ(user.strSid(), QStringLiteral(""));
    EXPECT_EQ(user.strJobNumber(), QStringLiteral(""));
    EXPECT_EQ(user.strTicket(), QStringLiteral(""));
    EXPECT_FALSE(user.bSilent());
    EXPECT_FALSE(user.arrRole().has_value());
    EXPECT_TRUE(user.dataOfKey().isNull()) << "the IM key goes with its user";
    ASSERT_TRUE(user.detailUserInfo());
    EXPECT_EQ(user.detailUserInfo()->qwUid, 7u);
    EXPECT_EQ(user.userType(), 2);
}

TEST(CurUserInfo, SavingChoosesTheStoreAndTakesOnlyTheUsersOwnAvatar)
{
    auto store = std::make_shared<RecordingStore>();
    UserConfigStore::install(store);
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(300);
    user.setDwUnitId(1001);
    user.setDetailUserInfo(profileOf(299, 6)); // still the previous user's profile
    user.saveAsUserConfig();
    EXPECT_EQ(user.dwSysAvatar(), 0u);
    EXPECT_EQ(user.qwLastUid(), 300u);
    EXPECT_EQ(user.dwLastUnitId(), 1001u);
    EXPECT_EQ(store->passSaves, (QList<std::uint64_t>{300}));

    user.setDetailUserInfo(profileOf(300, 4));
    user.setStrJobNumber(QStringLiteral(" T2001 "));
    user.saveAsUserConfig();
    EXPECT_EQ(user.dwSysAvatar(), 4u);
    EXPECT_EQ(store->jobNumberSaves, QStringList{QStringLiteral(" T2001 ")});

    user.setStrJobNumber(QStringLiteral(" \n"));
    EXPECT_FALSE(user.isJobNumber());
    user.save(); // the record's own save always goes to the job-number store
    EXPECT_EQ(store->jobNumberSaves.size(), 2);
    UserConfigStore::install(nullptr);
}

TEST(CurUserInfo, DictionaryFormAndSetter)
{
    CurUserInfo& user = CurUserInfo::instance();
    const QVariantMap fresh = user.dictionaryValue();
    EXPECT_EQ(fresh.value(CurUserInfo::kKeySid), QVariant(QStringLiteral("")));
    EXPECT_EQ(fresh.value(CurUserInfo::kKeyDetailUserInfo).typeId(), QMetaType::Nullptr);
    EXPECT_FALSE(fresh.contains(CurUserInfo::kKeyUserDbPath));
    EXPECT_FALSE(fresh.contains(QStringLiteral("bLogin")));
    for (const char* key : {"qwWemUid", "strUnitCode", "strJobNumber", "dwOrgId", "panoramaAlbumID", "dataOfKey",
                            "bVibraSys", "dicAllGroupMsgSetting"})
        EXPECT_TRUE(fresh.contains(QString::fromLatin1(key))) << key;

    user.setCurUserConfigsDictionary({
        {CurUserInfo::kKeyUid, QVariant::fromValue<qulonglong>(4)},
        {CurUserInfo::kKeyUnitId, 1001},
        {CurUserInfo::kKeyAllowInvite, 5},
        {CurUserInfo::kKeySid, QStringLiteral("new-sid")},
        {CurUserInfo::kKeyUserDbQueue, QByteArrayLiteral("k")},
        {CurUserInfo::kKeyDetailUserInfo, QStringLiteral("not a profile")},
        {QStringLiteral("bSilent"), true},
    });
    EXPECT_EQ(user.qwUid(), 4u);
    EXPECT_EQ(user.dwUnitId(), 1001u);
    EXPECT_EQ(user.dwAllowInvite(), 1u);
    EXPECT_EQ(user.strSid(), QStringLiteral("new-sid"));
    EXPECT_EQ(user.dataOfKey(), QByteArrayLiteral("k"));
    EXPECT_FALSE(user.detailUserInfo());
    EXPECT_TRUE(user.bSilent());
}
