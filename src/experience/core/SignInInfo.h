#pragma once

#include "experience/core/IntegralItem2.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

// The reply of a sign-in, and one entry of a month's sign-in list. swResultCode is 200 for a
// sign-in made now, 201 when the user had signed in today already.
struct SignInInfo {
    std::uint16_t swResultCode = 0;
    std::uint64_t qwUnitId = 0;
    std::uint64_t qwUid = 0;
    std::uint64_t qwTotalExp = 0;
    std::uint64_t qwTotalMoney = 0;
    std::uint64_t qwTotalFlower = 0;
    std::uint16_t swLevelUp = 0; // non-zero: this sign-in raised the user's level
    std::uint64_t qwUpdateTime = 0;
    QString strMsg = QStringLiteral("");
    QString strDate = QStringLiteral(""); // "yyyy-MM-dd"
    QList<IntegralItem2> arrSignInItems;
    std::uint16_t swSignInStatus = 0;
    std::uint16_t fullSignStatus = 0;
    double fullSignPercent = 0;

    // The keys of the sign-in reply; "levelup" may also be a text of an integer.
    static SignInInfo initFromDictionary(const QVariant& dictionary);
};
