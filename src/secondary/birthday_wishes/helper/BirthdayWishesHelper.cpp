#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"

#include "secondary/birthday_wishes/helper/FortuneTellingCalendar.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"

#include <QRegularExpression>

namespace {

// The days from the day before yesterday to the day after tomorrow, by their offset from today.
constexpr int kWindowReach = 2;
const char* const kWindowWords[2 * kWindowReach + 1] = {
    platform::textKey("BirthdayWishesHelper_the_day_before_yesterday"),
    platform::textKey("BirthdayWishesHelper_yesterday"),
    platform::textKey("BirthdayWishesHelper_today"),
    platform::textKey("BirthdayWishesHelper_tomorrow"),
    platform::textKey("BirthdayWishesHelper_acquired"),
};

QDate today()
{
    return platform::Clock::shared().now().toLocalTime().date();
}

bool isMonthAndDay(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}[-][0-9]{1,2}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

QDate BirthdayWishesHelper::MonthDay::inYear(int year) const
{
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate(year, 3, 1);
}

std::optional<BirthdayWishesHelper::MonthDay> BirthdayWishesHelper::monthDayOf(const QString& birthday)
{
    if (birthday.isEmpty() || birthday == u"0000-00-00" || birthday == u"00-00")
        return std::nullopt;
    if (isMonthAndDay(birthday)) {
        const qsizetype dash = birthday.indexOf(u'-');
        const int month = birthday.left(dash).toInt();
        const int day = birthday.mid(dash + 1).toInt();
        // Any day that some year has (29 February too).
        if (!QDate(2000, month, day).isValid())
            return std::nullopt;
        return MonthDay{month, day};
    }
    const QDate date = QDate::fromString(birthday, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return MonthDay{date.month(), date.day()};
}

QString BirthdayWishesHelper::birthdayString(const QString& birthday)
{
    const auto monthDay = monthDayOf(birthday);
    if (!monthDay)
        return QString();
    const QDate now = today();
    // The birthday in the years of the window's two ends: they differ only around New Year, when
    // the later end's wins.
    std::optional<qint64> offset;
    const QDate a = monthDay->inYear(now.addDays(-3).year());
    const QDate b = monthDay->inYear(now.addDays(3).year());
    if (std::abs(now.daysTo(a)) <= kWindowReach)
        offset = now.daysTo(a);
    if (b != a && std::abs(now.daysTo(b)) <= kWindowReach)
        offset = now.daysTo(b);
    if (!offset)
        return QString();
    return platform::localizedString(QString::fromLatin1(kWindowWords[*offset + kWindowReach]));
}

bool BirthdayWishesHelper::isBirthdayRange5(const QString& birthday)
{
    return !birthdayString(birthday).isEmpty();
}

int BirthdayWishesHelper::birthdayLastYear(const QString& birthday, const QDateTime& day)
{
    const QDate date = day.toLocalTime().date();
    const auto monthDay = monthDayOf(birthday);
    if (!monthDay)
        return date.year();
    const QDate threeDaysOn = date.addDays(3);
    // The birthday of this year, up to two days ahead, is the latest one.
    if (monthDay->inYear(date.year()) < threeDaysOn) {
        if (threeDaysOn.year() > date.year() && monthDay->inYear(threeDaysOn.year()) < threeDaysOn)
            return threeDaysOn.year();
        return date.year();
    }
    return date.year() - 1;
}

QString BirthdayWishesHelper::getLunarStringWithDate(const QDateTime& date)
{
    const QDate day = date.toLocalTime().date();
    const LunarDate lunar = FortuneTellingCalendar::lunarDateOfGregorian(day.year(), day.month(), day.day());
    const LunarDateNames names = FortuneTellingCalendar::namesOfLunarDate(lunar.month, lunar.day, lunar.leap);
    const QString leapMark = names.leap ? platform::localizedString(QStringLiteral("BirthdayWishesHelper_leep")) : QString();
    return leapMark
           + platform::format(platform::localizedString(QStringLiteral("BirthdayWishesHelper_x_month_x")), names.monthName,
                              names.dayName);
}
