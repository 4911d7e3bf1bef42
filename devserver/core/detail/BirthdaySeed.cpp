#include "devserver/core/detail/BirthdaySeed.h"

namespace devserver::detail::BirthdaySeed {

namespace {

// Who is kept how many days from the server's day.
const struct {
    quint64 uid;
    int days;
} kDaysAway[] = {
    {100002, 0},  // 王刚, today
    {100003, 1},  // 李晓彤
    {100004, 2},  // 刘娜
    {100006, -1}, // 杨俊杰
    {100008, 3},  // 黄涛, just outside
    {100005, 5},  // 陈秀英, reminded five days ahead
};
constexpr qint64 kWishSpacingSeconds = 2 * 3600;
constexpr qint64 kDaySeconds = 24 * 3600;

// `count` wishes to 张磊, one every two hours back from a day before `now` (so that today holds
// none of them), the givers taking turns so that nobody wishes twice on one day.
void addReceived(BirthdayModel& model, const Directory& directory, qint64 now, int count)
{
    std::vector<quint64> givers;
    for (const Person& person : directory.people()) {
        for (const Identity& identity : person.identities) {
            if (identity.uid != kReceiver && (identity.type == Identity::Staff || identity.type == Identity::Student)) {
                givers.push_back(identity.uid);
                break;
            }
        }
    }
    if (givers.empty())
        return;
    for (int i = 0; i < count; ++i)
        model.addWish(BirthdayWish{givers.at(size_t(i) % givers.size()), kReceiver, now - kDaySeconds - i * kWishSpacingSeconds});
}

} // namespace

void seed(BirthdayModel& model, const Directory& directory, qint64 now)
{
    for (const auto& kept : kDaysAway)
        model.keepDaysAway(kept.uid, kept.days);
    addReceived(model, directory, now, kReceivedWishes);
    model.addWish(BirthdayWish{kReceiver, 100002, now});
}

void seedBenchmark(BirthdayModel& model, const Directory& directory, qint64 now)
{
    for (const auto& kept : kDaysAway)
        model.keepDaysAway(kept.uid, kept.days);
    addReceived(model, directory, now, 2000);
}

} // namespace devserver::detail::BirthdaySeed
