#pragma once

#include "lottery/model/PrizeInfo.h"

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// One winning record of the draw history and the winners marquee.
class LotteryLog {
public:
    std::uint64_t dwLogId = 0;       // "id": the key of the delete request
    std::uint64_t qwUid = 0;         // "uid": the winner
    QString strName = QStringLiteral("");  // "user_name"
    // "prize_id", "type", "rank" (low 16 bits) and "prize_name" of the record.
    PrizeInfo prizeInfo;
    std::uint64_t qwLotteryTime = 0; // "create_dt": seconds since 1970
    std::uint16_t swFlag = 0;        // "flag": 1 the prize is to be sent to the winner
    std::uint16_t swStatus = 0;      // "status": 1 the winner has received the prize
    std::uint16_t swSale = 0;        // "sale": 1 the prize may be offered for sale
    QString strComment;              // "comment": the organiser's text, none when absent

    // The record of one JSON object, read as LotteryType::initFromDictionary reads. A member of
    // the wrong kind is not caught here: the record fails with the reason, for the request
    // that read the reply to report.
    static platform::Result<LotteryLog> initFromDictionary(const QVariant& dictionary);

    // The user id written in the comment between its first "（" and its first "）" (their
    // leading digits); 0 when a bracket is missing, the "）" comes first, or no digits lead.
    std::uint64_t getContactUID() const;
};
