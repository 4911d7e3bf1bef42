// The calendar's date arithmetic (grid cells Sunday- and Monday-first, cell indexes around the
// turn of the year, distances from the month shown), its moves and the order of its messages,
// the months that can have sign-ins, and the sign-in index made of a month's list.
#include "experience/HqCalendarLogic.h"
#include "experience/core/SignInInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

class RecordingDelegate : public HqCalendarLogicDelegate {
public:
    void dateSelected(HqCalendarLogic&, const QDate& date) override { messages.append(u"selected "_s + date.toString(Qt::ISODate)); }
    void monthChangeDirection(HqCalendarLogic&, int direction) override
    {
        messages.append(u"month "_s + QString::number(direction));
    }
    void monthChangeDirection(HqCalendarLogic&, int direction, const QStringList& signInData) override
    {
        messages.append(u"loaded "_s + QString::number(direction));
        lastIndex = signInData;
    }

    QStringList messages;
    QStringList lastIndex;
};

class HqCalendarLogicTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        VirtualClockTest::SetUp();
        // 00:30 on 15 March 2026 in Shanghai is still the 14th in UTC: today is the local day.
        clock->setWallTime(QDateTime(QDate(2026, 3, 14), QTime(16, 30), Qt::UTC));
    }
    // The month moves ask for their months (answered with an error here: no server is
    // configured); their answers come back before the clock and the sandbox go.
    void TearDown() override
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        VirtualClockTest::TearDown();
    }

    testsupport::TempSandbox sandbox;

    RecordingDelegate delegate;
};

} // namespace

TEST_F(HqCalendarLogicTest, TodayIsTheLocalDayOnTheSharedClock)
{
    EXPECT_EQ(HqCalendarLogic::dateForToday(), QDate(2026, 3, 15));
}

