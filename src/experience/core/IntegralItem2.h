#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// A points item: what one sign-in item or one way to earn points grants. The screens branch on
// strItemCode ("SIGNIN", "FULLSIGN", "SCORE", "PHOTO", "FLOWER", "BIRTHBLESS", "VOTE").
struct IntegralItem2 {
    std::uint64_t qwExp = ~std::uint64_t(0); // all bits set: not given
    std::uint64_t qwMoney = 0;
    std::uint64_t qwFlower = 0;
    QString strItemCode = QStringLiteral("");
    QString strItemName = QStringLiteral("");
    QString strTip = QStringLiteral("");

    // "exp", "money", "flower", "itemcode", "itemname", "signtip".
    static IntegralItem2 initFromDictionary(const QVariant& dictionary);
};

// One way to earn points ("action" of the action list). swStatus is 1 once its points are
// claimed, 2 failed.
struct ActionItem : IntegralItem2 {
    std::uint32_t swActionId = 0;
    std::int16_t swStatus = -1;

    // "exp", "money", "actionid", "status", "itemcode", "itemname". Starts from the item's
    // defaults only, so a reply without "status" gives status 0, not -1.
    static ActionItem initFromDictionary(const QVariant& dictionary);
};

// One row of the points items of the sign-in and more-points pages ("items" of the item list).
struct ActionItemExt : ActionItem {
    std::int16_t swScoreType = -1;
    // Absent (not the empty text) when the reply has no such key; screens treat both alike.
    std::optional<QString> strCondition = QStringLiteral("");
    std::uint16_t swIsOpen = 0;
    std::optional<QString> strUrl = QStringLiteral("");
    std::int16_t swStatusImg = 0;

    // "exp", "money", "scoretype", "status", "statusimg", "isopen", "itemcode", "itemname",
    // "condition", "url" (not "actionid"). Starts from the way's defaults (status -1) but not
    // from its own: without the keys the score type is 0 and condition and URL are absent.
    static ActionItemExt initFromDictionary(const QVariant& dictionary);
};
