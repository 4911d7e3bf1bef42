#pragma once

#include "lottery/model/Award.h"

#include <cstdint>

// The prize category shown by one cell of the draw screen's rim, with the cell's place on it.
class PrizeObj {
public:
    static PrizeObj initWithAward(const Award& award, std::int32_t index) { return PrizeObj{award, index}; }

    Award awardObj;         // the category the cell shows
    std::int32_t index = 0; // the cell's place on the rim, 0..19 clockwise from the top left
};
