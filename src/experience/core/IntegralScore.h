#pragma once

#include "experience/core/IntegralILevel.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// Older records of the points service that no request of this module builds today; kept with
// their reply keys for the screens and services that read them.

// A points item of the older item list.
struct IntegralItem {
    std::int16_t swopenFlag = -1;   // "isopen"
    std::uint64_t qwAddTime = 0;    // "addtime"
    std::uint64_t qwUpdateTime = 0; // "updatetime"
    std::int16_t swStatus = -3;     // "status"
    std::uint32_t dwAddScore = 0;   // "addscore"
    QString strItemCode = QStringLiteral("");
    QString strItemName = QStringLiteral("");
    QString strJoinUrl = QStringLiteral("");
    QString strItemMsg = QStringLiteral(""); // "itemMsg"
    QVariant numScoreType;                   // the reply's "scoretype" number as it came; none by default

    static IntegralItem initFromDictionary(const QVariant& dictionary);
};

// What the two score records share; "uid", "totalscore", "updatetime" and "scorelevel".
struct IntegralScoreBase {
    std::uint64_t qwUpdateTime = 0;
    std::uint64_t qwTotalScore = 0;
    std::uint64_t qwUid = 0;
    IntegralILevel level;
};

// A score change: the base's fields plus "unitid" and "getscore".
struct IntegralScore : IntegralScoreBase {
    std::uint64_t qwUnitId = 0;
    std::uint64_t qwGetScore = 0;
    QString strItemCode = QStringLiteral(""); // set by its reader, not from a reply

    static IntegralScore initFromDictionary(const QVariant& dictionary);
};

// A user's score balance: the base's fields plus "unusedscore" and "consumescore".
struct IntegralUserScore : IntegralScoreBase {
    std::uint64_t qwUnUsed = 0;
    std::uint64_t qwConsumeScore = 0;

    static IntegralUserScore initFromDictionary(const QVariant& dictionary);
};
