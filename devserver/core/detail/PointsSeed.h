#pragma once

#include "devserver/core/detail/PointsModel.h"

namespace devserver::detail {

// The demo points and tasks (devserver/README.md, "Points, sign-in and tasks"), times relative
// to the server's clock (`now` in seconds): 张磊 5 below level 3 with the demo's task kinds and
// two rewards waiting, 王刚 mid-level, 李晓彤 at the top; both students signed in last month
// and this month before today, never today.
namespace PointsSeed {

constexpr quint64 kOwner = 100001;  // 张磊
constexpr quint64 kMiddle = 100002; // 王刚
constexpr quint64 kTop = 100003;    // 李晓彤

// `benchmark`: 张磊 also has 50 tasks in all and signed in every day of the 120 months before
// this one.
void seed(PointsModel& points, qint64 now, bool benchmark);

} // namespace PointsSeed

} // namespace devserver::detail
