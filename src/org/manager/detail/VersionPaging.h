#pragma once

#include "org/core/detail/JsonValues.h"

#include <QVariantList>

#include <cstdint>
#include <optional>

namespace version_paging {

// The next page's start of a feed paged by version: the version of the page's last record, when
// the page was full. A full page that does not move the version forward ends the paging too, so
// a server repeating itself cannot keep us asking for the same page.
inline std::optional<std::uint64_t> nextPageFrom(const QVariantList& page, qsizetype pageSize, const char* versionKey,
                                                 std::uint64_t from)
{
    if (page.size() != pageSize)
        return std::nullopt;
    const std::uint64_t next = json_values::u64(page.last().toMap(), json_values::key(versionKey));
    if (next <= from)
        return std::nullopt;
    return next;
}

} // namespace version_paging
