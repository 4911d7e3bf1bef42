#pragma once

#include <QString>

#include <cstdint>

// A page of a people search over the photo wall's schoolmates: the keyword (empty: all of
// them) and the page, from position `offset`, `amount` people long. A plain value; any thread.
struct YbQXPhotoWallSearchCondition {
    QString keyword = QStringLiteral("");
    std::uint64_t offset = 0;
    std::uint64_t amount = 0;
};
