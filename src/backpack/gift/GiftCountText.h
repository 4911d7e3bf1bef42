#pragma once

#include "uikit/NSAttributedString.h"

#include <QString>

#include <cstdint>

namespace backpack_gift {

// A count line of the gift rows and item cards, "label：count", with the first run of the count's
// digits in green (inside the label when they occur there).
NSAttributedString giftCountText(const QString& label, std::int64_t count);
// The same with the string table's count label.
NSAttributedString giftCountText(std::int64_t count);

} // namespace backpack_gift
