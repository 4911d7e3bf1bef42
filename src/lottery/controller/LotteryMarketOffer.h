#pragma once

#include <QString>

#include <cstdint>

class UIViewController;

namespace lottery {

// Offers a won prize on the second-hand market: pushes the market from `from` with its deal
// editor open, the deal's title the prize's name and its picture the prize's 280-point picture
// on the office platform's main host. Main thread.
void offerPrizeOnMarket(UIViewController* from, const QString& prizeName, std::int64_t prizeId);

} // namespace lottery
