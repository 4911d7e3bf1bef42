#include "devserver/core/detail/BirthdayModel.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace devserver::detail {

namespace {

QDate dayOfSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).date();
}

} // namespace

std::optional<QDate> BirthdayModel::parse(const QString& birthday)
{
    const QStringList parts = birthday.split(u'-');
    bool okMonth = false;
    bool okDay = false;
    const int month = parts.value(parts.size() - 2).toInt(&okMonth);
    const int day = parts.value(parts.size() - 1).toInt(&okDay);
    if (parts.size() < 2 || parts.size() > 3 || !okMonth || !okDay)
        return std::nullopt;
    // A leap year, so that 29 February is a birthday too.
    const int year = parts.size() == 3 ? parts.at(0).toInt() : 2000;
    const QDate date(year, month, day);
    if (date.isValid())
        return date;
    const QDate leapDay(2000, month, day);
    return leapDay.isValid() ? std::optional<QDate>(leapDay) : std::nullopt;
}

bool BirthdayModel::fallsOn(QDate birthday, QDate today, int days)
{
    const QDate day = today.addDays(days);
    return day.month() == birthday.month() && day.day() == birthday.day();
}

std::optional<int> BirthdayModel::inWindow(QDate birthday, QDate today)
{
    for (int days = -kWindowDays; days <= kWindowDays; ++days) {
        if (fallsOn(birthday, today, days))
            return days;
    }
    return std::nullopt;
}

std::vector<const BirthdayWish*> BirthdayModel::received(quint64 receiver) const
{
    std::vector<const BirthdayWish*> found;
    for (const BirthdayWish& wish : m_wishes) {
        if (wish.receiver == receiver)
            found.push_back(&wish);
    }
    std::stable_sort(found.begin(), found.end(), [](const BirthdayWish* a, const BirthdayWish* b) { return a->time > b->time; });
    return found;
}

qint64 BirthdayModel::receivedCount(quint64 receiver) const
{
    return std::count_if(m_wishes.begin(), m_wishes.end(), [receiver](const BirthdayWish& wish) { return wish.receiver == receiver; });
}

bool BirthdayModel::wishedOn(quint64 giver, quint64 receiver, QDate day) const
{
    return std::any_of(m_wishes.begin(), m_wishes.end(), [&](const BirthdayWish& wish) {
        return wish.giver == giver && wish.receiver == receiver && dayOfSeconds(wish.time) == day;
    });
}

bool BirthdayModel::anyWishOn(quint64 giver, QDate day) const
{
    return std::any_of(m_wishes.begin(), m_wishes.end(),
                       [&](const BirthdayWish& wish) { return wish.giver == giver && dayOfSeconds(wish.time) == day; });
}

} // namespace devserver::detail
