#pragma once

#include "lottery/model/LotteryLog.h"

#include <QList>
#include <QVariant>

// A page of winning records as the winner lists answer it (the draw history, the marquee).
struct LotteryWinningLogs {
    QVariant total;          // the reply's "total" as it came
    QList<LotteryLog> prize; // its records, in reply order
};