TEST_F(HqCalendarLogicTest, GridCellsStartOnTheFirstWeekday)
{
    struct Case {
        const char* name;
        QDate month;
        Qt::DayOfWeek firstWeekday;
        QDate firstCell;
    } const cases[] = {
        {"starts on Sunday, Sunday first", QDate(2026, 2, 1), Qt::Sunday, QDate(2026, 2, 1)},
        {"starts on Saturday, Sunday first", QDate(2026, 8, 1), Qt::Sunday, QDate(2026, 7, 26)},
        {"starts on Sunday, Monday first", QDate(2026, 2, 1), Qt::Monday, QDate(2026, 1, 26)},
        {"starts on Saturday, Monday first", QDate(2026, 8, 1), Qt::Monday, QDate(2026, 7, 27)},
        {"starts on Monday, Monday first", QDate(2026, 6, 1), Qt::Monday, QDate(2026, 6, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HqCalendarLogic::dateForWeekday(1, 0, c.month, c.firstWeekday), c.firstCell) << c.name;
        EXPECT_EQ(HqCalendarLogic::dateForWeekday(7, 5, c.month.month(), c.month.year(), c.firstWeekday),
                  c.firstCell.addDays(41))
            << c.name << ": the last of 42 cells";
        const HqCalendarLogic logic(nullptr, c.month, QString(), false, c.firstWeekday);
        for (int cell = 0; cell < 42; ++cell) {
            const QDate date = HqCalendarLogic::dateForWeekday(cell % 7 + 1, cell / 7, c.month, c.firstWeekday);
            if (date.month() == c.month.month())
                EXPECT_EQ(logic.indexOfCalendarDate(date), cell) << c.name << " " << cell;
        }
    }
}

TEST_F(HqCalendarLogicTest, CellIndexesAroundTheTurnOfTheYearFollowTheGrid)
{
    for (const Qt::DayOfWeek firstWeekday : {Qt::Sunday, Qt::Monday}) {
        const HqCalendarLogic logic(nullptr, QDate(2026, 1, 1), QString(), false, firstWeekday);
        for (int year = 2020; year <= 2026; ++year) {
            QList<QDate> days;
            for (int day = 1; day <= 7; ++day)
                days.append(QDate(year, 1, day));
            for (int day = 28; day <= 31; ++day)
                days.append(QDate(year, 12, day));
            for (const QDate& day : days) {
                const int index = logic.indexOfCalendarDate(day);
                ASSERT_GE(index, 0) << day.toString(Qt::ISODate).toStdString();
                ASSERT_LT(index, 42) << day.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(HqCalendarLogic::dateForWeekday(index % 7 + 1, index / 7, day, firstWeekday), day)
                    << day.toString(Qt::ISODate).toStdString() << " first weekday " << firstWeekday;
            }
        }
    }
}

TEST_F(HqCalendarLogicTest, DistancesCountDaysOutsideTheMonthShown)
{
    const HqCalendarLogic logic(nullptr, QDate(2026, 3, 10));
    struct Case {
        QDate date;
        int distance;
    } const cases[] = {
        {QDate(), -1}, {QDate(2026, 3, 1), 0}, {QDate(2026, 3, 31), 0}, {QDate(2026, 4, 3), 3},
        {QDate(2026, 2, 28), -1}, {QDate(2026, 2, 1), -28},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logic.distanceOfDateFromCurrentMonth(c.date), c.distance) << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(HqCalendarLogicTest, SettingTheReferenceTellsTheSelectionThenTheMonthChange)
{
    HqCalendarLogic logic(&delegate, QDate(2026, 3, 10));
    logic.setReferenceDate(QDate(2026, 3, 20));
    logic.setReferenceDate(QDate(2026, 4, 3));
    logic.setReferenceDate(QDate());
    EXPECT_EQ(delegate.messages,
              (QStringList{u"selected 2026-03-20"_s, u"selected 2026-04-03"_s, u"month 3"_s, u"selected "_s}));
    EXPECT_EQ(logic.referenceDate(), QDate(2026, 4, 3)) << "no date keeps the reference";
}

TEST_F(HqCalendarLogicTest, MonthMovesClampTheDayAndSetTheDirection)
{
    const auto logic = std::make_shared<HqCalendarLogic>(nullptr, QDate(2026, 1, 31));
    logic->selectNextMonth();
    EXPECT_EQ(logic->referenceDate(), QDate(2026, 2, 28));
    EXPECT_EQ(logic->direction(), 1);
    const auto leap = std::make_shared<HqCalendarLogic>(nullptr, QDate(2024, 1, 31));
    leap->selectNextMonth();
    EXPECT_EQ(leap->referenceDate(), QDate(2024, 2, 29));
    leap->selectPreviousMonth();
    EXPECT_EQ(leap->referenceDate(), QDate(2024, 1, 29));
    EXPECT_EQ(leap->direction(), -1);

    struct Case {
        QDate date;
        int direction;
    } const selections[] = {{QDate(2024, 1, 5), -1}, {QDate(2023, 12, 5), -1}, {QDate(2024, 2, 1), 1}, {QDate(2025, 1, 1), 1}};
    for (const Case& c : selections) {
        const auto selecting = std::make_shared<HqCalendarLogic>(nullptr, QDate(2024, 1, 20));
        selecting->selectDate(c.date);
        EXPECT_EQ(selecting->direction(), c.direction) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(selecting->referenceDate(), c.date);
    }
}

TEST_F(HqCalendarLogicTest, SignInsExistFrom2013UpToThisMonth)
{
    struct Case {
        QDate month;
        bool available;
    } const cases[] = {
        {QDate(2012, 12, 1), false}, {QDate(2013, 1, 1), true},  {QDate(2025, 1, 1), true},
        {QDate(2025, 12, 31), true}, {QDate(2026, 3, 31), true}, {QDate(2026, 4, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HqCalendarLogic(nullptr, c.month).canGetSiginInData(), c.available) << c.month.toString(Qt::ISODate).toStdString();
}

TEST_F(HqCalendarLogicTest, TheIndexMarksTheDaysOfWellFormedSignDaysOnly)
{
    auto result = RequestResult::requestResultWithResponsCode(200, QVariant());
    QList<SignInInfo> days;
    for (const QString& signDay : {u"2026-03-01"_s, u"2026-03-31"_s, u"2026-3-15"_s, u"yesterday"_s, u"2026-03-00"_s,
                                   u"2026-03-32"_s, u""_s}) {
        SignInInfo day;
        day.strDate = signDay;
        days.append(day);
    }
    result->setExtendObject(QVariant::fromValue(days));
    const QStringList index = HqCalendarLogic::signInIndexOfDays(*result);
    ASSERT_EQ(index.size(), 33);
    EXPECT_EQ(index.first(), u"\""_s);
    EXPECT_EQ(index.last(), u"\""_s);
    EXPECT_EQ(index[1], u"1"_s);
    EXPECT_EQ(index[31], u"1"_s);
    EXPECT_EQ(index.count(u"1"_s), 2) << "malformed days and days 0 and 32 mark nothing";
    EXPECT_EQ(HqCalendarLogic::emptySignInIndex().count(u"0"_s), 31);
}
