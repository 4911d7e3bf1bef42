#pragma once

#include <QString>

#include <cstdint>

namespace backpack_gift {

// The user-defaults flag "BpGiftBoxSmallRedPoint": above 0 while gifts wait to be seen in the
// gift box. The backpack container raises it when a gift arrives on its other page and clears it
// when it shows the gift page; the gift box of its own clears it when it loads. Main thread.
inline const QString kSmallRedPointKey = QStringLiteral("BpGiftBoxSmallRedPoint");

std::int64_t giftRedPoint();
// Sets the flag and writes the defaults out; a failed write is logged (the flag stays set in
// memory for this run).
void setGiftRedPoint(std::int64_t value);

} // namespace backpack_gift
