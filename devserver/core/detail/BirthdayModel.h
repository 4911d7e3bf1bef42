#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

// One birthday wish: who sent it to whom, and when (seconds since 1970).
struct BirthdayWish {
    quint64 giver = 0;
    quint64 receiver = 0;
    qint64 time = 0;
};

// The birthday wishes, and the people whose birthdays the seed keeps a number of days away from
// the server's day. Nothing here reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class BirthdayModel {
public:
    // The days a birthday counts as near: the server's day, two before and two after.
    static constexpr int kWindowDays = 2;

    // A birthday as the profile holds it ("yyyy-MM-dd", or "M-d"); nothing when unknown.
    static std::optional<QDate> parse(const QString& birthday);
    // Whether the birthday's month and day fall `days` after `today` (before, when negative).
    static bool fallsOn(QDate birthday, QDate today, int days);
    // The day within the window on which the birthday falls; nothing outside it.
    static std::optional<int> inWindow(QDate birthday, QDate today);

    void keepDaysAway(quint64 uid, int days) { m_daysAway.insert(uid, days); }
    const QHash<quint64, int>& daysAway() const { return m_daysAway; }

    void addWish(BirthdayWish wish) { m_wishes.push_back(wish); }
    // The wishes the user received, newest first.
    std::vector<const BirthdayWish*> received(quint64 receiver) const;
    qint64 receivedCount(quint64 receiver) const;
    bool wishedOn(quint64 giver, quint64 receiver, QDate day) const;
    // Whether the giver sent any wish on that day.
    bool anyWishOn(quint64 giver, QDate day) const;

private:
    std::vector<BirthdayWish> m_wishes; // in the order they were made
    QHash<quint64, int> m_daysAway;
};

} // namespace devserver::detail
