#pragma once

#include "lottery/model/LotteryType.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// One prize. Grades (`swRank`): 0 the special award, 1 to 10 the first to tenth prize.
class PrizeInfo {
public:
    using ErrorOut = LotteryType::ErrorOut;

    std::int64_t dwPrizeId = 0;      // "prize_id": also the key of the prize's picture
    LotteryType ltType;              // "type" goes into ltType.dwId
    std::uint16_t swRank = 0;        // "rank", its low 16 bits
    std::uint8_t cwCategory = 0;     // "category" as a 16-bit integer, its low 8 bits
    QString strPrizeName = QStringLiteral("");      // "prize_name"
    QString strPrizeShortName = QStringLiteral(""); // "short_name"
    bool bEnable = true;             // "status" as a truth value: the prize is available
    // Set by whoever shows the prize.
    QString strImgUrl = QStringLiteral("");
    std::int64_t prizeNum = 0;
    std::int64_t flag = 0;
    std::int64_t index = 0;

    // The record of one JSON object, read as LotteryType::initFromDictionary reads; a member of
    // the wrong kind stops the reading, is logged, fills `error` and is told to the analytics
    // service once ("file_operation_reason").
    static PrizeInfo initFromDictionary(const QVariant& dictionary, ErrorOut error = nullptr);
};
