#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/LotteryModel.h"

namespace devserver::detail {

// The demo lottery (devserver/README.md, "The lottery"), times relative to the server's clock
// (`now` in seconds): a turn of eight categories over grades 1 to 4 and "谢谢参与", 1, 2, 4 and 6
// prizes in the four grades and one no longer listed, 张磊's 45 winnings over 60 days and the
// other winners (none of grade 1, 5 of grade 2, 120 of grade 3).
namespace LotterySeed {

constexpr quint64 kWinner = 100001;     // 张磊
constexpr qint64 kWaitingPrize = 402;   // his won prize waiting to be sent
constexpr qint64 kUnlistedPrize = 499;  // won, no longer listed

void seed(LotteryModel& model, const Directory& directory, qint64 now);
// The benchmarks' lottery: the same turn with 500 winners in each of grades 2 to 4.
void seedBenchmark(LotteryModel& model, const Directory& directory, qint64 now);

} // namespace LotterySeed

} // namespace devserver::detail
