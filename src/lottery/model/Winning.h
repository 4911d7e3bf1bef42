#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The result of one draw.
class Winning {
public:
    std::uint64_t winningID = 0; // "id": the winning record
    std::uint64_t prize_id = 0;  // "prize_id": the won prize
    std::uint64_t cate_id = 0;   // "cate_id": the won category, where the wheel stops
    std::uint64_t rank = 0;      // "rank" as a 32-bit integer: the prize grade
    QString prize_name;          // "prize_name"; none when absent
    std::uint64_t flag = 0;      // "flag": the result flag

    // The record of one JSON object (as LotteryLog::initFromDictionary reads: a member of the
    // wrong kind fails it with the reason).
    static platform::Result<Winning> initFromDictionary(const QVariant& dictionary);
};
