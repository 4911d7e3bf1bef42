// The guide's suggestion parse, its shared data and per-account memory, and its interface
// object's forwarding.
#include "register/GuideInterface.h"
#include "register/guide/controller/QNJoiningStartViewController.h"
#include "register/guide/GuideTaskManage.h"
#include "register/guide/GuidingDataSingleton.h"

#include "register/core/GuideSuggestions.h"
#include "register/core/RegionDao.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

constexpr quint64 kMe = 100031;

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant().toMap();
}

} // namespace

TEST(GuideSuggestionsTest, ParseLeavesTheUserOutAndKeepsWholeIds)
{
    const struct {
        const char* reply;
        QList<QNSchoolMatesModel> people;
        QNSchoolMatesInfoModel info;
    } cases[] = {
        {R"({"info": {"areacode": 350200, "highschoolcode": "35020001", "classmatenum": 3, "townsmennum": 5}})",
         {},
         QNSchoolMatesInfoModel::initWithAreacode(QStringLiteral("350200"), QStringLiteral("35020001"), 3, 5)},
        {R"({"data": [], "info": {"areacode": 350200, "highschoolcode": "", "classmatenum": 0, "townsmennum": 0}})",
         {},
         QNSchoolMatesInfoModel::initWithAreacode(QStringLiteral("350200"), QString(), 0, 0)},
        {R"({"data": [{"relationship": 2, "name": "林小雨", "uid": 100031}], "info": {"areacode": "330100"}})",
         {},
         QNSchoolMatesInfoModel::initWithAreacode(QStringLiteral("330100"), QString(), 0, 0)},
        {R"({"data": [{"relationship": 2, "name": "张磊", "uid": 100001}, {"relationship": 1, "name": "林小雨", "uid": 100031},
                      {"relationship": 7, "name": "远方", "uid": 5000000000}],
             "info": {"highschoolcode": "35020001", "classmatenum": 1, "townsmennum": 1}})",
         {QNSchoolMatesModel::initWithType(2, QStringLiteral("张磊"), quint64(100001)),
          QNSchoolMatesModel::initWithType(7, QStringLiteral("远方"), quint64(5000000000))},
         QNSchoolMatesInfoModel::initWithAreacode(QStringLiteral("0"), QStringLiteral("35020001"), 1, 1)},
    };
    for (const auto& row : cases) {
        const GuideSuggestions parsed = GuideSuggestions::parse(json(row.reply), kMe);
        EXPECT_EQ(parsed.people, row.people) << row.reply;
        EXPECT_EQ(parsed.info, row.info) << row.reply;
    }
    const auto people = GuideSuggestions::parse(json(R"({"data": [{"relationship": 1, "name": "甲", "uid": 1},
        {"relationship": 2, "name": "乙", "uid": 2}, {"relationship": 3, "name": "丙", "uid": 3}]})"), kMe).people;
    ASSERT_EQ(people.size(), 3);
    EXPECT_EQ(people[0].getTypeString(), QStringLiteral("同乡"));
    EXPECT_EQ(people[1].getTypeString(), QStringLiteral("同学"));
    EXPECT_EQ(people[2].getTypeString(), QStringLiteral("未知"));
    EXPECT_FALSE(people[0].isSelected);
}

