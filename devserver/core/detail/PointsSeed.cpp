#include "devserver/core/detail/PointsSeed.h"

#include "devserver/core/detail/PointsPages.h"

#include <QDateTime>

namespace devserver::detail::PointsSeed {

namespace {

constexpr qint64 kDay = 24 * 3600;
constexpr int kBenchmarkTasks = 50;
constexpr int kBenchmarkMonths = 120;

PointsTask task(quint64 itemid, const QString& code, const QString& name, qint64 exp, qint64 conditionM = 1)
{
    PointsTask made;
    made.itemid = itemid;
    made.itemcode = code;
    made.itemname = name;
    made.itemdesc = QStringLiteral("完成可得 %1 经验").arg(exp);
    made.exp = exp;
    made.money = exp / 5;
    made.conditionM = conditionM;
    made.partakers = QStringLiteral("已有 %1 位同学完成").arg(itemid * 37 % 500);
    return made;
}

// Every user's day: sign in, three flowers, a birthday wish, claim points, a photo, the vote.
std::vector<PointsTask> dailyTasks()
{
    PointsTask vote = task(6, QStringLiteral("VOTE"), QStringLiteral("参与校园投票"), 10);
    vote.url = PointsPages::kVotePath;
    return {task(1, QStringLiteral("SIGNIN"), QStringLiteral("每日签到"), 10),
            task(2, QStringLiteral("FLOWER"), QStringLiteral("每天送出三朵鲜花"), 15, 3),
            task(3, QStringLiteral("BIRTHBLESS"), QStringLiteral("送上生日祝福"), 10),
            task(4, QStringLiteral("SCORE"), QStringLiteral("领取积分"), 5),
            task(5, QStringLiteral("PHOTO"), QStringLiteral("上传照片墙"), 20),
            vote};
}

void signIn(PointsModel& points, quint64 uid, QDate day)
{
    const qint64 time = QDateTime(day, QTime(8, 0)).toSecsSinceEpoch();
    points.addSignIn(uid, {day, time, 10, 5, 2});
}

// Last month every day but the 10th and the 20th; this month every day before today but the 2nd.
void signInDemoDays(PointsModel& points, quint64 uid, QDate today)
{
    const QDate lastMonth = today.addMonths(-1);
    for (int day = 1; day <= lastMonth.daysInMonth(); ++day) {
        if (day != 10 && day != 20)
            signIn(points, uid, QDate(lastMonth.year(), lastMonth.month(), day));
    }
    for (int day = 1; day < today.day(); ++day) {
        if (day != 2)
            signIn(points, uid, QDate(today.year(), today.month(), day));
    }
}

} // namespace

void seed(PointsModel& points, qint64 now, bool benchmark)
{
    points.setDailyTasks(dailyTasks());
    const QDate today = PointsModel::dayOf(now);

    std::vector<PointsTask>& his = points.account(kOwner).tasks;
    PointsTask special = task(7, QStringLiteral("CAMPUSRUN"), QStringLiteral("校园跑挑战"), 30, 5);
    special.itemtype = 1;
    special.expiresAt = now + 3 * kDay;
    his.push_back(special);
    PointsTask fresh = task(8, QStringLiteral("MICROBLOG"), QStringLiteral("发一条校园微博"), 10);
    fresh.isnew = true;
    his.push_back(fresh);
    PointsTask doubled = task(9, QStringLiteral("COMMENT"), QStringLiteral("评论一条广场帖子"), 10);
    doubled.awardratio = 2;
    his.push_back(doubled);
    PointsTask unknown = task(10, QStringLiteral("CAMPUSWEEK"), QStringLiteral("校园活动周"), 5);
    unknown.url = PointsPages::kActivityPath;
    his.push_back(unknown);

    points.setPoints(kOwner, points::levelStart(3) - 5, 120);
    points.setPoints(kMiddle, (points::levelStart(6) + points::levelStart(7)) / 2, 300);
    points.setPoints(kTop, points::levelStart(points::kTopLevel) + 1000, 5000);
    signInDemoDays(points, kOwner, today);
    signInDemoDays(points, kMiddle, today);

    points.addAction({0, kOwner, QStringLiteral("PHOTO"), QStringLiteral("上传照片墙"), 20, 4, 0});
    points.addAction({0, kOwner, QStringLiteral("FLOWER"), QStringLiteral("每天送出三朵鲜花"), 15, 3, 0});

    if (!benchmark)
        return;
    for (int i = int(his.size()); i < kBenchmarkTasks; ++i)
        his.push_back(task(quint64(100 + i), QStringLiteral("BENCH%1").arg(i), QStringLiteral("测试任务 %1").arg(i), 5));
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-kBenchmarkMonths);
    for (QDate day = firstMonth; day < QDate(today.year(), today.month(), 1); day = day.addDays(1))
        signIn(points, kOwner, day);
}

} // namespace devserver::detail::PointsSeed
