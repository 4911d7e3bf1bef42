#pragma once

#include "lottery/model/LotteryInfoParamClass.h"

#include <QList>

#include <cstdint>

// One grade group of the prize or winner lists: its entries are TLotteryInfoLog (winners) or
// TPrize (prizes), in reply order.
class TLotteryLogList : public LotteryInfoParamClass {
public:
    std::int64_t allTotal = 0; // "alltotal": the grade's winners in all
    std::int64_t total = 0;
    std::int64_t rank = 0;     // the grade of the group

    const QList<LotteryInfoParamPtr>& prizeArray() const { return m_prizeArray; }
    void setPrizeArray(const QList<LotteryInfoParamPtr>& entries) { m_prizeArray = entries; }
    void appendPrize(LotteryInfoParamPtr entry) { m_prizeArray.append(std::move(entry)); }

private:
    QList<LotteryInfoParamPtr> m_prizeArray;
};
