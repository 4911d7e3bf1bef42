#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsWire.h"

namespace devserver::detail {

// The demo items (devserver/README.md, "Items and gifts"), times relative to the server's
// clock (`now` in microseconds): the catalogue with one type changed at start, 张磊's backpack
// of 23 entries and the 45 gifts he received, with the 45/"1001" message of the newest.
namespace ItemsSeed {

constexpr quint64 kOwner = 100001;      // 张磊
constexpr quint64 kFirstGiver = 100002; // the 45 givers follow in uid order
constexpr int kGivers = 45;

void seed(ItemsModel& model, const ItemsWire& wire, AppMessenger& messenger, qint64 now);
// The benchmarks' store: 500 types and 2,000 gifts to 张磊, in place of the demo.
void seedBenchmark(ItemsModel& model, qint64 now);

} // namespace ItemsSeed

} // namespace devserver::detail
