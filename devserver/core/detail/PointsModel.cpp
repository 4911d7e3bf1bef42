#include "devserver/core/detail/PointsModel.h"

#include <QDateTime>

#include <algorithm>

namespace devserver::detail {

namespace points {

qint64 levelStart(int level)
{
    return 50LL * level * (level - 1);
}

int levelOf(qint64 exp)
{
    int level = 1;
    while (level < kTopLevel && levelStart(level + 1) <= exp)
        ++level;
    return level;
}

qint64 levelEnd(qint64 exp)
{
    const int level = levelOf(exp);
    return level == kTopLevel ? levelStart(level) : levelStart(level + 1);
}

} // namespace points

namespace {

// The days a tier needs of a month: every day, 80 % and 60 %, rounded up.
int tierNeeds(int tier, int daysInMonth)
{
    static constexpr int kPercent[3] = {100, 80, 60};
    return (daysInMonth * kPercent[tier] + 99) / 100;
}

QString monthKey(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM"));
}

} // namespace

QDate PointsModel::dayOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).date();
}

PointsModel::Account& PointsModel::account(quint64 uid)
{
    auto found = m_accounts.find(uid);
    if (found == m_accounts.end()) {
        found = m_accounts.emplace(uid, Account{}).first;
        found->second.tasks = m_dailyTasks;
    }
    return found->second;
}

const PointsModel::Account* PointsModel::findAccount(quint64 uid) const
{
    const auto found = m_accounts.find(uid);
    return found == m_accounts.end() ? nullptr : &found->second;
}

bool PointsModel::addPoints(quint64 uid, qint64 exp, qint64 money)
{
    Account& mine = account(uid);
    const int before = points::levelOf(mine.exp);
    mine.exp += exp;
    mine.money += money;
    return points::levelOf(mine.exp) > before;
}

bool PointsModel::setPoints(quint64 uid, qint64 exp, qint64 money)
{
    Account& mine = account(uid);
    return addPoints(uid, exp - mine.exp, money - mine.money);
}

const SignInRecord* PointsModel::signInOn(quint64 uid, QDate day) const
{
    const Account* mine = findAccount(uid);
    if (!mine)
        return nullptr;
    const auto found = mine->signIns.find(day);
    return found == mine->signIns.end() ? nullptr : &found->second;
}

std::vector<SignInRecord> PointsModel::signInsIn(quint64 uid, int year, int month) const
{
    std::vector<SignInRecord> records;
    const Account* mine = findAccount(uid);
    if (!mine)
        return records;
    const QDate first(year, month, 1);
    for (auto it = mine->signIns.lower_bound(first); it != mine->signIns.end() && it->first.month() == month
                                                     && it->first.year() == year;
         ++it)
        records.push_back(it->second);
    return records;
}

Attendance PointsModel::attendance(quint64 uid, QDate today) const
{
    Attendance attendance;
    attendance.daysInMonth = today.daysInMonth();
    attendance.signedDays = int(signInsIn(uid, today.year(), today.month()).size());
    // Every day left, today included when it is not signed yet, may still be signed.
    const int left = today.daysInMonth() - today.day() + (signInOn(uid, today) ? 0 : 1);
    const int reachable = attendance.signedDays + left;
    int best = 0;
    while (best < 3 && tierNeeds(best, attendance.daysInMonth) > reachable)
        ++best;
    if (best == 3) {
        attendance.status = Attendance::Failed;
        attendance.tier = 2;
        return attendance;
    }
    attendance.tier = best;
    attendance.rewardExp = kAttendanceReward[best];
    if (attendance.signedDays >= tierNeeds(best, attendance.daysInMonth))
        attendance.status = Attendance::Achieved;
    return attendance;
}

bool PointsModel::rewardAttendance(quint64 uid, QDate today)
{
    const Attendance month = attendance(uid, today);
    Account& mine = account(uid);
    if (month.status != Attendance::Achieved || mine.rewardedMonths.contains(monthKey(today)))
        return false;
    mine.rewardedMonths.insert(monthKey(today));
    addAction({0, uid, QStringLiteral("FULLSIGN"), QStringLiteral("月度勤签奖励"), month.rewardExp, 0, 0});
    return true;
}

std::vector<const PointsTask*> PointsModel::tasks(quint64 uid, qint64 now)
{
    std::vector<const PointsTask*> listed;
    for (const PointsTask& task : account(uid).tasks) {
        if (task.expiresAt == 0 || task.expiresAt > now)
            listed.push_back(&task);
    }
    return listed;
}

PointsTask* PointsModel::findTask(quint64 uid, quint64 itemid)
{
    auto& mine = account(uid).tasks;
    const auto found = std::find_if(mine.begin(), mine.end(), [itemid](const PointsTask& task) { return task.itemid == itemid; });
    return found == mine.end() ? nullptr : &*found;
}

void PointsModel::rollProgress(Account& account, QDate today)
{
    if (account.progressDay != today) {
        account.progressDay = today;
        account.progress.clear();
    }
}

qint64 PointsModel::progress(quint64 uid, const QString& itemcode, QDate today)
{
    Account& mine = account(uid);
    rollProgress(mine, today);
    return mine.progress.value(itemcode);
}

std::vector<PointsTask> PointsModel::act(quint64 uid, const QString& itemcode, qint64 times, qint64 now)
{
    Account& mine = account(uid);
    rollProgress(mine, dayOf(now));
    const qint64 before = mine.progress.value(itemcode);
    mine.progress[itemcode] = before + times;
    std::vector<PointsTask> finished;
    for (const PointsTask& task : mine.tasks) {
        const bool listed = task.expiresAt == 0 || task.expiresAt > now;
        if (listed && task.itemcode == itemcode && before < task.conditionM && before + times >= task.conditionM)
            finished.push_back(task);
    }
    for (const PointsTask& task : finished)
        addAction({0, uid, task.itemcode, task.itemname, task.exp * task.awardratio, task.money * task.awardratio, 0});
    return finished;
}

quint32 PointsModel::addAction(PointsAction action)
{
    action.actionid = m_nextActionId++;
    m_actions.push_back(action);
    return action.actionid;
}

std::vector<const PointsAction*> PointsModel::actions(quint64 uid, QDate today) const
{
    std::vector<const PointsAction*> mine;
    for (const PointsAction& action : m_actions) {
        if (action.owner == uid && (action.claimedAt == 0 || dayOf(action.claimedAt) == today))
            mine.push_back(&action);
    }
    return mine;
}

ModelOutcome<PointsAction> PointsModel::claim(quint64 uid, const QString& itemcode, std::optional<quint32> actionid, qint64 now)
{
    const auto found = std::find_if(m_actions.begin(), m_actions.end(), [&](const PointsAction& action) {
        return action.owner == uid && action.claimedAt == 0 && (actionid ? action.actionid == *actionid : action.itemcode == itemcode)
               && (itemcode.isEmpty() || action.itemcode == itemcode);
    });
    if (found == m_actions.end())
        return {std::nullopt, {403, QStringLiteral("这份积分已经领过了，或没有可领的积分")}};
    found->claimedAt = now;
    return {*found, {}};
}

std::pair<qint64, qint64> PointsModel::claimedOn(quint64 uid, QDate day) const
{
    std::pair<qint64, qint64> sums{0, 0};
    for (const PointsAction& action : m_actions) {
        if (action.owner == uid && action.claimedAt != 0 && dayOf(action.claimedAt) == day) {
            sums.first += action.exp;
            sums.second += action.money;
        }
    }
    return sums;
}

} // namespace devserver::detail
