#pragma once

#include <memory>

// The common base of the records of the prize and winner lists (TPrize, TLotteryInfoLog,
// TLotteryLogList), which the request layer fills field by field: a grade group holds entries
// of either kind.
class LotteryInfoParamClass {
public:
    virtual ~LotteryInfoParamClass() = default;
};

using LotteryInfoParamPtr = std::shared_ptr<const LotteryInfoParamClass>;
