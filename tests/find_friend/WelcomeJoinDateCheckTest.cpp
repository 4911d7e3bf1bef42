// The this-year check against the stand-in backend on a virtual clock: the entrance moment
// itself counts as this year, the server's date is kept a day per unit and user, a stale entry
// decides when the server answers nothing, and with nothing known the configured date does.
#include "WelcomeBackendTest.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The backend's enrolment date: 1 September 2025, midnight in China.
constexpr qint64 kEntrance = 1756656000;

class WelcomeJoinDateCheckTest : public WelcomeBackendTest {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        platform::Clock::setShared(clock);
        WelcomeBackendTest::SetUp();
    }
    void TearDown() override
    {
        WelcomeBackendTest::TearDown();
        platform::Clock::setShared(nullptr);
    }

    bool isThisYear(const QVariant& joinDate)
    {
        bool answer = false;
        inBackground([&] { answer = welcome.judgeStudentJoinDateIsThisYearWithJoinDate(joinDate); });
        return answer;
    }
    int dateRequests() { return count(u"/pwlqs/newer/getEnrolDate/%1"_s.arg(kUnit)); }
    void later(qint64 seconds) { clock->setWallTime(clock->now().addSecs(seconds)); }
    QVariantMap cacheEntry()
    {
        return platform::UserDefaults::standardUserDefaults().objectForKey(welcome_join_date::entranceCacheKey()).toMap();
    }
    void serverAnswersNothing() { script(u"/pwlqs/newer/getEnrolDate/%1"_s.arg(kUnit), 404, QJsonObject{{u"msg"_s, u"无"_s}}, false, 100); }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    WelcomeNewStudentInterface welcome;
};

} // namespace

TEST_F(WelcomeJoinDateCheckTest, TheEntranceMomentCountsAsThisYearAndASecondEarlierDoesNot)
{
    EXPECT_TRUE(isThisYear(kEntrance));
    EXPECT_FALSE(isThisYear(kEntrance - 1));
    EXPECT_TRUE(isThisYear(QString::number(kEntrance + 86400)));
    EXPECT_FALSE(isThisYear(QVariant()));
    EXPECT_EQ(dateRequests(), 1);
    EXPECT_EQ(welcome_join_date::entranceCacheKey(), u"SCHOOL_ENTRANCETIME_(1001|100031)"_s);
}

TEST_F(WelcomeJoinDateCheckTest, AnEntryIsUsedForADayAndRefreshedAfter)
{
    const QDateTime first = clock->now();
    ASSERT_TRUE(isThisYear(kEntrance));
    later(86400);
    EXPECT_TRUE(isThisYear(kEntrance));
    EXPECT_EQ(dateRequests(), 1) << "86,400 s old is still fresh";
    EXPECT_EQ(cacheEntry().value(u"updateTime"_s).toDateTime(), first);

    later(1);
    EXPECT_TRUE(isThisYear(kEntrance));
    EXPECT_EQ(dateRequests(), 2);
    EXPECT_EQ(cacheEntry().value(u"updateTime"_s).toDateTime(), first.addSecs(86401));
}

TEST_F(WelcomeJoinDateCheckTest, AStaleEntryDecidesWhenTheServerAnswersNothingAndKeepsItsTime)
{
    const QDateTime first = clock->now();
    ASSERT_TRUE(isThisYear(kEntrance));
    const QVariantMap stored = cacheEntry();
    later(2 * 86400);
    serverAnswersNothing();
    EXPECT_TRUE(isThisYear(kEntrance));
    EXPECT_FALSE(isThisYear(kEntrance - 1));
    EXPECT_EQ(dateRequests(), 3) << "the stale entry is asked about each time";
    EXPECT_EQ(cacheEntry(), stored);
    EXPECT_EQ(cacheEntry().value(u"updateTime"_s).toDateTime(), first);
}

TEST_F(WelcomeJoinDateCheckTest, WithNothingKnownTheConfiguredDateDecides)
{
    serverAnswersNothing();
    // The configuration's entrance date is the backend's day, at midnight on the device's clock.
    EXPECT_TRUE(isThisYear(kEntrance));
    EXPECT_FALSE(isThisYear(kEntrance - 1));
    EXPECT_TRUE(cacheEntry().isEmpty()) << "nothing to keep";
}

TEST_F(WelcomeJoinDateCheckTest, AThousandChecksInADayMakeOneRequest)
{
    int juniors = 0;
    inBackground([&] {
        for (int i = 0; i < 1000; ++i) {
            juniors += welcome.judgeStudentJoinDateIsThisYearWithJoinDate(kEntrance + i) ? 1 : 0;
            later(86);
        }
    });
    EXPECT_EQ(juniors, 1000);
    EXPECT_EQ(dateRequests(), 1);
}
