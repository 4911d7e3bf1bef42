#pragma once

#include <QString>

#include <cstdint>

namespace backpack_gift {

// When a gift was given, as the gift box's rows say it: seconds or minutes ago within the hour,
// hours ago on the same local day, else yesterday, the days ago (7 at most) or, for a time after
// the reference, the date, each followed by the part of the day of the giving. Both times are
// seconds since 1970; days are counted between local midnights.
QString decodeSendGiftDate(std::int64_t sent, std::int64_t reference);

// The part of the day a local hour falls in (midnight, before dawn, ... evening).
QString periodOfDay(int hour);

} // namespace backpack_gift
