#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The date questions of the birthday feature, in the device's calendar and time zone with today
// from the shared clock: whether a birthday falls in the five days from the day before yesterday
// to the day after tomorrow and the word for that day, the year a user's latest birthday belongs
// to, and a day's lunar date as text. A birthday is "yyyy-MM-dd" or a month and day "M-d" (one
// or two digits each); "", "0000-00-00" and "00-00" mean unknown. Only its month and day count:
// 29 February falls on 1 March in a common year. Stateless, any thread.
class BirthdayWishesHelper {
public:
    // The word for the birthday's day ("今天", "明天", ...), "" outside the window and for an
    // unknown or unreadable birthday.
    static QString birthdayString(const QString& birthday);
    // Whether birthdayString() has a word for the birthday.
    static bool isBirthdayRange5(const QString& birthday);
    // The year of the latest birthday on `day`, where a birthday up to two days ahead already
    // counts (also across New Year); the day's year for an unknown or unreadable birthday.
    static int birthdayLastYear(const QString& birthday, const QDateTime& day);
    // The lunar month and day of the date in the device's time zone ("闰九月初一", "腊月三十").
    static QString getLunarStringWithDate(const QDateTime& date);

    // The month and day of a birthday text; none when it is unknown or does not read.
    struct MonthDay {
        int month = 0;
        int day = 0;
        // The birthday in `year`, 29 February moving to 1 March in a common year.
        QDate inYear(int year) const;
    };
    static std::optional<MonthDay> monthDayOf(const QString& birthday);
};
