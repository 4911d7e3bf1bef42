#pragma once

#include "devserver/core/detail/ModelOutcome.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// The points service's units: times are seconds since 1970, days the server's local days.
namespace points {
constexpr int kTopLevel = 20;
// Total experience at which level n starts: 50·n·(n−1), so level 1 starts at 0, 2 at 100,
// 3 at 300; the top level has no end.
qint64 levelStart(int level);
int levelOf(qint64 exp);
// Where the level of `exp` ends: the next level's start, or its own start at the top.
qint64 levelEnd(qint64 exp);
} // namespace points

// One day's sign-in and what it granted.
struct SignInRecord {
    QDate day;
    qint64 time = 0;
    qint64 exp = 0;
    qint64 money = 0;
    qint64 flowers = 0;
};

// One of a user's daily tasks. Its progress counts the day's acts of its code.
struct PointsTask {
    quint64 itemid = 0;
    QString itemcode;
    QString itemname;
    QString itemdesc;
    int scoretype = 0;
    qint64 exp = 0;
    qint64 money = 0;
    qint64 flower = 0;
    int itemtype = 0;        // 1: a special task, listed until `expiresAt`
    qint64 conditionM = 1;   // acts that finish it
    qint64 expiresAt = 0;    // seconds; 0: never
    QString partakers;
    int awardratio = 1;      // the reward's multiplier
    QString url;             // a path on the office host, or empty
    bool isnew = false;      // the user has not opened it yet
};

// Points waiting to be claimed (a finished task, the month's attendance), or claimed.
struct PointsAction {
    quint32 actionid = 0;
    quint64 owner = 0;
    QString itemcode;
    QString itemname;
    qint64 exp = 0;
    qint64 money = 0;
    qint64 claimedAt = 0; // seconds; 0: waiting
};

// The month's attendance toward its reward: full (every day), large (80 %) or small (60 %).
struct Attendance {
    enum Status { Running = 0, Achieved = 1, Failed = 2 };
    int signedDays = 0;
    int daysInMonth = 0;
    Status status = Running;
    int tier = 0;         // 0 full, 1 large, 2 small: reached (Achieved) or still reachable
    qint64 rewardExp = 0; // the tier's reward
    double fraction() const { return daysInMonth == 0 ? 0.0 : double(signedDays) / daysInMonth; }
};

// Every user's experience, money, sign-ins, daily tasks and points to claim. A user's account
// starts with the daily tasks when first touched.
//
// Not thread-safe: it lives on the backend's state queue.
class PointsModel {
public:
    // The attendance tiers' rewards, by tier.
    static constexpr qint64 kAttendanceReward[3] = {100, 60, 30};

    struct Account {
        qint64 exp = 0;
        qint64 money = 0;
        std::map<QDate, SignInRecord> signIns;
        std::vector<PointsTask> tasks;
        QDate progressDay;
        QHash<QString, qint64> progress; // acts of `progressDay` by code
        QSet<QString> rewardedMonths;    // "yyyy-MM" whose attendance reward was added
    };

    void setDailyTasks(std::vector<PointsTask> tasks) { m_dailyTasks = std::move(tasks); }
    Account& account(quint64 uid);
    const Account* findAccount(quint64 uid) const;

    // Adds points; answers whether the total crossed into a higher level.
    bool addPoints(quint64 uid, qint64 exp, qint64 money);
    // Sets the totals (the control's); answers whether the level rose.
    bool setPoints(quint64 uid, qint64 exp, qint64 money);

    const SignInRecord* signInOn(quint64 uid, QDate day) const;
    void addSignIn(quint64 uid, SignInRecord record) { account(uid).signIns[record.day] = record; }
    std::vector<SignInRecord> signInsIn(quint64 uid, int year, int month) const;
    Attendance attendance(quint64 uid, QDate today) const;
    // Files the month's attendance reward as an action once it is achieved; answers whether
    // this call filed it.
    bool rewardAttendance(quint64 uid, QDate today);

    // The user's tasks listed at `now` (a special task until it expires).
    std::vector<const PointsTask*> tasks(quint64 uid, qint64 now);
    PointsTask* findTask(quint64 uid, quint64 itemid);
    qint64 progress(quint64 uid, const QString& itemcode, QDate today);
    // Counts `times` acts of a code on the day of `now`; each task of that code they finish
    // files its reward (times its multiplier) as an action. Answers the tasks finished.
    std::vector<PointsTask> act(quint64 uid, const QString& itemcode, qint64 times, qint64 now);

    quint32 addAction(PointsAction action);
    // The user's actions waiting and those claimed on `today`, by id.
    std::vector<const PointsAction*> actions(quint64 uid, QDate today) const;
    // Claims a waiting action by id, else the first of the code (403 when none waits).
    ModelOutcome<PointsAction> claim(quint64 uid, const QString& itemcode, std::optional<quint32> actionid, qint64 now);
    // What the user claimed on that day: experience and money.
    std::pair<qint64, qint64> claimedOn(quint64 uid, QDate day) const;

    static QDate dayOf(qint64 seconds);

private:
    void rollProgress(Account& account, QDate today);

    std::map<quint64, Account> m_accounts;
    std::vector<PointsTask> m_dailyTasks;
    std::vector<PointsAction> m_actions; // by id
    quint32 m_nextActionId = 1;
};

} // namespace devserver::detail
