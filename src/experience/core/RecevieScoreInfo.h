#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The reply of claiming the points of one way to earn them; swResultCode 200 when claimed.
struct RecevieScoreInfo {
    std::uint16_t swResultCode = 0;
    std::uint64_t qwUnitId = 0;
    std::uint64_t qwUid = 0;
    std::uint64_t qwExp = 0;
    std::uint64_t qwMoney = 0;
    std::uint16_t swLevelUp = 0; // non-zero: the claim raised the user's level (numbers only)
    std::uint64_t qwReceiveTime = 0;
    QString strMsg = QStringLiteral("");

    static RecevieScoreInfo initFromDictionary(const QVariant& dictionary);
};
