#pragma once

#include "lottery/model/LotteryInfoParamClass.h"

#include <QString>

#include <cstdint>

// One prize of the prize lists.
class TPrize : public LotteryInfoParamClass {
public:
    std::int64_t prize_id = 0;
    QString prize_name = QStringLiteral("");
    QString short_name = QStringLiteral("");
    std::int64_t type = 0;
    std::int64_t rank = 0;
    std::int64_t category = 0;
    std::int64_t flag = 0;
    std::int64_t status = 0;
    std::int64_t cate_id = 0;
    QString cate_name = QStringLiteral("");
};
