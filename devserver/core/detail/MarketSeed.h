#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MarketModel.h"

namespace devserver::detail {

// The demo market (devserver/README.md, "Second-hand market"), times relative to the server's
// clock (`nowMs` in milliseconds): 25 deals on sale by 8 sellers over two weeks with drawn
// 280 x 373 photos, and 张磊's done and withdrawn ones.
namespace MarketSeed {

constexpr quint64 kSeller = 100001; // 张磊: one deal on sale, one done, one withdrawn
constexpr int kOnSale = 25;
constexpr int kPhotoWidth = 280;
constexpr int kPhotoHeight = 373;

void seed(MarketModel& model, const Directory& directory, qint64 nowMs);
// The benchmarks' market: 500 deals on sale, in place of the demo.
void seedBenchmark(MarketModel& model, const Directory& directory, qint64 nowMs);

} // namespace MarketSeed

} // namespace devserver::detail
