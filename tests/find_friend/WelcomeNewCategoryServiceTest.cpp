// The role service against the stand-in backend on the user's own databases: the role row
// written once from the profile and the server (a junior of this intake with the number of
// seniors, a senior with whether they are a tutor), the local reads that need the current
// user's row, and the applications to a tutor marked read through counted work.
#include "WelcomeBackendTest.h"

#include "app_center/core/AppMsgAcknowledger.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"


#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include "UserStoreEnvironment.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>

using namespace Qt::StringLiterals;

namespace {

// 1 September 2025 (this intake) and 2021, midnight in China.
const QString kThisIntake = u"1756656000"_s;
const QString kEarlierIntake = u"1630425600"_s;

// The user module as far as the role needs it: profiles with a join date, counted.
class FakeUsers : public UserInterface {
public:
    void userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        ++asked;
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->strJoinDate = joinDate;
        complete(joinDate.isEmpty() ? nullptr : info, UserInfoCacheType::Server, std::nullopt);
    }
    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->strJoinDate = joinDate;
        return info;
    }

    QString joinDate;
    std::atomic<int> asked{0};
};

// Holds the applications' acknowledgement until released, counting those of the juniors'
// application (62, "6202").
class BlockingAcknowledger : public AppMsgAcknowledger {
public:
    bool AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode) override
    {
        release.wait();
        if (appId == 62 && appCode == u"6202"_s)
            ++acknowledged;
        return true;
    }
    bool AckAppMsgWithId(std::uint64_t, std::uint32_t, const QString&) override { return true; }

    std::latch release{1};
    std::atomic<int> acknowledged{0};
};

class WelcomeNewCategoryServiceTest : public WelcomeBackendTest {
protected:
    void SetUp() override
    {
        WelcomeBackendTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        WelcomeNewStudentInterface::registerInterface(registry);
        registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        ASSERT_TRUE(registry.interfaceFor(InterfaceFactory::kWelcomeNewStudentInterface));
        openDatabasesOf(kJunior);
        m_saved = platform::NotificationCenter::defaultCenter().addObserver(
            WelcomeNewCategoryService::kSaveNewStudentInfoSuccess, [this](const platform::Notification&) { ++saved; });
    }
    void TearDown() override
    {
        AppMsgAcknowledger::install(nullptr);
        WelcomeBackendTest::TearDown();
    }
    // An unread application of a junior to the tutor, as the IM layer stores it.
    static void storeApplication()
    {
        storetest::userExecute(u"INSERT INTO msg (type, appid, appcode, read, ack, msg) VALUES (100, 62, '6202', 0, 0, '{}')"_s);
    }

    std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
    JuniorAndSeniorDao& dao = JuniorAndSeniorDao::instance();
    std::atomic<int> saved{0};
    platform::ObserverToken m_saved;
};

} // namespace

TEST_F(WelcomeNewCategoryServiceTest, AJuniorOfThisIntakeIsStoredWithTheNumberOfSeniors)
{
    users->joinDate = kThisIntake;
    WelcomeNewCategoryService::saveMyStudentRoleToLocal();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved == 1; }, testsupport::kBackendPatience));
    EXPECT_TRUE(WelcomeNewCategoryService::isNewStudentInfoExsit());
    EXPECT_TRUE(WelcomeNewCategoryService::getIsNewStudentInfoFromLocalWithCurrentUid(kJunior));
    EXPECT_EQ(WelcomeNewCategoryService::getJuniorHaveTutorSeniorsCountFromLocalWithCurrentUid(kJunior), 0);
    EXPECT_EQ(count(u"/pwlqs/newer/viewCoachedOlders/%1/page_no/1/page_size/10"_s.arg(kJunior)), 1);

    // With no senior stored yet, the refresh asks the server again.
    WelcomeNewCategoryService::updateJuniorHaveSeniorCountFromNet();
    // The request itself is not counted work: wait for the backend to have it.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return count(u"/pwlqs/newer/viewCoachedOlders/%1/page_no/1/page_size/10"_s.arg(kJunior)) == 2; },
        testsupport::kBackendPatience));
    ASSERT_TRUE(countedWorkDone());

    WelcomeNewCategoryService::saveMyStudentRoleToLocal();
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(users->asked, 1) << "a user with a role row is not asked again";
}

