#pragma once

#include "devserver/core/detail/BirthdayModel.h"
#include "devserver/core/detail/Directory.h"

namespace devserver::detail {

// The demo birthdays (devserver/README.md, "Birthdays"), relative to the server's day (`now` in
// seconds): six people kept days away from it, the 150 wishes 张磊 received from the others,
// and his wish to 王刚 today.
namespace BirthdaySeed {

constexpr quint64 kReceiver = 100001; // 张磊
constexpr int kReceivedWishes = 150;

void seed(BirthdayModel& model, const Directory& directory, qint64 now);
// The benchmarks' birthdays: 2,000 wishes to 张磊.
void seedBenchmark(BirthdayModel& model, const Directory& directory, qint64 now);

} // namespace BirthdaySeed

} // namespace devserver::detail
