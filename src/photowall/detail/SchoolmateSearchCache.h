#pragma once

#include "photowall/core/YbQXPhotoWallSearchCondition.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <mutex>

namespace photowall_detail {

// The schoolmate searches' results, one per keyword, read from the organisation stores when a
// keyword has none or when the caller asks for a fresh one. Pages are cut from them. Any
// thread; a search blocks on the stores.
class SchoolmateSearchCache {
public:
    QList<std::uint64_t> page(const YbQXPhotoWallSearchCondition& condition, bool resetCache);
    void clear();

private:
    std::mutex m_mutex;
    QHash<QString, QList<std::uint64_t>> m_results;
};

} // namespace photowall_detail
