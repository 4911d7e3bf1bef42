#pragma once

#include "devserver/core/detail/FlowersModel.h"
#include "devserver/core/detail/ItemsModel.h"

namespace devserver::detail {

// The demo flowers (devserver/README.md, "Flowers and rankings"), times relative to the server's
// clock (`now` in microseconds): 张磊 received 128 from 45 givers and sent 12, all before
// today; 45 students ranked this week and 27 last week across both genders and three
// departments' classes; 刘娜 (100004) has none.
namespace FlowersSeed {

constexpr quint64 kOwner = 100001;    // 张磊
constexpr quint64 kVoiceUser = 100002; // 王刚, whose message for givers is a voice
constexpr quint64 kNoFlowers = 100004; // 刘娜
constexpr quint64 kLastGiver = 100047; // gives the flowers of the rest of the ranking

void seed(FlowersModel& flowers, ItemsModel& items, qint64 now);

} // namespace FlowersSeed

} // namespace devserver::detail
