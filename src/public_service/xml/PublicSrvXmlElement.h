#pragma once

#include <QString>

#include <cstdint>

// One segment of a text written to an account: a run of plain text, or a smiley.
struct PublicSrvXmlElement {
    static constexpr std::int64_t kText = 1;
    static constexpr std::int64_t kSmiley = 2;

    QString xmlString; // the text run, or "s" followed by the smiley id
    std::int64_t key = kText;

    bool operator==(const PublicSrvXmlElement&) const = default;
};
