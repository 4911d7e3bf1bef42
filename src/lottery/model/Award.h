#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// One prize category of a jackpot: a field of the draw wheel.
class Award {
public:
    std::uint64_t cate_id = 0; // "cate_id": also the key of the category's picture
    std::uint64_t rank = 0;    // "rank": the prize grade of the category
    QString cate_name;         // "cate_name": the name on the wheel; none when absent

    // The record of one JSON object (as LotteryLog::initFromDictionary reads: a member of the
    // wrong kind fails it with the reason).
    static platform::Result<Award> initFromDictionary(const QVariant& dictionary);
};
