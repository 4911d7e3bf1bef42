#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// Where a deal was offered.
struct stLocation {
    double longitude = 0;
    double latitude = 0;
};

// One second-hand deal as the market server sends it. A field whose key is missing or null in
// the server's dictionary keeps its default; numbers sent as text are read as numbers.
struct DealItem {
    // Status values: on sale, done (sold), withdrawn; the own list asks for any of them.
    static constexpr std::int32_t kStatusOnSale = 0;
    static constexpr std::int32_t kStatusDone = 1;
    static constexpr std::int32_t kStatusCancel = 2;
    static constexpr std::int32_t kStatusAny = 255;

    static DealItem initFromDictionary(const QVariant& dictionary);

    // Empty for a deal that does not exist on the server yet.
    QString dealId;
    std::uint64_t uid = 0;
    std::int32_t wemUid = 0;
    QString title;
    float price = 0;
    QString descriptionInfo;
    std::int32_t status = kStatusOnSale;
    stLocation locate;
    // Seconds since 1970; also the lists' paging key.
    double createTime = 0;
    QString imageUrl;
    // The photo's id on the market server: the first image's "id", else what follows "imgid="
    // in its "url".
    std::optional<QString> imgid;
};

Q_DECLARE_METATYPE(DealItem)
