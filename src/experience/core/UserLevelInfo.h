#pragma once

#include "experience/core/IntegralILevel.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The user's points and level: the reply of the points info. "code" and "msg" are top-level
// keys, the rest come from the reply's "score".
struct UserLevelInfo {
    std::uint16_t swResultCode = 0;
    std::uint64_t qwUid = 0;
    std::uint16_t swSignInStatus = 0; // 1 when the user has signed in today
    std::uint16_t swCurLotteryCount = 0;
    std::uint64_t qwTotalExp = 0;
    std::uint64_t qwTotalMoney = 0;
    std::uint64_t qwUpdateTime = 0;
    QString strMsg = QStringLiteral("");
    IntegralILevel levelInfo; // always a record: zeros without "levelinfo"

    static UserLevelInfo initFromDictionary(const QVariant& dictionary);
};
