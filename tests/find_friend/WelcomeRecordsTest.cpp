// The freshman welcome's records as the welcome-new service's list items make them: the key
// table, the items left out, and the year of a join date in the device's time zone.
#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

QVariant items(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant();
}

// Sets the device's time zone for this process.
void useTimeZone(const char* zone)
{
    qputenv("TZ", zone);
    tzset();
}

// 1 September 2014, 00:00 UTC.
constexpr qint64 kFirstSeptember2014 = 1409529600;

} // namespace

TEST(WelcomeRecordsTest, ASeniorItemFillsEveryFieldByItsKey)
{
    const SeniorInfoList seniors = SeniorInfo::deCodeJsonOfDict(items(R"([{"uuid": "100001", "username": "张磊",
        "birthPlace": "350200", "grade": "35020001", "declares": "5a2m6ZW/", "majorname": "计算机",
        "joindate": 1409529600, "gender": 2, "status": 1}])"));
    ASSERT_EQ(seniors.size(), 1);
    const SeniorInfo& senior = *seniors[0];
    EXPECT_EQ(senior.uid, 100001u) << "a uid as text";
    EXPECT_EQ(senior.name, u"张磊"_s);
    EXPECT_EQ(senior.hometownCode, u"350200"_s);
    EXPECT_EQ(senior.highSchoolCode, u"35020001"_s);
    EXPECT_EQ(senior.seniorDeclar, u"5a2m6ZW/"_s);
    EXPECT_EQ(senior.professionalName, u"计算机"_s);
    EXPECT_EQ(senior.joinDate, u"2014"_s);
    EXPECT_EQ(senior.sex, 2);
    EXPECT_EQ(senior.className, u""_s) << "never from the server";
    EXPECT_FALSE(senior.isApplideForTutor);
}

TEST(WelcomeRecordsTest, JuniorItemsMapSexAndAgreementAndLeaveOutItemsWithoutAUserId)
{
    const JuniorInfoList juniors = JuniorInfo::deCodeJsonOfDict(items(R"([
        {"uuid": 18446744073709551615, "username": "甲", "gender": 1, "status": 1, "majorname": "数学"},
        {"username": "no uuid", "gender": 2},
        {"uuid": 0, "username": "uuid 0"},
        {"uuid": 100036, "username": null, "gender": 3, "status": 2},
        {"uuid": "100037", "gender": 2}])"));
    ASSERT_EQ(juniors.size(), 3);
    EXPECT_EQ(juniors[0]->name, u"甲"_s);
    EXPECT_EQ(juniors[0]->sex, 1);
    EXPECT_TRUE(juniors[0]->isAgree);
    EXPECT_EQ(juniors[0]->professionName, u"数学"_s);
    EXPECT_EQ(juniors[1]->uid, 100036u);
    EXPECT_TRUE(juniors[1]->name.isNull()) << "a null text is nil";
    EXPECT_EQ(juniors[1]->sex, 0) << "gender 3 is not given";
    EXPECT_FALSE(juniors[1]->isAgree) << "status 2 is not agreed";
    EXPECT_EQ(juniors[2]->uid, 100037u);
    EXPECT_EQ(juniors[2]->sex, 2);
    EXPECT_TRUE(JuniorInfo::deCodeJsonOfDict(QVariant()).isEmpty());
    EXPECT_TRUE(SeniorInfo::deCodeJsonOfDict(items("[]")).isEmpty());
}

TEST(WelcomeYearTest, TheYearOfAJoinDateIsTheDevicesCalendarYear)
{
    const struct {
        const char* zone;
        QVariant joinDate;
        const char* year;
    } cases[] = {
        {"Pacific/Kiritimati", kFirstSeptember2014, "2014"},
        {"Pacific/Pago_Pago", kFirstSeptember2014, "2014"},
        {"Pacific/Kiritimati", QString::number(kFirstSeptember2014), "2014"},
        // Kiritimati kept GMT-10:40 until 1995: moment 0 fell on its 31 December 1969.
        {"Pacific/Kiritimati", QVariant(), "1969"},
        {"Asia/Shanghai", QVariant(), "1970"},
        {"Pacific/Pago_Pago", QVariant(), "1969"},
        {"America/New_York", QVariant(), "1969"},
    };
    for (const auto& c : cases) {
        useTimeZone(c.zone);
        EXPECT_EQ(SeniorInfo::extractYearFromJoinDate(c.joinDate), QString::fromLatin1(c.year)) << c.zone;
        EXPECT_EQ(JuniorInfo::extractYearFromJoinDate(c.joinDate), QString::fromLatin1(c.year)) << c.zone;
    }
}

TEST(WelcomeYearTest, AnItemWithoutAJoinDateGetsTheYearOfMomentZero)
{
    useTimeZone("Pacific/Pago_Pago");
    const SeniorInfoList seniors = SeniorInfo::deCodeJsonOfDict(items(R"([{"uuid": 1}])"));
    ASSERT_EQ(seniors.size(), 1);
    EXPECT_EQ(seniors[0]->joinDate, u"1969"_s);
}
