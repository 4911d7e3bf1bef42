#pragma once

#include "lottery/model/Award.h"

#include "platform/Result.h"

#include <QList>
#include <QVariant>

#include <cstdint>
#include <optional>

// The open jackpot of the current draw turn.
class Jackpot {
public:
    std::uint64_t turnID = 0;  // "turnid": a draw names it
    std::uint64_t total = 0;   // "total": the size of the jackpot
    std::uint64_t section = 0; // "section"

    // "categories", in reply order; none when the reply had none, empty for an empty list.
    const std::optional<QList<Award>>& categories() const { return m_categories; }

    // The record of one JSON object (as LotteryLog::initFromDictionary reads). Each element of
    // "categories" becomes an Award; a null element is skipped, an element or a member of the
    // wrong kind fails the record with the reason.
    static platform::Result<Jackpot> initFromDictionary(const QVariant& dictionary);

private:
    std::optional<QList<Award>> m_categories;
};