TEST_F(WelcomeNewCategoryServiceTest, ASeniorIsStoredWithWhetherTheyAreATutor)
{
    closeDatabases();
    signIn(kTutor, u"2021110101"_s);
    openDatabasesOf(kTutor);
    users->joinDate = kEarlierIntake;
    WelcomeNewCategoryService::saveMyStudentRoleToLocal();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved == 1; }, testsupport::kBackendPatience));
    EXPECT_FALSE(WelcomeNewCategoryService::getIsNewStudentInfoFromLocalWithCurrentUid(kTutor));
    EXPECT_TRUE(WelcomeNewCategoryService::getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(kTutor));
    EXPECT_EQ(count(u"/pwlqs/older/judgeOlder/%1"_s.arg(kTutor)), 1);
}

TEST_F(WelcomeNewCategoryServiceTest, AFailedRequestWritesNoRowAndTheReadsNeedTheCurrentUsersRow)
{
    users->joinDate = kThisIntake;
    script(u"/pwlqs/newer/viewCoachedOlders/"_s, 500, QJsonObject{{u"msg"_s, u"忙"_s}}, true);
    WelcomeNewCategoryService::saveMyStudentRoleToLocal();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return count(u"/pwlqs/newer/viewCoachedOlders/%1/page_no/1/page_size/10"_s.arg(kJunior)) == 1; },
        testsupport::kBackendPatience));
    ASSERT_TRUE(countedWorkDone());
    testsupport::spinFor(std::chrono::milliseconds(200)); // the refusal's answer, which writes nothing
    EXPECT_FALSE(WelcomeNewCategoryService::isNewStudentInfoExsit());
    EXPECT_EQ(saved, 0);

    ASSERT_TRUE(dao.insertMyStudentJuniorRoleRecordWithCurrentUid(kTutor, true, 5));
    EXPECT_FALSE(WelcomeNewCategoryService::getIsNewStudentInfoFromLocalWithCurrentUid(kTutor))
        << "another user's row, while the current user has none";
    EXPECT_EQ(WelcomeNewCategoryService::getJuniorHaveTutorSeniorsCountFromLocalWithCurrentUid(kTutor), 0);
}

TEST_F(WelcomeNewCategoryServiceTest, MarkingTheApplicationsReadIsCountedAndClearsTheUnreadMark)
{
    EXPECT_FALSE(WelcomeNewCategoryService::haveLastUnReadJuniorInfo());
    storeApplication();
    EXPECT_TRUE(WelcomeNewCategoryService::haveLastUnReadJuniorInfo());

    auto acknowledger = std::make_shared<BlockingAcknowledger>();
    AppMsgAcknowledger::install(acknowledger);
    std::atomic<int> read{0};
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WelcomeNewCategoryService::kJuniorsRequestHadRead, [&](const platform::Notification&) { ++read; });
    WelcomeNewCategoryService::resetJuniorApplyInfo();
    EXPECT_GE(pendingDispatchCount(), 1) << "a logout waits for the reset";
    acknowledger->release.count_down();
    ASSERT_TRUE(countedWorkDone());
    EXPECT_EQ(acknowledger->acknowledged, 1);
    EXPECT_EQ(read, 1);
    EXPECT_FALSE(WelcomeNewCategoryService::haveLastUnReadJuniorInfo());
}

TEST_F(WelcomeNewCategoryServiceTest, TheConfiguredCheckStartsAtMidnightOfTheConfiguredDay)
{
    // The backend prints its enrolment date, 1 September 2025, into the configuration.
    const qint64 midnight = QDateTime(QDate(2025, 9, 1), QTime(0, 0)).toSecsSinceEpoch();
    EXPECT_TRUE(WelcomeNewCategoryService::judgeStudentJoinDateIsThisYearWithJoinDate(midnight));
    EXPECT_TRUE(WelcomeNewCategoryService::judgeStudentJoinDateIsThisYearWithJoinDate(QString::number(midnight)));
    EXPECT_FALSE(WelcomeNewCategoryService::judgeStudentJoinDateIsThisYearWithJoinDate(midnight - 1));
}
