#include "devserver/core/detail/FlowersSeed.h"

#include "devserver/core/detail/FileFixtures.h"

#include <QDateTime>

#include <algorithm>

namespace devserver::detail::FlowersSeed {

namespace {

constexpr qint64 kSecond = 1000000;
constexpr qint64 kWeek = 7LL * 24 * 3600 * kSecond;
constexpr int kGreetingFrames = 100;
constexpr quint64 kFirstGiver = 100002;
constexpr int kThisWeekGivers = 20; // each gave 张磊 3 this week
constexpr int kEarlierGivers = 25;  // 18 gave 3 and 7 gave 2 last week
constexpr int kSent = 12;

qint64 weekStart(qint64 now)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(now / 1000).date();
    return QDateTime(day.addDays(1 - day.dayOfWeek()), QTime(0, 0)).toMSecsSinceEpoch() * 1000;
}

} // namespace

void seed(FlowersModel& flowers, ItemsModel& items, qint64 now)
{
    const qint64 thisWeek = weekStart(now);
    // This week's flowers fall between Monday and now, spread evenly; 张磊's own sends are all
    // last week, so his day's flower task starts at 0.
    const qint64 span = std::max<qint64>(now - thisWeek, kSecond);
    const auto thisWeekAt = [&](int i, int of) { return thisWeek + span * (i + 1) / (of + 2); };
    const auto lastWeekAt = [&](int i) { return thisWeek - kWeek + qint64(i + 1) * 3600 * kSecond; };

    for (int i = 0; i < kThisWeekGivers; ++i)
        flowers.addSend({kFirstGiver + quint64(i), kOwner, 3, thisWeekAt(i, kThisWeekGivers)});
    for (int i = 0; i < kEarlierGivers; ++i)
        flowers.addSend({kFirstGiver + quint64(kThisWeekGivers + i), kOwner, i < 18 ? 3 : 2, lastWeekAt(i)});
    for (int i = 0, sent = 0; sent < kSent; ++i) {
        const quint64 receiver = kFirstGiver + quint64(i);
        if (receiver != kNoFlowers)
            flowers.addSend({kOwner, receiver, 1, lastWeekAt(sent++)});
    }

    // The rest of this week's ranking: 44 more students (not 刘娜), 1 to 7 flowers each; last
    // week the first 26 of them.
    int ranked = 0;
    for (quint64 uid = kFirstGiver; uid < kLastGiver; ++uid) {
        if (uid == kNoFlowers)
            continue;
        flowers.addSend({kLastGiver, uid, qint64(ranked % 7) + 1, thisWeekAt(ranked, 44)});
        if (ranked < 26)
            flowers.addSend({kLastGiver, uid, qint64(ranked % 5) + 1, lastWeekAt(ranked)});
        ++ranked;
    }

    flowers.setMessage(kOwner, FlowersModel::ForGivers, {QStringLiteral("谢谢每一位送花的同学！"), {}});
    flowers.setMessage(kOwner, FlowersModel::ThankYou, {QStringLiteral("收到你的花啦，谢谢[笑脸]"), {}});
    flowers.setMessage(kVoiceUser, FlowersModel::ForGivers, {{}, items.keepVoice(FileFixtures::amrVoice(kGreetingFrames))});
}

} // namespace devserver::detail::FlowersSeed
