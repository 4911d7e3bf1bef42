#include "devserver/core/detail/ItemsSeed.h"

#include "devserver/core/detail/FileFixtures.h"

#include <QDateTime>

namespace devserver::detail::ItemsSeed {

namespace {

constexpr qint64 kHour = 3600 * items::kMicrosPerSecond;
constexpr qint64 kDay = 24 * kHour;
// 2 s of voice: a hundred 20-ms frames.
constexpr int kGreetingFrames = 100;
constexpr int kBenchmarkTypes = 500;
constexpr int kBenchmarkGifts = 2000;
constexpr quint32 kOfficeApp = 45;

void seedCatalogue(ItemsModel& model, qint64 now)
{
    const qint64 before = now - 30 * kDay;
    model.addType({items::kFlower, 0, 0, before, before, QStringLiteral("鲜花"), QStringLiteral("送给同学的一朵鲜花"),
                   QStringLiteral("送你一朵小红花"), {QStringLiteral("谢谢你的花！"), QStringLiteral("收到啦，开心"), QStringLiteral("花很美，谢谢")}});
    model.addType({items::kTicket, 0, 0, before, before, QStringLiteral("抽奖券"), QStringLiteral("可在积分抽奖中使用"), {}, {}});
    model.addType({items::kSpecialDayTicket, 0, 0, before, before, QStringLiteral("节日抽奖券"), QStringLiteral("节日当天可用的抽奖券"), {}, {}});
    model.addType({items::kTreasureBox, 0, 0, before, before, QStringLiteral("宝箱"), QStringLiteral("打开可得抽奖券和鲜花"), {}, {}});
    model.addType({items::kMonopolyGift, 1, 0, before, before, QStringLiteral("限定礼物"), QStringLiteral("只有特许的才能转送"),
                   QStringLiteral("这份限定礼物送给你"), {QStringLiteral("谢谢你的限定礼物")}});
    model.addType({items::kNoticeItem, 0, 0, before, before, QStringLiteral("微博勋章"), QStringLiteral("在微博晒一晒"), {}, {}});
    // Changed at start: the one type a client that refreshed before then fetches again.
    model.addType({items::kGift, 0, 0, now, now, QStringLiteral("小熊玩偶"), QStringLiteral("毛茸茸的小熊"), QStringLiteral("送你一只小熊"),
                   {QStringLiteral("小熊好可爱，谢谢！")}});
}

void seedBackpack(ItemsModel& model, qint64 now)
{
    const auto put = [&](qint64 itemtype, qint64 amount, qint64 delTime = 0, bool whitelisted = false,
                         quint64 from = 0) {
        model.addEntry({0, kOwner, itemtype, amount, delTime, whitelisted, from ? items::kFromUser : items::kFromSystem, from});
    };
    put(items::kFlower, 30);
    put(items::kTicket, 5);
    put(items::kSpecialDayTicket, 2);
    put(items::kGift, 1000);
    put(items::kGift, 1, now + 23 * kHour);
    put(items::kGift, 1, now + 24 * kHour);
    put(items::kGift, 1, now + 25 * kHour);
    put(items::kMonopolyGift, 1, 0, true);
    put(items::kMonopolyGift, 1);
    put(items::kTreasureBox, 2);
    put(items::kNoticeItem, 1);
    for (int i = 0; i < 12; ++i)
        put(items::kGift, 1, 0, false, kFirstGiver + quint64(i));
}

// 23:59 of the day before `now`, in the server's time zone.
qint64 lastMinuteOfYesterday(qint64 now)
{
    const QDateTime today = QDateTime::fromMSecsSinceEpoch(now / 1000);
    return QDateTime(today.date().addDays(-1), QTime(23, 59)).toMSecsSinceEpoch() * 1000;
}

void seedGifts(ItemsModel& model, qint64 now)
{
    const QByteArray greeting = FileFixtures::amrVoice(kGreetingFrames);
    const QString smileys = QStringLiteral("生日快乐[笑脸][笑花]");
    for (int i = 0; i < kGivers; ++i) {
        ItemGift gift;
        gift.giver = kFirstGiver + quint64(i);
        gift.receiver = kOwner;
        gift.itemtype = i % 3 == 0 ? items::kFlower : items::kGift;
        gift.count = 1 + i % 4;
        gift.time = now - (i + 1) * 2 * kHour;
        switch (i % 4) {
        case 0: gift.message = smileys; break;
        case 1: gift.voiceKey = model.keepVoice(greeting); break;
        case 2:
            gift.message = QStringLiteral("一起加油！");
            gift.voiceKey = model.keepVoice(greeting);
            break;
        default: break; // neither text nor voice
        }
        if (i == kGivers - 1)
            gift.time = lastMinuteOfYesterday(now);
        model.addGift(std::move(gift));
    }
}

} // namespace

void seed(ItemsModel& model, const ItemsWire& wire, AppMessenger& messenger, qint64 now)
{
    seedCatalogue(model, now);
    seedBackpack(model, now);
    seedGifts(model, now);
    // The newest gift once more as the office platform's gift message (45/"1001").
    messenger.send(kOwner, wire.giftMessage(*model.giftsTo(kOwner).front(), now, kOfficeApp));
}

void seedBenchmark(ItemsModel& model, qint64 now)
{
    seedCatalogue(model, now);
    for (int i = 0; i < kBenchmarkTypes - 7; ++i)
        model.addType({60000 + i, 0, 0, now, now, QStringLiteral("纪念品 %1").arg(i + 1), QStringLiteral("第 %1 种纪念品").arg(i + 1), {}, {}});
    const QByteArray greeting = FileFixtures::amrVoice(kGreetingFrames);
    for (int i = 0; i < kBenchmarkGifts; ++i) {
        ItemGift gift{kFirstGiver + quint64(i % kGivers), kOwner, items::kGift, 1, QStringLiteral("第 %1 份礼物[笑脸]").arg(i + 1),
                      i % 2 == 0 ? model.keepVoice(greeting) : QString(), now - qint64(i + 1) * 60 * items::kMicrosPerSecond, {}};
        model.addGift(std::move(gift));
    }
    seedBackpack(model, now);
}

} // namespace devserver::detail::ItemsSeed