TEST(GuideTaskManageTest, RemembersEachAccountsGuideAndAvatarsForTheProcess)
{
    CurUserInfo& user = CurUserInfo::instance();
    const QImage mid(8, 8, QImage::Format_RGB32);
    const QImage origin(16, 16, QImage::Format_RGB32);
    const struct {
        const char* step;
        std::function<void()> action;
        QString account;
        bool guided;
        std::optional<QStringList> avatarKeys;
    } cases[] = {
        {"nothing saved", [] {}, QStringLiteral("2025110101"), false, std::nullopt},
        {"entry made", [] { (void)GuideTaskManage::ensureCurAcountCachedInit(); }, QStringLiteral("2025110101"), false,
         QStringList()},
        {"marked", [] { GuideTaskManage::markCurAcountGuide(); }, QStringLiteral("2025110101"), true, QStringList()},
        {"two renditions", [&] { GuideTaskManage::saveAvatarImageMid(mid, {}, {}, origin); },
         QStringLiteral("2025110101"), true,
         QStringList{GuideTaskManage::kAvatarMid, GuideTaskManage::kAvatarOrigin}},
        {"another account", [] {}, QStringLiteral("2025110102"), false, std::nullopt},
        {"back to the first", [] {}, QStringLiteral("2025110101"), true,
         QStringList{GuideTaskManage::kAvatarMid, GuideTaskManage::kAvatarOrigin}},
        {"emptied", [] { GuideTaskManage::emptyAllGuideCache(); }, QStringLiteral("2025110101"), false, std::nullopt},
    };
    for (const auto& row : cases) {
        user.setStrAccount(row.account);
        row.action();
        EXPECT_EQ(GuideTaskManage::isCurAcountGuide(), row.guided) << row.step;
        const auto avatars = GuideTaskManage::getAvatarImage();
        ASSERT_EQ(avatars.has_value(), row.avatarKeys.has_value()) << row.step;
        if (avatars)
            EXPECT_EQ(avatars->keys(), *row.avatarKeys) << row.step;
    }
    EXPECT_FALSE(GuideTaskManage::instance().dictStarAppGuidTask());
    GuideTaskManage::markCurAcountGuide(); // a new table after emptying
    EXPECT_TRUE(GuideTaskManage::isCurAcountGuide());
    GuideTaskManage::emptyAllGuideCache();
}

// The interface object, over the shipped region database in a sandbox of its own.
class GuideInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    void TearDown() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources")); }

    testsupport::TempSandbox sandbox;
    GuideInterface guide;
};

TEST_F(GuideInterfaceTest, LooksUpNamesAndUpgradesThroughTheRegionDatabase)
{
    EXPECT_EQ(guide.getFullSectionNameWithCode(QStringLiteral("350203")), QStringLiteral("福建省厦门市思明区"));
    EXPECT_EQ(guide.getHighSchoolNameWithCode(QStringLiteral("35020002")), QStringLiteral("厦门双十中学"));
    EXPECT_EQ(guide.getAcademyNameWithCode(QStringLiteral("12")), QStringLiteral("外国语学院"));
    EXPECT_EQ(guide.getAcademyNameWithCode(QStringLiteral("99999")), std::nullopt);
    const std::unique_ptr<UIViewController> start(guide.createGuidingViewController());
    EXPECT_TRUE(dynamic_cast<QNJoiningStartViewController*>(start.get()));

    const QString stored = QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName);
    const qint64 shipped = QFileInfo(stored).size();
    {
        QFile file(stored);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(10, '\0'));
    }
    EXPECT_TRUE(guide.databaseUpdate(26));
    EXPECT_EQ(QFileInfo(stored).size(), shipped + 10);
    EXPECT_TRUE(guide.databaseUpdate(25));
    EXPECT_EQ(QFileInfo(stored).size(), shipped);
    EXPECT_EQ(guide.getHighSchoolNameWithCode(QStringLiteral("35020002")), QStringLiteral("厦门双十中学"));
}

TEST_F(GuideInterfaceTest, LogoutClearsTheSharedGuideData)
{
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    shared.setInfoDataArr({QNSchoolMatesModel::initWithType(2, QStringLiteral("张磊"), quint64(100001))});
    shared.setInfoModel(QNSchoolMatesInfoModel::initWithAreacode(QStringLiteral("350200"), QStringLiteral("35020001"), 1, 0));
    shared.setLoadDataSuccess(true);
    shared.reDestroy();
    EXPECT_TRUE(shared.infoDataArr().isEmpty());
    EXPECT_FALSE(shared.infoModel());
    EXPECT_TRUE(shared.loadDataSuccess()); // reDestroy keeps the flag

    shared.setInfoDataArr({QNSchoolMatesModel::initWithType(1, QStringLiteral("许晴"), quint64(100033))});
    guide.handleNotifyDidLogin();
    guide.handleNotifyDidLogout();
    EXPECT_TRUE(shared.infoDataArr().isEmpty());
    EXPECT_FALSE(shared.infoModel());
    EXPECT_FALSE(shared.loadDataSuccess());
}
