#include "devserver/core/detail/LotterySeed.h"

namespace devserver::detail::LotterySeed {

namespace {

constexpr qint64 kDay = 24 * 3600;
using namespace lottery;

void seedTurn(LotteryModel& model)
{
    const struct {
        qint64 id;
        int rank;
        const char* name;
        int flag;
    } categories[] = {
        {1, 1, "一等奖", kGoods},   {2, 2, "二等奖", kGoods},   {3, 2, "二等奖 经验", kPoints}, {4, 3, "三等奖 电影票", kVirtual},
        {5, 3, "三等奖", kGoods},   {6, 4, "四等奖 经验", kPoints}, {7, 4, "四等奖", kGoods},   {8, 4, "四等奖 话费券", kVirtual},
        {9, 0, "谢谢参与", kNothing},
    };
    for (const auto& c : categories)
        model.addCategory(LotteryCategory{c.id, c.rank, QString::fromUtf8(c.name), c.flag});
    const struct {
        qint64 id;
        const char* name;
        int rank;
        qint64 category;
        int flag;
        qint64 points;
    } prizes[] = {
        {101, "平板电脑", 1, 1, kGoods, 0},       {201, "蓝牙音箱", 2, 2, kGoods, 0},     {202, "100 经验", 2, 3, kPoints, 100},
        {301, "电影票", 3, 4, kVirtual, 0},       {302, "保温杯", 3, 5, kGoods, 0},       {303, "护眼台灯", 3, 5, kGoods, 0},
        {304, "双人电影票", 3, 4, kVirtual, 0},   {401, "50 经验", 4, 6, kPoints, 50},    {402, "笔记本", 4, 7, kGoods, 0},
        {403, "10 元话费券", 4, 8, kVirtual, 0},  {404, "中性笔", 4, 7, kGoods, 0},       {405, "书签", 4, 7, kGoods, 0},
        {406, "20 经验", 4, 6, kPoints, 20},
    };
    for (const auto& p : prizes) {
        const QString name = QString::fromUtf8(p.name);
        model.addPrize(LotteryPrize{p.id, name, name, p.rank, p.category, p.flag, p.points, true});
    }
    model.addPrize(LotteryPrize{kUnlistedPrize, QStringLiteral("旧款水杯"), QStringLiteral("水杯"), 4, 7, kGoods, 0, false});
}

LotteryWin winOf(const Directory& directory, quint64 uid, const LotteryPrize& prize, qint64 time)
{
    const Directory::Member member = directory.findUid(uid);
    LotteryWin win;
    win.uid = uid;
    win.userName = member ? member.person->name : QString();
    win.prizeId = prize.id;
    win.prizeName = prize.name;
    win.rank = prize.rank;
    win.flag = prize.flag;
    win.time = time;
    return win;
}

// `count` winners of a grade's first prize among the people after 张磊, back from `now`.
void addWinners(LotteryModel& model, const Directory& directory, qint64 now, qint64 prizeId, int count)
{
    const LotteryPrize& prize = *model.prize(prizeId);
    for (int i = 0; i < count; ++i) {
        LotteryWin win = winOf(directory, kWinner + 1 + quint64(i % 40), prize, now - 3600 - i * 5400);
        win.status = prize.flag == kGoods && i % 2 == 0 ? 1 : 0;
        model.addWin(std::move(win));
    }
}

} // namespace

void seed(LotteryModel& model, const Directory& directory, qint64 now)
{
    seedTurn(model);
    // 张磊's 45: six within the last week, the rest over the 53 days before; received ones (some
    // for sale), one waiting to be sent, points, and one prize no longer listed.
    const qint64 kinds[] = {402, 401, 404, 403, 405, 406, kUnlistedPrize};
    for (int i = 0; i < 45; ++i) {
        const qint64 daysAgo = i < 6 ? i : 8 + (i - 6) * 52 / 39;
        const qint64 prizeId = i == 2 ? kWaitingPrize : kinds[i % 7 == 0 && i != 0 ? 6 : i % 6];
        LotteryWin win = winOf(directory, kWinner, *model.prize(prizeId), now - daysAgo * kDay - 600);
        if (win.flag == kGoods && i != 2) {
            win.status = 1;
            win.sale = i % 3 == 0 ? 1 : 0;
        }
        if (i == 2)
            win.comment = QStringLiteral("请联系奖品服务号（118069）领取");
        model.addWin(std::move(win));
    }
    addWinners(model, directory, now, 201, 5);
    addWinners(model, directory, now, 302, 120);
}

void seedBenchmark(LotteryModel& model, const Directory& directory, qint64 now)
{
    seedTurn(model);
    for (qint64 prizeId : {201, 302, 402})
        addWinners(model, directory, now, prizeId, 500);
}

} // namespace devserver::detail::LotterySeed
