#pragma once

#include "lottery/model/LotteryInfoParamClass.h"

#include <QString>

#include <cstdint>

// One winner of a grade list.
class TLotteryInfoLog : public LotteryInfoParamClass {
public:
    std::int64_t log_id = 0; // "id"
    std::int64_t uid = 0;
    QString user_name = QStringLiteral("");
    std::int64_t prize_id = 0;
    QString prize_name = QStringLiteral("");
    std::int64_t type = 0;
    std::int64_t rank = 0;
    std::int64_t create_dt = 0; // the time of the draw, seconds since 1970
    std::int64_t category = 0;
    std::int64_t flag = 0;
    std::int64_t status = 0;
    // The winner's department, which the prize screens write.
    QString deptName = QStringLiteral("");
};
